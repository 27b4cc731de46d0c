/*
 * Feeds marked-up strings to RichText::Parse and compares the spans that come back, field by
 * field. A span is a piece of text, a sprite or a line break, with the colour that was open at
 * that place. A tag the parser does not accept stays in the text as written, so nothing the player
 * should read gets lost. PlainText is checked on its own at the end and follows the same rule.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using Kind = RichText::Span::Kind;

// Builds the span that the parser should return. Fields that a kind does not use must hold the
// same defaults as the parser's, here -1 for the sprite index, or the comparison fails.
RichText::Span Text(std::string text, std::optional<Color> color = std::nullopt) {
  return {Kind::Text, std::move(text), color, -1};
}
RichText::Span Sprite(int index, std::optional<Color> color = std::nullopt) { return {Kind::Sprite, {}, color, index}; }
RichText::Span Break() { return {Kind::LineBreak, {}, std::nullopt, -1}; }

const Color Red = Color::FromHex("#FF0000");
const Color Green = Color::FromHex("#00FF00");

struct ParseCase {
  std::string name;
  std::string input;
  std::vector<RichText::Span> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Spans) {
  const auto& c = GetParam();
  EXPECT_EQ(RichText::Parse(c.input), c.expected) << c.input;
}

// A closing tag returns to the colour that was open before it, so c in the nested case is red
// again. Rejected tags join the text around them instead of splitting it: the two bad sprites give
// one span. Empty input gives no spans, not one empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "Level 12", {Text("Level 12")}},
        ParseCase{"Colour", "Unlock <color=#FF0000>500</color> now", {Text("Unlock "), Text("500", Red), Text(" now")}},
        ParseCase{"NestedColours",
                  "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                  {Text("a", Red), Text("b", Green), Text("c", Red)}},
        ParseCase{"UnclosedColourRunsToTheEnd", "<color=#FF0000>rest", {Text("rest", Red)}},
        ParseCase{"SpriteInline", "<sprite=0> 1.5K", {Sprite(0), Text(" 1.5K")}},
        ParseCase{"SpriteTakesTheOpenColour", "<color=#00FF00><sprite=3></color>", {Sprite(3, Green)}},
        ParseCase{"LineBreaks", "a\nb<br>c", {Text("a"), Break(), Text("b"), Break(), Text("c")}},
        ParseCase{"UnknownTagIsLiteral", "<b>bold</b>", {Text("<b>bold</b>")}},
        ParseCase{"BadColourIsLiteral", "<color=#XYZ>x", {Text("<color=#XYZ>x")}},
        ParseCase{"NamedColourIsLiteral", "<color=red>x", {Text("<color=red>x")}},
        ParseCase{"StrayCloseIsLiteral", "x</color>", {Text("x</color>")}},
        ParseCase{"BadSpriteIsLiteral", "<sprite=a><sprite=-1>", {Text("<sprite=a><sprite=-1>")}},
        ParseCase{"LoneBracket", "1 < 2", {Text("1 < 2")}}, ParseCase{"Empty", "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, PlainTextDropsTagsAndKeepsBreaks) {
  // The colour tags and the sprite vanish, the line break stays, and the unknown tag is kept
  // because it counts as text.
  EXPECT_EQ(RichText::PlainText("<color=#FF0000>+5</color><sprite=0>\n<b>"), "+5\n<b>");
}

}  // namespace
