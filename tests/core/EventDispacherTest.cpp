#include "core/EventDispacher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventName.h"

namespace {
struct Listener {
  std::vector<double> received;
  int calls = 0;
  void OnValue(double value) { received.push_back(value); }
  void OnPing() { ++calls; }
};

int freeCalls = 0;
void FreePing() { ++freeCalls; }

class EventDispacherTest : public ::testing::Test {
 protected:
  void SetUp() override { freeCalls = 0; }
  void TearDown() override {
    EventDispacher<>::Clear();
    EventDispacher<double>::Clear();
    EventDispacher<int>::Clear();
    EventDispacher<int, std::string>::Clear();
  }
};
}  // namespace

TEST_F(EventDispacherTest, HandlersAreCalledInOrderWithThePayload) {
  std::vector<std::string> order;
  int a = 0, b = 0;
  EventDispacher<double>::AddListener("E", Callback<double>(&a, [&order](double v) { order.push_back("a" + std::to_string(int(v))); }));
  EventDispacher<double>::AddListener("E", Callback<double>(&b, [&order](double v) { order.push_back("b" + std::to_string(int(v))); }));
  EventDispacher<double>::Dispatch("E", 7);
  EXPECT_EQ(order, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(EventDispacherTest, HandlerIdentityIsTargetAndFunction) {
  Listener one, two;
  EXPECT_TRUE(Callback<double>(&one, &Listener::OnValue) == Callback<double>(&one, &Listener::OnValue));
  EXPECT_FALSE(Callback<double>(&one, &Listener::OnValue) == Callback<double>(&two, &Listener::OnValue));
  EXPECT_TRUE(Callback<>(&one, &Listener::OnPing) == Callback<>(&one, &Listener::OnPing));
  EXPECT_TRUE(Callback<>(&FreePing) == Callback<>(&FreePing));
  EXPECT_FALSE(Callback<>(&one, &Listener::OnPing) == Callback<>(&FreePing));
}

TEST_F(EventDispacherTest, DuplicatesAreCalledTwiceAndRemovalTakesOneOccurrence) {
  Listener listener;
  Callback<double> handler(&listener, &Listener::OnValue);
  EventDispacher<double>::AddListener(EventName::On_Coin_Changed, handler);
  EventDispacher<double>::AddListener(EventName::On_Coin_Changed, handler);
  EventDispacher<double>::Dispatch(EventName::On_Coin_Changed, 1);
  EXPECT_EQ(listener.received.size(), 2u);

  EventDispacher<double>::RemoveListener(EventName::On_Coin_Changed, Callback<double>(&listener, &Listener::OnValue));
  EventDispacher<double>::Dispatch(EventName::On_Coin_Changed, 2);
  EXPECT_EQ(listener.received, (std::vector<double>{1, 1, 2}));
}

TEST_F(EventDispacherTest, RemovalTakesTheLastOccurrence) {
  std::vector<int> order;
  int target = 0, other = 0;
  auto make = [&](int* who, int tag) {
    return Callback<>(who, [&order, tag] { order.push_back(tag); });
  };
  // Same lambda expression and target: equal handlers that act differently by capture.
  EventDispacher<>::AddListener("E", make(&target, 1));
  EventDispacher<>::AddListener("E", make(&other, 2));
  EventDispacher<>::AddListener("E", make(&target, 3));
  EventDispacher<>::RemoveListener("E", make(&target, 0));
  EventDispacher<>::Dispatch("E");
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(EventDispacherTest, DispatchUsesTheListAsItWasWhenItBegan) {
  Listener late;
  int removedCalls = 0, selfCalls = 0;
  int removedTarget = 0, selfTarget = 0, adderTarget = 0;
  Callback<> removed(&removedTarget, [&removedCalls] { ++removedCalls; });
  Callback<> self(&selfTarget, [&selfCalls] { ++selfCalls; });
  Callback<> adder(&adderTarget, [&] {
    EventDispacher<>::RemoveListener("E", removed);
    EventDispacher<>::RemoveListener("E", self);
    EventDispacher<>::AddListener("E", Callback<>(&late, &Listener::OnPing));
  });
  EventDispacher<>::AddListener("E", self);
  EventDispacher<>::AddListener("E", adder);
  EventDispacher<>::AddListener("E", removed);

  EventDispacher<>::Dispatch("E");
  EXPECT_EQ(selfCalls, 1);     // removed itself, still called in this dispatch
  EXPECT_EQ(removedCalls, 1);  // removed by an earlier handler, still called
  EXPECT_EQ(late.calls, 0);    // added during the dispatch

  EventDispacher<>::RemoveListener("E", adder);
  EventDispacher<>::Dispatch("E");
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(removedCalls, 1);
  EXPECT_EQ(late.calls, 1);
}

TEST_F(EventDispacherTest, BusesOfDifferentPayloadsAreIndependent) {
  Listener listener;
  int intCalls = 0, pairCalls = 0;
  EventDispacher<>::AddListener(EventName::On_Coin_Changed, Callback<>(&listener, &Listener::OnPing));
  EventDispacher<int>::AddListener(EventName::On_Coin_Changed, Callback<int>(&intCalls, [&intCalls](int) { ++intCalls; }));
  EventDispacher<int, std::string>::AddListener(
      EventName::On_Coin_Changed, Callback<int, std::string>(&pairCalls, [&pairCalls](int, std::string) { ++pairCalls; }));

  EventDispacher<double>::Dispatch(EventName::On_Coin_Changed, 5.0);
  EXPECT_EQ(listener.calls, 0);
  EXPECT_EQ(intCalls, 0);
  EventDispacher<int, std::string>::Dispatch(EventName::On_Coin_Changed, 1, "x");
  EXPECT_EQ(pairCalls, 1);
  EXPECT_EQ(intCalls, 0);
  EXPECT_EQ(listener.calls, 0);
}

TEST_F(EventDispacherTest, LastRemovalDropsTheEntryAndUnknownNamesAreSilent) {
  Listener listener;
  EventDispacher<>::RemoveListener("Never", Callback<>(&listener, &Listener::OnPing));
  EventDispacher<>::Dispatch("Never");
  EventDispacher<>::AddListener("E", Callback<>(&listener, &Listener::OnPing));
  EventDispacher<>::RemoveListener("E", Callback<>(&FreePing));  // not in the list
  EXPECT_EQ(EventDispacher<>::ListenerCount("E"), 1u);
  EventDispacher<>::RemoveListener("E", Callback<>(&listener, &Listener::OnPing));
  EXPECT_FALSE(EventDispacher<>::HasEntry("E"));
  EventDispacher<>::Dispatch("E");
  EXPECT_EQ(listener.calls, 0);
}

TEST_F(EventDispacherTest, AnErrorInAHandlerSkipsTheRestAndReachesTheCaller) {
  int before = 0, after = 0, thrower = 0;
  EventDispacher<>::AddListener("E", Callback<>(&before, [&before] { ++before; }));
  EventDispacher<>::AddListener("E", Callback<>(&thrower, [] { throw std::runtime_error("boom"); }));
  EventDispacher<>::AddListener("E", Callback<>(&after, [&after] { ++after; }));
  EXPECT_THROW(EventDispacher<>::Dispatch("E"), std::runtime_error);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
}
