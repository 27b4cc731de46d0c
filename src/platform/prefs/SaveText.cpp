/*
 * Turns the store's rows into one line of text and back. Encode takes the rows through JSON, zlib
 * and Base64, then puts the prefix, version and checksum in front. Decode undoes these steps in
 * reverse and checks each result before the next step uses it, so bad input stops at the first
 * step that notices it. The helpers signal bad input with nullopt and leave the wording for the
 * player to Decode.
 */
#include "platform/prefs/SaveText.h"

#include <zlib.h>

#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& bytes) {
  std::string text;
  // Each started group of three bytes takes four characters: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t index = 0;
  for (; index + 2 < bytes.size(); index += 3) {
    const uint32_t group = (uint8_t(bytes[index]) << 16) | (uint8_t(bytes[index + 1]) << 8) | uint8_t(bytes[index + 2]);
    for (int shift : {18, 12, 6, 0}) text += Base64Alphabet[(group >> shift) & 63];
  }
  const size_t left = bytes.size() - index;
  // One or two left bytes are filled up with zero bits. The single byte 'A' (0x41) gives the group
  // 0x410000, whose first two digits are 16 and 16, so it is written as "QQ==".
  if (left > 0) {
    uint32_t group = uint8_t(bytes[index]) << 16;
    if (left == 2) group |= uint8_t(bytes[index + 1]) << 8;
    text += Base64Alphabet[(group >> 18) & 63];
    text += Base64Alphabet[(group >> 12) & 63];
    text += left == 2 ? Base64Alphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t index = 0; index < text.size(); index += 4) {
    const bool last = index + 4 == text.size();
    int padding = 0;
    uint32_t group = 0;
    for (size_t offset = 0; offset < 4; ++offset) {
      const char c = text[index + offset];
      int value = 0;
      // Padding counts only in the last two places of the last group; an '=' elsewhere goes to
      // digit(), which gives -1 and refuses the text.
      if (c == '=' && last && offset >= 2) {
        ++padding;
      } else {
        if (padding > 0) return std::nullopt;  // a digit after padding
        value = digit(c);
        if (value < 0) return std::nullopt;
      }
      group = (group << 6) | uint32_t(value);
    }
    bytes += char((group >> 16) & 0xff);
    if (padding < 2) bytes += char((group >> 8) & 0xff);
    if (padding < 1) bytes += char(group & 0xff);
  }
  return bytes;
}

std::string Crc32Hex(const std::string& text) {
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()));
  char hex[9];
  // Padded to eight lower-case digits, as Decode expects exactly eight and compares them as text.
  std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
  return hex;
}

std::string Compress(const std::string& bytes) {
  // compressBound gives the worst case, so the buffer is large enough; compress2 then sets `size`
  // to the length used, and the rest is cut off.
  uLongf size = compressBound(uLong(bytes.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            uLong(bytes.size()), Z_BEST_COMPRESSION);
  packed.resize(size);
  return packed;
}

// Nullopt when the bytes are not one whole zlib stream or unpack to more than `limit`.
std::optional<std::string> Uncompress(const std::string& packed, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = uInt(packed.size());
  std::string bytes;
  char chunk[16384];
  int code = Z_OK;
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) break;
    bytes.append(chunk, sizeof chunk - stream.avail_out);
    // Tested after each chunk, so a small text that unpacks to a huge one is stopped at most one
    // chunk past the limit.
    if (bytes.size() > limit) code = Z_MEM_ERROR;
    // All input is read and the chunk still has room, so no more output can come, yet the stream
    // has not ended. With a full chunk, output may still be waiting, and the loop goes on.
    if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) code = Z_BUF_ERROR;  // ended early
  }
  const bool whole = code == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return bytes;
}

std::string WithoutBlanks(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
  return kept;
}

nlohmann::json RowsToJson(const StoreRows::Rows& rows) {
  nlohmann::json list = nlohmann::json::array();
  // Widening a float to a double is exact, so the cast back in RowsFromJson restores the same
  // float.
  for (const auto& [key, value] : rows) {
    if (const auto* text = std::get_if<std::string>(&value))
      list.push_back({{"k", key}, {"t", "string"}, {"v", *text}});
    else if (const auto* number = std::get_if<int32_t>(&value))
      list.push_back({{"k", key}, {"t", "int"}, {"v", *number}});
    else list.push_back({{"k", key}, {"t", "float"}, {"v", static_cast<double>(std::get<float>(value))}});
  }
  return list;
}

