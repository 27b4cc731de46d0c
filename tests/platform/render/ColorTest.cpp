// Colours written as numbers at compile time must be the very floats FromHex reads from text:
// the golden screenshots compare pixels, and a palette entry moved from text to a number must not
// shift one.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/render/Color.h"

namespace {

std::string HexText(unsigned value, int digits) {
  char text[12];
  std::snprintf(text, sizeof text, "#%0*X", digits, value);
  return text;
}

TEST(ColorTest, RgbMatchesFromHexForEveryChannelValue) {
  for (unsigned byte = 0; byte <= 255; ++byte) {
    const unsigned rgb = (byte << 16) | ((255 - byte) << 8) | (byte ^ 0x5A);
    EXPECT_EQ(Color::Rgb(rgb), Color::FromHex(HexText(rgb, 6))) << HexText(rgb, 6);
    const unsigned rgba = (rgb << 8) | (255 - byte);
    EXPECT_EQ(Color::Rgba(rgba), Color::FromHex(HexText(rgba, 8))) << HexText(rgba, 8);
  }
}

TEST(ColorTest, RgbIsOpaqueAndUsableInConstantExpressions) {
  constexpr Color teal = Color::Rgb(0x008080);
  static_assert(teal.a == 1.0f && teal.r == 0.0f);
  constexpr Color faded = Color::Rgb(0xFFFFFF).WithAlpha(0.5f);
  static_assert(faded == Color{1, 1, 1, 0.5f});
}

TEST(ColorTest, ToHexWritesWhatFromHexReads) {
  struct Case {
    Color color;
    const char* hex;
  };
  const Case cases[] = {
      {Color::Rgb(0x31BE63), "#31BE63"},              // opaque: six digits, as colour tags are written
      {Color::Rgba(0x1F3B2DF2), "#1F3B2DF2"},         // translucent: the alpha is kept
      {Color{0.231f, 0.227f, 0.290f, 1}, "#3B3A4A"},  // off-grid channels round to the nearest byte
      {Color::Clear(), "#00000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.color.ToHex(), c.hex);
    EXPECT_EQ(Color::FromHex(c.color.ToHex()).ToHex(), c.hex);
  }
}

}  // namespace
