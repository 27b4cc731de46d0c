/*
 * Turns script text into numbered lines of words and checks both good results and errors.
 * Script::Parse takes a whole text and a file name, and returns either the script or nothing with
 * the ScriptError filled in through its last argument. SplitWords is tried alone for quoting, and
 * Load for paths that give no script. Each test makes its own error or reason, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/Script.h"

namespace {

TEST(ScriptTest, ParsesCommandsSkippingBlanksAndComments) {
  ScriptError error;
  const auto script = Script::Parse(
      "# a tour\n"
      "\n"
      "wait 1.5\r\n"
      "   frames 3   # trailing comment\n"
      "screenshot \"out dir/first shot.png\"\n"
      "expect level.index == 2\n"
      "dev coins -30\n"
      "quit",
      "tour.script", error);
  ASSERT_TRUE(script) << error.ToString();
  ASSERT_EQ(script->lines.size(), 6u);
  EXPECT_EQ(script->lines[0].number, 3);
  EXPECT_EQ(script->lines[0].words, (std::vector<std::string>{"wait", "1.5"}));
  EXPECT_EQ(script->lines[1].words, (std::vector<std::string>{"frames", "3"}));
  EXPECT_EQ(script->lines[2].words[1], "out dir/first shot.png");
  EXPECT_EQ(script->lines[4].words, (std::vector<std::string>{"dev", "coins", "-30"}));
  EXPECT_EQ(script->lines[5].number, 8);
}

TEST(ScriptTest, QuotesKeepBlanksAndEscapes) {
  std::vector<std::string> words;
  std::string reason;
  // Quotes may open in the middle of a word, so a"b c"d joins into the one word "ab cd", and a #
  // inside quotes starts no comment.
  ASSERT_TRUE(Script::SplitWords(R"(tap "Main Menu/Close" a"b c"d "say \"hi\" \\" "#not a comment")", words, reason));
  EXPECT_EQ(words, (std::vector<std::string>{"tap", "Main Menu/Close", "ab cd", "say \"hi\" \\", "#not a comment"}));
  EXPECT_FALSE(Script::SplitWords("tap \"open", words, reason));
  EXPECT_FALSE(reason.empty());
}

TEST(ScriptTest, BadLinesNameTheirLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* mentions;
  };
  // Each entry gives the text, the 1-based number of the failing line and a piece of text the
  // reason must contain.
  const Case cases[] = {
      {"wait\n", 1, "wait"},
      {"wait 1\nwait soon\n", 2, "soon"},
      {"wait -1\n", 1, "-1"},
      {"wait inf\n", 1, "inf"},
      {"wait 0x10\n", 1, "0x10"},
      {"frames 2.5\n", 1, "2.5"},
      {"frames -3\n", 1, "-3"},
      {"advance-clock\n", 1, "advance-clock"},
      {"advance-clock nan\n", 1, "nan"},
      {"# c\n\nscreenshot\n", 3, "screenshot"},
      {"dump a b\n", 1, "dump"},
      {"background now\n", 1, "background"},
      {"quit 0\n", 1, "quit"},
      {"expect coins >=\n", 1, "expect"},
      {"expect coins ~ 3\n", 1, "~"},
      {"expect coins..x == 3\n", 1, "coins..x"},
      {"expect trees[a] == 3\n", 1, "trees[a]"},
      {"expect trees[0 == 3\n", 1, "trees[0"},
      {"wait 1\ntap \"unclosed\n", 2, "quote"},
      // Values a run cannot reach: frames beyond counting, a clock beyond the calendar.
      {"wait 4e7\n", 1, "4e7"},
      {"advance-clock 1e300\n", 1, "1e300"},
      {"advance-clock -4e9\n", 1, "-4e9"},
  };
  for (const Case& c : cases) {
    ScriptError error;
    const auto script = Script::Parse(c.text, "s.script", error);
    EXPECT_FALSE(script) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.reason.find(c.mentions), std::string::npos) << c.text << " -> " << error.reason;
    // rfind with start position 0 can match only at the very beginning, so this tests for a prefix
    // such as "s.script:2: ".
    EXPECT_EQ(error.ToString().rfind("s.script:" + std::to_string(c.line) + ": ", 0), 0u) << error.ToString();
  }
}

TEST(ScriptTest, GameCommandsAreLeftForTheRunner) {
  ScriptError error;
  const auto script = Script::Parse("tap plantButton\nfly-to-the-moon 3\n", "s.script", error);
  // Parse refuses bad arguments of commands it knows, but lets unknown names through.
  ASSERT_TRUE(script) << error.ToString();
  EXPECT_EQ(script->lines.size(), 2u);
}

TEST(ScriptTest, TheLargestValuesStillParse) {
  ScriptError error;
  EXPECT_TRUE(Script::Parse("wait 10000000\nadvance-clock 3000000000\nadvance-clock -3000000000\n", "s.script", error))
      << error.ToString();
}

TEST(ScriptTest, AFolderIsNoScript) {
  ScriptError error;
  // The temporary directory exists, so the failure must come from its being a folder and not from
  // a missing path.
  EXPECT_FALSE(Script::Load(std::filesystem::temp_directory_path().string(), error));
  EXPECT_NE(error.reason.find("folder"), std::string::npos) << error.reason;
}

TEST(ScriptTest, AMissingFileIsAnError) {
  ScriptError error;
  EXPECT_FALSE(Script::Load("/nonexistent/folder/x.script", error));
  EXPECT_NE(error.ToString().find("/nonexistent/folder/x.script"), std::string::npos);
}

}  // namespace