// One bad row refuses the whole list, so a save is not taken over in part. A row needs a non-empty
// key that occurs once and a value that fits its type: an "int" of 2147483648 is one past the
// largest and is refused.
std::optional<StoreRows::Rows> RowsFromJson(const nlohmann::json& list) {
  if (!list.is_array()) return std::nullopt;
  StoreRows::Rows rows;
  for (const auto& row : list) {
    if (!row.is_object() || !row.contains("k") || !row.contains("t") || !row.contains("v")) return std::nullopt;
    const auto& key = row["k"];
    const auto& type = row["t"];
    const auto& value = row["v"];
    if (!key.is_string() || !type.is_string() || key.get<std::string>().empty()) return std::nullopt;
    const std::string name = key.get<std::string>();
    if (rows.contains(name)) return std::nullopt;
    if (type == "string" && value.is_string()) {
      rows[name] = value.get<std::string>();
    } else if (type == "int" && value.is_number_integer()) {
      const auto number = value.get<int64_t>();
      if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
      rows[name] = static_cast<int32_t>(number);
    } else if (type == "float" && value.is_number()) {
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
      rows[name] = static_cast<float>(number);
    } else {
      return std::nullopt;
    }
  }
  return rows;
}

}  // namespace

std::string SaveText::Encode(const StoreRows::Rows& rows, const std::string& exportedAt) {
  const nlohmann::json document = {{"game", "oxygrove"}, {"exportedAt", exportedAt}, {"rows", RowsToJson(rows)}};
  const std::string body = ToBase64(Compress(document.dump()));
  return std::string(Prefix) + std::to_string(Version) + ":" + Crc32Hex(body) + ":" + body;
}

std::optional<SaveText::Decoded> SaveText::Decode(const std::string& original, Refusal* refusal) {
  // `refusal` may be null; the caller then learns only that the text was refused.
  auto refuse = [&](const char* message) -> std::optional<Decoded> {
    if (refusal) refusal->message = message;
    return std::nullopt;
  };
  // Blanks go before anything is measured, so a text wrapped anywhere, even within the checksum,
  // still decodes.
  const std::string text = WithoutBlanks(original);
  const std::string prefix = Prefix;
  if (text.compare(0, prefix.size(), prefix) != 0) return refuse("This is not an Oxygrove save.");
  const size_t versionEnd = text.find(':', prefix.size());
  if (versionEnd == std::string::npos) return refuse("This save is incomplete: it was cut off.");
  const std::string version = text.substr(prefix.size(), versionEnd - prefix.size());
  // At most six digits, so std::stoi below cannot go out of range and throw.
  if (version.empty() || version.size() > 6 || version.find_first_not_of("0123456789") != std::string::npos)
    return refuse("This is not an Oxygrove save.");
  if (std::stoi(version) > Version) return refuse("This save comes from a newer version of the game.");
  if (std::stoi(version) != Version) return refuse("This is not an Oxygrove save.");
  const size_t checksumEnd = text.find(':', versionEnd + 1);
  // With version 1 the colons stand at 15 and 24: 24 - 15 - 1 = 8 digits of checksum, and the body
  // starts at 25.
  if (checksumEnd == std::string::npos || checksumEnd - versionEnd - 1 != 8)
    return refuse("This save is incomplete: it was cut off.");
  const std::string checksum = text.substr(versionEnd + 1, 8);
  const std::string body = text.substr(checksumEnd + 1);
  if (Crc32Hex(body) != checksum) return refuse("This save is damaged or was changed: its checksum does not match.");

  const auto packed = FromBase64(body);
  const auto bytes = packed ? Uncompress(*packed, MaxRowsBytes) : std::nullopt;
  if (!bytes) return refuse("This save is damaged: it cannot be unpacked.");
  // With exceptions off, a parse error gives a discarded value, which is not an object and is
  // refused below.
  const nlohmann::json document = nlohmann::json::parse(*bytes, nullptr, false);
  if (!document.is_object() || document.value("game", "") != "oxygrove" || !document.contains("rows"))
    return refuse("This is not an Oxygrove save.");
  auto rows = RowsFromJson(document["rows"]);
  if (!rows) return refuse("This save holds values the game cannot use.");
  Decoded decoded;
  decoded.rows = std::move(*rows);
  // The moment is optional: without one `exportedAt` stays empty and the rows are still returned.
  if (document.contains("exportedAt") && document["exportedAt"].is_string())
    decoded.exportedAt = document["exportedAt"].get<std::string>();
  return decoded;
}
