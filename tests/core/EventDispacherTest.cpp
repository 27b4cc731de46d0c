/*
 * Pins down how EventBus keeps and calls its listeners. A handler is a Callback whose identity is
 * its target and function, and a list belongs to an event's name together with its payload types.
 * The tests register handlers on a bus that is new for each test, dispatch, and look at what was
 * called and in which order, including when handlers change the list or throw while a dispatch is
 * running. Which handlers and values fit an event is checked at compile time.
 */
#include "core/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventName.h"

namespace {
// Receiver for member function handlers. Its address is the target half of their identity, so two
// Listeners give two different handlers for the same method.
struct Listener {
  std::vector<double> received;
  int calls = 0;
  void OnValue(double value) { received.push_back(value); }
  void OnPing() { ++calls; }
};

int freeCalls = 0;
void FreePing() { ++freeCalls; }

// E0 and ED share the name "E" and differ only in payload, so listeners of one are not listeners
// of the other.
constexpr Event<> E0{"E"};
constexpr Event<double> ED{"E"};
constexpr Event<> Never{"Never"};
// The coin event's name on buses of other payloads.
constexpr Event<> CoinPing{"On_Coin_Changed"};
constexpr Event<int> CoinInt{"On_Coin_Changed"};
constexpr Event<int, std::string> CoinPair{"On_Coin_Changed"};

// Whether a listener or a value fits an event: a wrong payload type does not compile.
template <class E, class H>
concept CanListen = requires(EventBus& bus, E event, H handler) {
  bus.AddListener(event, handler);
};
template <class E, class V>
concept CanDispatch = requires(EventBus& bus, E event, V value) {
  bus.Dispatch(event, value);
};
static_assert(CanListen<Event<double>, Callback<double>>);
// A handler must take exactly the event's payload, even where the types convert into each other. A
// dispatched value is treated more loosely: an int may be sent to a double event, a string may
// not.
static_assert(!CanListen<Event<double>, Callback<int>>);
static_assert(!CanListen<Event<>, Callback<double>>);
static_assert(CanDispatch<Event<double>, int>, "a value that converts to the payload is sent as it");
static_assert(!CanDispatch<Event<double>, std::string>);
static_assert(!CanDispatch<Event<std::string>, double>);

class EventDispacherTest : public ::testing::Test {
 protected:
  // The counter is a global and outlives the fixture, so it is set back before each test.
  void SetUp() override { freeCalls = 0; }
  EventBus bus;
};
}  // namespace

