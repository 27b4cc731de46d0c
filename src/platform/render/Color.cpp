/*
 * Converts colours between hex text and float channels: FromHex adds a log and a white fallback to
 * TryFromHex, and ToHex goes back through the rounded bytes.
 */
#include "platform/render/Color.h"

#include <cstdio>
#include <string>

#include "platform/log/Log.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::TryFromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1 and stays there for six digits: FF8000 gives 1, 128/255, 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view hex) {
  if (auto color = TryFromHex(hex)) return *color;
  Log::Error("Color: '{}' is not a colour of the form #RRGGBB or #RRGGBBAA", std::string(hex));
  return White();
}

std::string Color::ToHex() const {
  // Room for '#', eight digits and the closing zero.
  char text[10];
  // Tested on the rounded byte, so an alpha of 0.999 counts as opaque.
  if (A8() == 255) std::snprintf(text, sizeof text, "#%02X%02X%02X", R8(), G8(), B8());
  else std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
  return text;
}
