/*
 * Exercises the two ways of notifying listeners, ListenerList and EventBus, while their lists
 * change under them. Listeners here remove themselves, remove others, add new ones, clear the list
 * or notify again from inside a call. The two differ on one point: a ListenerList skips a listener
 * removed during the walk, while an EventBus dispatch still reaches the handlers it began with.
 * The large tests check that many removals leave exactly the right listeners behind.
 */
#include "platform/ui/ListenerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"

namespace {

TEST(ListenerListTest, ListenersChangedDuringANotificationTakeEffectAsPromised) {
  ListenerList<int> list;
  std::vector<std::string> calls;
  // The ids are captured by reference because they exist only once Add has returned, which is
  // after the lambda was built.
  int second = 0, third = 0;
  list.Add([&](int) { calls.push_back("first"); });
  second = list.Add([&](int) {
    calls.push_back("second");
    // The lambda goes on using its captures after removing itself, so the list must not destroy a
    // listener while its call is running.
    list.Remove(second);  // itself
    list.Remove(third);   // one still to come in this walk
    list.Add([&](int) { calls.push_back("added"); });
  });
  third = list.Add([&](int) { calls.push_back("third"); });
  list.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  list.Notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(list.Count(), 2u);
  list.Remove(second);  // twice: nothing
  EXPECT_EQ(list.Count(), 2u);
}

TEST(ListenerListTest, ANestedNotificationAndAClearInsideOneAreSafe) {
  ListenerList<> list;
  int outer = 0, inner = 0, depth = 0;
  list.Add([&] {
    ++outer;
    // The counter lets only the first call notify again. The nested walk raises outer to 2, then
    // runs the second listener, which clears the list. Back in the outer walk nothing is left to
    // call, so inner stays at 1.
    if (depth++ == 0) list.Notify();
  });
  list.Add([&] {
    ++inner;
    list.Clear();
  });
  list.Notify();
  EXPECT_EQ(outer, 2);  // the nested walk ran the first one again
  EXPECT_EQ(inner, 1);  // the nested walk cleared the list before the outer one reached it
  EXPECT_EQ(list.Count(), 0u);
  list.Notify();
  EXPECT_EQ(outer, 2);
}

// Thousands of views subscribe at start and leave at quit, in any order; the rest keep theirs.
TEST(ListenerListTest, ManyListenersLeaveInAnyOrderAndTheRestKeepTheirOrder) {
  ListenerList<> list;
  std::vector<int> ids, heard;
  for (int i = 0; i < 5000; ++i) ids.push_back(list.Add([&heard, i] { heard.push_back(i); }));
  // 7919 shares no factor with 5000, so the products run through each even index once in scattered
  // order: i = 2 gives 15838 % 5000 = 838. Odd ids are never touched, so the listener heard at
  // place i is number 2i + 1.
  for (int i = 0; i < 5000; i += 2) list.Remove(ids[(i * 7919) % 5000 / 2 * 2]);  // the even ones, shuffled
  list.Notify();
  ASSERT_EQ(heard.size(), 2500u);
  for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], static_cast<int>(2 * i + 1));
}

struct Listener {
  int calls = 0;
  void OnPing() { ++calls; }
};

TEST(EventBusListenersTest, ManyHandlersComeAndGoAndDispatchKeepsTheOrderOfAdding) {
  constexpr Event<> Ping{"Ping"};
  EventBus bus;
  // The callbacks hold the addresses of these elements, so the vector gets its full size here and
  // must not grow later.
  std::vector<Listener> views(3000);
  for (auto& view : views) bus.AddListener(Ping, Callback<>(&view, &Listener::OnPing));
  // A callback built anew from the same object and method counts as the one that was added. Every
  // third view goes, 1000 of 3000.
  for (size_t i = 0; i < views.size(); i += 3) bus.RemoveListener(Ping, Callback<>(&views[i], &Listener::OnPing));
  bus.Dispatch(Ping);
  for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i].calls, i % 3 == 0 ? 0 : 1) << i;
  EXPECT_EQ(bus.ListenerCount(Ping), 2000u);
  // This also removes the views that are already gone, which must do nothing. Once the last
  // handler leaves, the event's entry disappears as well.
  for (auto& view : views) bus.RemoveListener(Ping, Callback<>(&view, &Listener::OnPing));
  EXPECT_FALSE(bus.HasEntry(Ping));
}

TEST(EventBusListenersTest, AHandlerRemovingTheLastHandlersDuringANestedDispatchKeepsTheListSound) {
  constexpr Event<> Ping{"Ping"};
  EventBus bus;
  Listener plain;
  int target = 0, depth = 0, calls = 0;
  // The address of target serves only as the identity of this callback. The nested dispatch
  // removes both handlers and still reaches plain, and so does the outer one afterwards, although
  // the entry is empty by then.
  Callback<> nesting(&target, [&] {
    ++calls;
    if (depth++ == 0) bus.Dispatch(Ping);
    bus.RemoveListener(Ping, nesting);
    bus.RemoveListener(Ping, Callback<>(&plain, &Listener::OnPing));
  });
  bus.AddListener(Ping, nesting);
  bus.AddListener(Ping, Callback<>(&plain, &Listener::OnPing));
  bus.Dispatch(Ping);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(plain.calls, 2);  // both dispatches began while it was listening
  EXPECT_FALSE(bus.HasEntry(Ping));
  // Adding after the entry has gone must create a working one again.
  bus.AddListener(Ping, Callback<>(&plain, &Listener::OnPing));
  bus.Dispatch(Ping);
  EXPECT_EQ(plain.calls, 3);
}

}  // namespace