TEST_F(EventDispacherTest, HandlersAreCalledInOrderWithThePayload) {
  std::vector<std::string> order;
  int a = 0, b = 0;
  // The addresses of a and b only serve as two distinct targets; their values are not used. The
  // int 7 reaches the handlers as a double and is cut back to an int for the text "a7".
  bus.AddListener(ED, Callback<double>(&a, [&order](double v) { order.push_back("a" + std::to_string(int(v))); }));
  bus.AddListener(ED, Callback<double>(&b, [&order](double v) { order.push_back("b" + std::to_string(int(v))); }));
  bus.Dispatch(ED, 7);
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

// Adding an equal handler twice makes two entries, so the value 1 arrives twice. The removal
// passes a newly built Callback, which works because entries are matched by equality and not by
// object. One entry is left, and 2 arrives once.
TEST_F(EventDispacherTest, DuplicatesAreCalledTwiceAndRemovalTakesOneOccurrence) {
  Listener listener;
  Callback<double> handler(&listener, &Listener::OnValue);
  bus.AddListener(EventName::On_Coin_Changed, handler);
  bus.AddListener(EventName::On_Coin_Changed, handler);
  bus.Dispatch(EventName::On_Coin_Changed, 1);
  EXPECT_EQ(listener.received.size(), 2u);

  bus.RemoveListener(EventName::On_Coin_Changed, Callback<double>(&listener, &Listener::OnValue));
  bus.Dispatch(EventName::On_Coin_Changed, 2);
  EXPECT_EQ(listener.received, (std::vector<double>{1, 1, 2}));
}

TEST_F(EventDispacherTest, RemovalTakesTheLastOccurrence) {
  std::vector<int> order;
  int target = 0, other = 0;
  auto make = [&](int* who, int tag) { return Callback<>(who, [&order, tag] { order.push_back(tag); }); };
  // Same lambda expression and target: equal handlers that act differently by capture.
  bus.AddListener(E0, make(&target, 1));
  bus.AddListener(E0, make(&other, 2));
  bus.AddListener(E0, make(&target, 3));
  // The handler with tag 0 equals those with tags 1 and 3, because captures are no part of the
  // identity. Taking the last match leaves 1 and 2; taking the first would leave 2 and 3.
  bus.RemoveListener(E0, make(&target, 0));
  bus.Dispatch(E0);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(EventDispacherTest, DispatchUsesTheListAsItWasWhenItBegan) {
  Listener late;
  int removedCalls = 0, selfCalls = 0;
  int removedTarget = 0, selfTarget = 0, adderTarget = 0;
  Callback<> removed(&removedTarget, [&removedCalls] { ++removedCalls; });
  Callback<> self(&selfTarget, [&selfCalls] { ++selfCalls; });
  // Registered between self and removed, so when it runs, the first has already been called and
  // the second is still to come. Both are still called once, and the listener it adds is not
  // called until the next dispatch.
  Callback<> adder(&adderTarget, [&] {
    bus.RemoveListener(E0, removed);
    bus.RemoveListener(E0, self);
    bus.AddListener(E0, Callback<>(&late, &Listener::OnPing));
  });
  bus.AddListener(E0, self);
  bus.AddListener(E0, adder);
  bus.AddListener(E0, removed);

  bus.Dispatch(E0);
  EXPECT_EQ(selfCalls, 1);     // removed itself, still called in this dispatch
  EXPECT_EQ(removedCalls, 1);  // removed by an earlier handler, still called
  EXPECT_EQ(late.calls, 0);    // added during the dispatch

  // Without adder, the second dispatch changes no list and shows just the result of the first: of
  // the handlers, only the late one remains.
  bus.RemoveListener(E0, adder);
  bus.Dispatch(E0);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(removedCalls, 1);
  EXPECT_EQ(late.calls, 1);
}

TEST_F(EventDispacherTest, BusesOfDifferentPayloadsAreIndependent) {
  Listener listener;
  int intCalls = 0, pairCalls = 0;
  bus.AddListener(CoinPing, Callback<>(&listener, &Listener::OnPing));
  bus.AddListener(CoinInt, Callback<int>(&intCalls, [&intCalls](int) { ++intCalls; }));
  bus.AddListener(CoinPair, Callback<int, std::string>(&pairCalls, [&pairCalls](int, std::string) { ++pairCalls; }));

  // The event carries a double under the same name as the three others. A double would convert to
  // int, yet the int listener is not called, since the payload types select the list.
  bus.Dispatch(EventName::On_Coin_Changed, 5.0);
  EXPECT_EQ(listener.calls, 0);
  EXPECT_EQ(intCalls, 0);
  bus.Dispatch(CoinPair, 1, "x");
  EXPECT_EQ(pairCalls, 1);
  EXPECT_EQ(intCalls, 0);
  EXPECT_EQ(listener.calls, 0);
}

// Removing from or dispatching to a name that was never registered does nothing. Removing a
// handler that isn't in the list leaves the list alone, and removing the last one drops the entry
// itself, so no empty list stays behind.
TEST_F(EventDispacherTest, LastRemovalDropsTheEntryAndUnknownNamesAreSilent) {
  Listener listener;
  bus.RemoveListener(Never, Callback<>(&listener, &Listener::OnPing));
  bus.Dispatch(Never);
  bus.AddListener(E0, Callback<>(&listener, &Listener::OnPing));
  bus.RemoveListener(E0, Callback<>(&FreePing));  // not in the list
  EXPECT_EQ(bus.ListenerCount(E0), 1u);
  bus.RemoveListener(E0, Callback<>(&listener, &Listener::OnPing));
  EXPECT_FALSE(bus.HasEntry(E0));
  bus.Dispatch(E0);
  EXPECT_EQ(listener.calls, 0);
}

// The exception leaves Dispatch with its own type. The handler before the throwing one has run and
// the one after it is not called, so a caller can't count on every listener having heard the
// event.
TEST_F(EventDispacherTest, AnErrorInAHandlerSkipsTheRestAndReachesTheCaller) {
  int before = 0, after = 0, thrower = 0;
  bus.AddListener(E0, Callback<>(&before, [&before] { ++before; }));
  bus.AddListener(E0, Callback<>(&thrower, [] { throw std::runtime_error("boom"); }));
  bus.AddListener(E0, Callback<>(&after, [&after] { ++after; }));
  EXPECT_THROW(bus.Dispatch(E0), std::runtime_error);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
}
