/*
 * Checks the language of script expectations: a path into a JSON state, an operator and a value
 * written as text. Check judges path and operator without a state, Find looks a path up, and
 * Evaluate compares and explains a failure. The tests share one constant state, so their expected
 * results are tied to its numbers.
 */
#include <gtest/gtest.h>

#include "platform/automation/Expectation.h"

namespace {

// Parsed once, on the first call, and returned as const so that no test can change it for another.
const nlohmann::json& State() {
  static const nlohmann::json state = nlohmann::json::parse(R"({
    "coins": 30.5,
    "relics": 0,
    "level": {"index": 2, "oxygen": 1e20, "max": 12345678901234567},
    "tab": "Tree",
    "moveMode": false,
    "popups": ["Popups/SettingsPopup"],
    "trees": [{"id": 0, "level": 3}, {"id": 1, "level": 1, "name": "Oak"}],
    "missing": null
  })");
  return state;
}

TEST(ExpectationTest, ComparesValuesAtPaths) {
  struct Case {
    const char* path;
    const char* op;
    // The value is text, as in a script, and is compared by what it reads as: "30.5" as a number,
    // "false" as a boolean, "Oak" as a string, and a bracketed list as a JSON array.
    const char* value;
    bool passes;
  };
  // "missing" is a key that holds null, so it is found and equals null, unlike a key that does not
  // exist. A ".length" after an array gives its element count: popups has 1, trees has 2. Strings
  // are ordered as text, so "Tree" comes before "Up".
  const Case cases[] = {
      {"coins", ">=", "30", true},
      {"coins", ">=", "31", false},
      {"coins", "==", "30.5", true},
      {"coins", "!=", "30.5", false},
      {"coins", "<", "30.6", true},
      {"coins", "<=", "30.5", true},
      {"coins", ">", "30.5", false},
      {"relics", "==", "0", true},
      {"relics", "==", "-0", true},
      {"level.index", "==", "2", true},
      {"level.oxygen", "==", "1e20", true},
      {"level.max", ">", "12345678901234560", true},
      {"trees[1].level", "==", "1", true},
      {"trees[0].level", ">", "2", true},
      {"trees[1].name", "==", "Oak", true},
      {"trees[1].name", "!=", "Oak", false},
      {"tab", "==", "Tree", true},
      {"tab", "<", "Up", true},
      {"moveMode", "==", "false", true},
      {"moveMode", "==", "true", false},
      {"moveMode", "!=", "true", true},
      {"missing", "==", "null", true},
      {"popups", "contains", "Popups/SettingsPopup", true},
      {"popups", "contains", "Popups/ShopPopup", false},
      {"popups.length", "==", "1", true},
      {"trees.length", ">=", "2", true},
      {"popups", "==", R"(["Popups/SettingsPopup"])", true},
  };
  for (const Case& c : cases) {
    // An empty string means that the path and operator are well formed. The ASSERT keeps a row
    // with a bad form from being evaluated.
    ASSERT_EQ(Expectation::Check(c.path, c.op), "") << c.path << " " << c.op;
    const auto outcome = Expectation::Evaluate(State(), c.path, c.op, c.value);
    EXPECT_EQ(outcome.passed, c.passes) << c.path << " " << c.op << " " << c.value << ": " << outcome.explanation;
    if (!outcome.passed) {
      EXPECT_FALSE(outcome.explanation.empty());
    }
  }
}

TEST(ExpectationTest, FailuresSayWhatWasFound) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    const char* mentions;
  };
  // The explanation must name what helps to mend the script: the value found (30.5 when 31 was
  // wanted), the path that led nowhere, or the operator that does not suit the type.
  const Case cases[] = {
      {"coins", ">=", "31", "30.5"},
      {"coins", "==", "lots", "lots"},                  // a number against a word
      {"nothing", "==", "1", "nothing"},                // no such key
      {"trees[5].level", "==", "1", "trees[5].level"},  // index out of range
      {"coins.value", "==", "1", "coins.value"},        // a field of a number
      {"moveMode", "<", "true", "<"},                   // booleans have no order
  };
  for (const Case& c : cases) {
    const auto outcome = Expectation::Evaluate(State(), c.path, c.op, c.value);
    EXPECT_FALSE(outcome.passed) << c.path;
    EXPECT_NE(outcome.explanation.find(c.mentions), std::string::npos) << outcome.explanation;
  }
}

TEST(ExpectationTest, FindsNestedValues) {
  EXPECT_EQ(Expectation::Find(State(), "trees[1].id"), nlohmann::json(1));
  EXPECT_EQ(Expectation::Find(State(), "level"), State()["level"]);
  // Indexes start at 0 and trees has two elements, so 2 is the first index out of range; Find then
  // returns an empty result.
  EXPECT_FALSE(Expectation::Find(State(), "trees[2]"));
}

}  // namespace
