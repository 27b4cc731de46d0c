/*
 * Registers functions under keys and checks the json object that Build makes from their results.
 * The registry is static and outlasts a test, so the fixture removes the test keys after each one;
 * a test that uses a new key must add it to that list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/automation/StateDump.h"

namespace {

class StateDumpTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // No test registers all four keys, so Unregister is also called here with absent ones.
    for (const char* key : {"testA", "testB", "testBroken", "testAdder"}) StateDump::Unregister(key);
  }
};

TEST_F(StateDumpTest, EachSectionSitsUnderItsKeyAndALaterOneReplacesIt) {
  StateDump::Register("testA", [] { return nlohmann::json(1); });
  StateDump::Register("testA", [] { return nlohmann::json{{"x", 2.5}}; });
  StateDump::Register("testB", [] { return nlohmann::json::array({"a"}); });
  const auto state = StateDump::Build();
  EXPECT_EQ(state["testA"]["x"], 2.5);
  EXPECT_EQ(state["testB"][0], "a");
  StateDump::Unregister("testB");
  EXPECT_FALSE(StateDump::Build().contains("testB"));
}

TEST_F(StateDumpTest, AFailingSectionIsNullAndSpoilsNoOther) {
  StateDump::Register("testBroken", []() -> nlohmann::json { throw std::runtime_error("not ready"); });
  StateDump::Register("testA", [] { return nlohmann::json(7); });
  const auto state = StateDump::Build();
  EXPECT_TRUE(state["testBroken"].is_null());
  EXPECT_EQ(state["testA"], 7);
}

TEST_F(StateDumpTest, ASectionMayRegisterAnotherWhileTheDumpIsBuilt) {
  StateDump::Register("testAdder", [] {
    StateDump::Register("testB", [] { return nlohmann::json(true); });
    return nlohmann::json(0);
  });
  // The first Build runs testAdder, which registers testB in the middle of the walk. testB is
  // looked for in the second Build, so its presence in the first is left open.
  EXPECT_EQ(StateDump::Build()["testAdder"], 0);
  EXPECT_EQ(StateDump::Build()["testB"], true);
}

}  // namespace
