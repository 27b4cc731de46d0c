/*
 * Checks how a list of argument strings becomes either a run with its settings, a request for
 * help, or an error with a text. The cases call the static Parse directly, so no simulation is
 * started. A run needs an output folder and help does not.
 */
#include "sim/SimCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(SimCommandLineTest, ReadsEveryFlagInBothForms) {
  // Values come both after an equals sign and as the next argument. The repeated --config collects
  // both files in the order given.
  const auto parsed =
      SimCommandLine::Parse({"--strategy=idle", "--days", "2.5", "--seed=9", "--out", "out", "--config", "a.json",
                             "--config=b.json", "--price-factor", "1.5", "--hours=6", "--visit", "300", "--sample=60"});
  // A refused list stops the test here and prints the parser's own reason.
  ASSERT_EQ(parsed.action, SimCommandLine::Action::Run) << parsed.error;
  EXPECT_EQ(parsed.settings.strategy.name, "idle");
  EXPECT_DOUBLE_EQ(parsed.settings.days, 2.5);
  EXPECT_EQ(parsed.settings.seed, 9u);
  EXPECT_EQ(parsed.outFolder, "out");
  EXPECT_EQ(parsed.configFiles, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_DOUBLE_EQ(parsed.priceFactor, 1.5);
  EXPECT_DOUBLE_EQ(parsed.settings.strategy.hoursAway, 6);
  EXPECT_EQ(parsed.settings.strategy.visitSeconds, 300);
  EXPECT_EQ(parsed.settings.sampleSeconds, 60);
}

TEST(SimCommandLineTest, HelpNeedsNoOutputFolder) {
  EXPECT_EQ(SimCommandLine::Parse({"--help"}).action, SimCommandLine::Action::ShowHelp);
  EXPECT_NE(SimCommandLine::Usage().find("--strategy"), std::string::npos);
}

TEST(SimCommandLineTest, RefusesBadArguments) {
  // From the third row on, a valid --out is present, so the refusal must come from the flag after
  // it.
  const std::vector<std::vector<std::string>> bad = {
      {},                                     // no --out
      {"--out"},                              // no folder
      {"--out", "o", "--strategy", "lazy"},   // unknown strategy
      {"--out", "o", "--days", "0"},          // nothing to simulate
      {"--out", "o", "--days", "-3"},         //
      {"--out", "o", "--days", "1e9"},        // beyond any balance question
      {"--out", "o", "--days", "nan"},        //
      {"--out", "o", "--seed", "-1"},         //
      {"--out", "o", "--price-factor", "0"},  // a refused factor
      {"--out", "o", "--taps", "1000"},       //
      {"--out", "o", "--sample", "0"},        //
      {"--out", "o", "--frobnicate"},         // unknown flag
  };
  for (const auto& arguments : bad) {
    const auto parsed = SimCommandLine::Parse(arguments);
    EXPECT_EQ(parsed.action, SimCommandLine::Action::Error) << ::testing::PrintToString(arguments);
    // An error must also carry a text to show.
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
