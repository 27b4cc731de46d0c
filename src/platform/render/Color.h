#pragma once
// A colour with float channels in 0..1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out). Bad text logs an error and gives white.
  static Color FromHex(std::string_view hex);
  // The same, without the log: nullopt for bad text.
  static std::optional<Color> TryFromHex(std::string_view hex);
  // 0xRRGGBB / 0xRRGGBBAA at compile time, channel for channel the same floats as FromHex.
  static constexpr Color Rgb(uint32_t rgb) { return Rgba((rgb << 8) | 0xFF); }
  static constexpr Color Rgba(uint32_t rgba) {
    return {Channel(rgba >> 24), Channel(rgba >> 16), Channel(rgba >> 8), Channel(rgba)};
  }
  // "#RRGGBB", with "AA" added when not opaque: the form rich-text colour tags take.
  std::string ToHex() const;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;

  // Channels as bytes, clamped to 0..255.
  uint8_t R8() const { return ToByte(r); }
  uint8_t G8() const { return ToByte(g); }
  uint8_t B8() const { return ToByte(b); }
  uint8_t A8() const { return ToByte(a); }

 private:
  static constexpr float Channel(uint32_t bits) { return static_cast<float>(bits & 0xFF) / 255.0f; }
  static uint8_t ToByte(float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
  }
};
