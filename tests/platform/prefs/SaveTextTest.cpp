/*
 * Tests the text form of a save in both directions. Rows are encoded and decoded again, and
 * damaged, foreign or forged texts must be refused with a reason. WithBody gives any body a
 * matching checksum, so a test can get past that check and reach the unpacking and the reading of
 * the JSON behind it.
 */
#include "platform/prefs/SaveText.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace {

// One row for each kind of value, and an empty text, which must not get lost on the way.
StoreRows::Rows SampleRows() {
  return {{"coin", std::string("12345.5")}, {"level", int32_t(7)}, {"volume", 0.25f}, {"empty", std::string()}};
}

// The text with its checksum made right again for `body`, as a careful forger would.
std::string WithBody(const std::string& body) {
  // The checksum covers the body as it stands in the text, after base64, and not the bytes packed
  // inside it.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  // Eight hex digits and the closing zero; the mask below keeps the value to 32 bits where uLong
  // is wider.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
  return std::string(SaveText::Prefix) + "1:" + hex + ":" + body;
}

// Base64 has no colon, so the last one in the text is where the body starts.
std::string Body(const std::string& text) { return text.substr(text.rfind(':') + 1); }

TEST(SaveTextTest, RowsComeBackWithTheirTypesAndTheMomentOfExport) {
  const std::string text = SaveText::Encode(SampleRows(), "2026-12-23T20:00:00Z");
  SaveText::Refusal refusal;
  auto decoded = SaveText::Decode(text, &refusal);
  ASSERT_TRUE(decoded) << refusal.message;
  EXPECT_EQ(decoded->rows, SampleRows());
  EXPECT_EQ(decoded->exportedAt, "2026-12-23T20:00:00Z");
  // Wrapped by a mail program, with blanks and line breaks, it still reads.
  std::string wrapped;
  // Breaks fall every 20 characters wherever that is, so they may split the prefix or the checksum
  // as well as the body.
  for (size_t index = 0; index < text.size(); index += 20) wrapped += text.substr(index, 20) + "\r\n  ";
  EXPECT_TRUE(SaveText::Decode(wrapped, &refusal)) << refusal.message;
}

TEST(SaveTextTest, TextsThatAreNotAWholeSaveAreRefusedWithTheirReason) {
  const std::string good = SaveText::Encode(SampleRows(), "2026-12-23T20:00:00Z");
  std::string altered = good;
  // The letter becomes A, or B if it was A already, so the text is sure to change.
  altered[altered.size() / 2 + 10] = altered[altered.size() / 2 + 10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // Each case names a part of the message it must get, so a text refused for the wrong reason
  // fails too. The last three carry a right checksum and have to be caught while unpacking.
  const Case cases[] = {
      {"empty", "", "not an Oxygrove save"},
      {"foreign text", "hello, this is my shopping list", "not an Oxygrove save"},
      {"another game's save", "othergame-save:1:00000000:AAAA", "not an Oxygrove save"},
      {"newer version", std::string(SaveText::Prefix) + "2:00000000:AAAA", "newer version"},
      {"cut after the version", std::string(SaveText::Prefix) + "1", "cut off"},
      {"cut in the body", good.substr(0, good.size() - 7), "checksum"},
      {"one letter changed", altered, "checksum"},
      {"checksum of a body that is no zlib", WithBody("aGVsbG8gd29ybGQh"), "cannot be unpacked"},
      {"checksum of a body that is no base64", WithBody("!!!!"), "cannot be unpacked"},
      {"zlib of a body cut short, checksum made right", WithBody(Body(good).substr(0, Body(good).size() - 8)),
       "cannot be unpacked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveText::Refusal refusal;
    EXPECT_FALSE(SaveText::Decode(c.text, &refusal));
    EXPECT_NE(refusal.message.find(c.says), std::string::npos) << refusal.message;
  }
}

TEST(SaveTextTest, ASaveWhoseRowsAreNotTheStoresIsRefused) {
  // Whole, well formed texts whose JSON is not a save of this game or holds rows it cannot store.
  auto packed = [](const std::string& json) {
    // compressBound gives the most room the result can need; compress2 then sets size to what was
    // used, and the string is cut to it.
    uLongf size = compressBound(uLong(json.size()));
    std::string bytes(size, '\0');
    compress2(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(json.data()),
              uLong(json.size()), 9);
    bytes.resize(size);
    // The same base64 the encoder writes: reuse it through a round trip of a known save.
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
      // Three bytes become four letters of six bits: 1, 2, 3 make 0x010203, which splits into 0,
      // 16, 8, 3 and gives "AQID". The casts to uint8_t keep bytes above 127 from turning
      // negative.
      uint32_t g = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
      for (int s : {18, 12, 6, 0}) text += alphabet[(g >> s) & 63];
    }
    // One byte left over gives two letters and "==", so 1 becomes "AQ=="; two give three letters
    // and "=", so 1, 2 become "AQI=".
    if (bytes.size() - i == 1) {
      uint32_t g = uint8_t(bytes[i]) << 16;
      text += alphabet[(g >> 18) & 63];
      text += alphabet[(g >> 12) & 63];
      text += "==";
    } else if (bytes.size() - i == 2) {
      uint32_t g = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
      text += alphabet[(g >> 18) & 63];
      text += alphabet[(g >> 12) & 63];
      text += alphabet[(g >> 6) & 63];
      text += "=";
    }
    return WithBody(text);
  };
  // Each JSON departs from an acceptable save in one point. The number 4294967296 is 2 to the 32nd
  // and would turn into 0 if it were cut to 32 bits instead of refused.
  const std::pair<const char*, std::string> cases[] = {
      {"another game", R"({"game":"other","rows":[]})"},
      {"a type the store has not", R"({"game":"oxygrove","rows":[{"k":"a","t":"blob","v":1}]})"},
      {"an int out of range", R"({"game":"oxygrove","rows":[{"k":"a","t":"int","v":4294967296}]})"},
      {"a text stored as int", R"({"game":"oxygrove","rows":[{"k":"a","t":"int","v":"7"}]})"},
      {"a key twice", R"({"game":"oxygrove","rows":[{"k":"a","t":"int","v":1},{"k":"a","t":"int","v":2}]})"},
      {"an empty key", R"({"game":"oxygrove","rows":[{"k":"","t":"int","v":1}]})"},
  };
  for (const auto& [name, json] : cases) {
    SCOPED_TRACE(name);
    SaveText::Refusal refusal;
    EXPECT_FALSE(SaveText::Decode(packed(json), &refusal));
    EXPECT_FALSE(refusal.message.empty());
  }
  SaveText::Refusal refusal;
  // A good save packed the same way is accepted, which shows that the refusals above come from the
  // JSON and not from the packing done here.
  EXPECT_TRUE(SaveText::Decode(packed(R"({"game":"oxygrove","rows":[{"k":"a","t":"int","v":1}]})"), &refusal))
      << refusal.message;
}

}  // namespace
