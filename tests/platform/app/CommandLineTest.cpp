/*
 * Passes ready-split argument lists to CommandLine::Parse and checks the Result: its action, then
 * either the config it filled or the error text. Two tables drive most of this. A row of the good
 * table carries its own check function, and a row of the bad table carries a piece of text that
 * the error must mention. Nothing is carried from one row to the next, so rows can be added in any
 * order.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, GoodArgumentListsFillTheConfig) {
  struct Case {
    Arguments arguments;
    // The lambdas below convert to this plain function pointer because they capture nothing, so a
    // check sees just the Result it is given.
    void (*check)(const CommandLine::Result&);
  };
  const Case cases[] = {
      {{},
       [](const CommandLine::Result& r) {
         EXPECT_FALSE(r.config.headless);
         EXPECT_EQ(r.config.windowWidth, 540);
         EXPECT_EQ(r.config.windowHeight, 960);
         EXPECT_TRUE(r.config.dataDir.empty());
         // The seed is optional so that no seed stays distinct from seed 0, which a later row
         // passes and expects back as a value.
         EXPECT_FALSE(r.config.seed.has_value());
       }},
      {{"--headless", "--script", "a b.script", "--data-dir", "/tmp/x"},
       [](const CommandLine::Result& r) {
         EXPECT_TRUE(r.config.headless);
         EXPECT_EQ(r.config.scriptPath, "a b.script");
         EXPECT_EQ(r.config.dataDir, "/tmp/x");
       }},
      {{"--seed", "18446744073709551615"},
       [](const CommandLine::Result& r) { EXPECT_EQ(r.config.seed, 18446744073709551615ull); }},
      {{"--seed", "0"}, [](const CommandLine::Result& r) { EXPECT_EQ(r.config.seed, 0u); }},
      {{"--window", "1080x1920", "--fullscreen"},
       [](const CommandLine::Result& r) {
         EXPECT_EQ(r.config.windowWidth, 1080);
         EXPECT_EQ(r.config.windowHeight, 1920);
         EXPECT_TRUE(r.config.fullscreen);
       }},
      {{"--seed=7", "--window=1080x2400", "--data-dir=/tmp/a=b", "--safe-area", "120,80", "--"},
       [](const CommandLine::Result& r) {
         EXPECT_EQ(r.config.seed, 7u);
         EXPECT_EQ(r.config.windowHeight, 2400);
         // The flag ends at the first '=' and the rest is its value, so --data-dir=/tmp/a=b gives
         // /tmp/a=b. The "--" that closes this row is accepted because nothing follows it.
         EXPECT_EQ(r.config.dataDir, "/tmp/a=b");
         EXPECT_EQ(r.config.safeArea, (SafeAreaPixels{120, 80}));
       }},
      {{"--safe-area=0,0"},
       [](const CommandLine::Result& r) {
         EXPECT_EQ(r.config.safeArea, (SafeAreaPixels{0, 0}));
       }},
      {{"--remote-config-url", "https://example.org/c.json", "--offline"},
       [](const CommandLine::Result& r) {
         EXPECT_EQ(r.config.remoteConfigUrl, "https://example.org/c.json");
         EXPECT_TRUE(r.config.offline);
       }},
      {{"--record", "session.recording"},
       [](const CommandLine::Result& r) { EXPECT_EQ(r.config.recordPath, "session.recording"); }},
  };
  for (const Case& c : cases) {
    const auto result = CommandLine::Parse(c.arguments);
    // A failed ASSERT leaves the test here, so a check does not go on to read the config of a
    // refused list.
    ASSERT_EQ(result.action, CommandLine::Action::Run) << ::testing::PrintToString(c.arguments) << ": " << result.error;
    c.check(result);
  }
}

TEST(CommandLineTest, HelpAndVersionWinOverRunning) {
  EXPECT_EQ(CommandLine::Parse(Arguments{"--help"}).action, CommandLine::Action::ShowHelp);
  EXPECT_EQ(CommandLine::Parse(Arguments{"-h"}).action, CommandLine::Action::ShowHelp);
  EXPECT_EQ(CommandLine::Parse(Arguments{"--headless", "--version"}).action, CommandLine::Action::ShowVersion);
  // Help wins over version even when it comes second, so the order of the two flags does not
  // decide the action.
  EXPECT_EQ(CommandLine::Parse(Arguments{"--version", "--help"}).action, CommandLine::Action::ShowHelp);
}

TEST(CommandLineTest, BadArgumentListsAreErrorsThatNameTheProblem) {
  struct Case {
    Arguments arguments;
    const char* mentions;
  };
  // The limits sit next to values the good table accepts: 18446744073709551616 is 2^64, one more
  // than the largest 64-bit seed, and a window width of 0 is refused although a safe area of 0,0
  // is fine. The row with --help and --bogus shows that asking for help does not hide a bad flag
  // after it.
  const Case cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"headless"}, "headless"},
      {{"--headless=1"}, "--headless=1"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--script"}, "--script"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "12abc"}, "12abc"},
      {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      {{"--window"}, "--window"},
      {{"--window", "540"}, "540"},
      {{"--window", "0x960"}, "0x960"},
      {{"--window", "540x"}, "540x"},
      {{"--window", "-5x960"}, "-5x960"},
      {{"--window", "99999x960"}, "99999x960"},
      {{"--remote-config-url"}, "--remote-config-url"},
      {{"--record"}, "--record"},
      {{"--record", ""}, "--record"},
      {{"--headless", "--help", "--bogus"}, "--bogus"},
      {{"--offline=yes"}, "--offline=yes"},
      {{"--help=1"}, "--help=1"},
      {{"--seed="}, "--seed"},
      {{"--", "--headless"}, "--headless"},  // after "--" nothing is a flag, and the game takes no other argument
      {{"-x"}, "-x"},
      {{"--safe-area"}, "--safe-area"},
      {{"--safe-area", "120"}, "120"},
      {{"--safe-area", "-1,0"}, "-1,0"},
      {{"--safe-area", "1,2,3"}, "1,2,3"},
      {{"--safe-area", "99999,0"}, "99999,0"},
  };
  for (const Case& c : cases) {
    const auto result = CommandLine::Parse(c.arguments);
    EXPECT_EQ(result.action, CommandLine::Action::Error) << ::testing::PrintToString(c.arguments);
    EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
  }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
  const std::string usage = CommandLine::Usage();
  // This list is written by hand, so a new flag is covered only once it is added here.
  for (const char* flag : {"--data-dir", "--headless", "--script", "--seed", "--window", "--fullscreen",
                           "--remote-config-url", "--offline", "--record", "--version", "--help", "-h", "--safe-area"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
