/*
 * Checks by calculation that the game's text stands out enough from what lies behind it. Most
 * tests work on colour values alone: the palettes' own text pairs, captions on tinted buttons and
 * a few known ratios that prove the formula. The last test reads the drawn art and compares it
 * with the palette, so that a redrawn picture cannot leave the other checks working on colours no
 * longer in use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/ui/Button.h"
#include "services/ServicePalette.h"
#include "ui/Palette.h"

namespace {

TEST(PaletteContrastTest, EveryTextReadsOnWhatItSitsOn) {
  // Each pair brings its own required ratio, and its name is printed to tell which one failed.
  const auto check = [](const TextPair& pair) { EXPECT_GE(pair.ContrastRatio(), pair.RequiredRatio()) << pair.what; };
  for (const TextPair& pair : Palette::TextPairs) check(pair);
  for (const TextPair& pair : ServicePalette::TextPairs) check(pair);
}

// A button that cannot be pressed is drawn with the disabled tint over its face; its caption and
// price still read.
TEST(PaletteContrastTest, CaptionsReadOnDisabledButtonsToo) {
  const Color faces[] = {Palette::ButtonGreenFace, Palette::ButtonBlueFace,   Palette::ButtonOrangeFace,
                         Palette::ButtonRedFace,   Palette::ButtonPurpleFace, Palette::ButtonDisabledFace};
  for (const Color& face : faces) {
    // Applies the same tint the buttons use, so a change of DisabledTint is tested here without
    // further edits.
    const Color shown = face * Button::DisabledTint;
    for (const Color text : {Color::White(), Palette::RowButtonHeading}) {
      const TextPair pair{"disabled button", text, shown, TextPair::Size::Normal, Palette::PanelRowFace};
      EXPECT_GE(pair.ContrastRatio(), 4.5) << face.ToHex() << " with " << text.ToHex();
    }
  }
}

TEST(PaletteContrastTest, TheRatioFollowsTheWcagFormula) {
  struct Case {
    Color text, background;
    double ratio;
  };
  // The last case worked through: half-transparent black over white gives 0.5 per channel, a
  // luminance of about 0.214, and (1 + 0.05) / (0.214 + 0.05) is 3.98.
  const Case cases[] = {
      {Color::Black(), Color::White(), 21.0},
      {Color::White(), Color::White(), 1.0},
      {Color::Rgb(0x777777), Color::White(), 4.48},            // the usual grey that just fails
      {Color::White(), Color::Black().WithAlpha(0.5f), 3.98},  // a translucent shade over white
  };
  for (const Case& c : cases) {
    const TextPair pair{"case", c.text, c.background};
    EXPECT_NEAR(pair.ContrastRatio(), c.ratio, 0.01);
  }
}

// The button faces of the palette are the lightest colours of the drawn art, so the checks above
// hold for what the player sees.
TEST(PaletteContrastTest, TheArtIsDrawnInThePalettesFaces) {
  struct Art {
    const char* file;
    Color face;
  };
  const Art art[] = {
      {"ui/button_green.svg", Palette::ButtonGreenFace},
      {"ui/button_green_pressed.svg", Palette::ButtonGreenFace},
      {"ui/button_blue.svg", Palette::ButtonBlueFace},
      {"ui/button_orange.svg", Palette::ButtonOrangeFace},
      {"ui/button_red.svg", Palette::ButtonRedFace},
      {"ui/button_purple.svg", Palette::ButtonPurpleFace},
      {"ui/button_disabled.svg", Palette::ButtonDisabledFace},
      {"ui/popup_header.svg", Palette::TitleRibbonFace},
      {"ui/progress_fill.svg", Palette::GrowthBarFace},
  };
  // Matches only six-digit colours written as a stop-color attribute in double quotes; stops
  // written in another form are not seen.
  const std::regex stop("stop-color=\"#([0-9A-Fa-f]{6})\"");
  for (const Art& a : art) {
    std::ifstream file(std::string(OXYGROVE_SOURCE_ASSETS) + "/art/" + a.file);
    ASSERT_TRUE(file) << a.file;
    std::stringstream text;
    text << file.rdbuf();
    const std::string svg = text.str();
    // Lies below every real luminance, so the first stop is always taken and a file without stops
    // is still at -1 for the check after the loop.
    double lightest = -1;
    Color found;
    // The iterator refers to svg and stop without copying them, so both have to be named objects
    // that outlive the loop.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stop); it != std::sregex_iterator(); ++it) {
      const Color color = Color::FromHex("#" + (*it)[1].str());
      if (TextPair::Luminance(color) > lightest) {
        lightest = TextPair::Luminance(color);
        found = color;
      }
    }
    ASSERT_GE(lightest, 0) << a.file << " has no gradient";
    // Compared as hex text, which ignores tiny float differences and prints readable colours on
    // failure.
    EXPECT_EQ(found.ToHex(), a.face.ToHex()) << a.file;
  }
}

}  // namespace
