/*
 * Checks how PlatformEvents hands SDL events to its handlers. Inject only queues an event,
 * DispatchInjected delivers what is queued, and Dispatch delivers one event at once. The tests pin
 * down what happens when a handler itself injects events or changes the handler list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/PlatformEvents.h"

namespace {

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

class PlatformEventsTest : public ::testing::Test {
 protected:
  // Handlers and queued events are shared by the whole process, and the handlers below refer to
  // locals of their test. Clearing on both sides keeps a later dispatch from calling a handler
  // whose locals are gone.
  void SetUp() override { PlatformEvents::Clear(); }
  void TearDown() override { PlatformEvents::Clear(); }
};

TEST_F(PlatformEventsTest, InjectedEventsWaitForTheNextPumpAndKeepTheirOrder) {
  std::vector<SDL_Keycode> seen;
  PlatformEvents::AddHandler([&](const SDL_Event& event) { seen.push_back(event.key.keysym.sym); });
  PlatformEvents::Inject(KeyDown(SDLK_a));
  PlatformEvents::Inject(KeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(seen.empty());
  PlatformEvents::DispatchInjected();
  EXPECT_EQ(seen, (std::vector<SDL_Keycode>{SDLK_a, SDLK_ESCAPE}));
  PlatformEvents::DispatchInjected();
  EXPECT_EQ(seen.size(), 2u) << "each injected event is dispatched once";
}

TEST_F(PlatformEventsTest, AnEventInjectedByAHandlerWaitsForTheNextPump) {
  int dispatched = 0;
  PlatformEvents::AddHandler([&](const SDL_Event& event) {
    ++dispatched;
    if (event.key.keysym.sym == SDLK_a) PlatformEvents::Inject(KeyDown(SDLK_b));
  });
  PlatformEvents::Inject(KeyDown(SDLK_a));
  PlatformEvents::DispatchInjected();
  EXPECT_EQ(dispatched, 1);
  PlatformEvents::DispatchInjected();
  EXPECT_EQ(dispatched, 2);
}

TEST_F(PlatformEventsTest, HandlersChangedDuringADispatchCountFromTheNextEvent) {
  std::vector<std::string> calls;
  // Captured by reference, because the first handler is registered before the id it has to remove
  // is known.
  int second = 0;
  const int first = PlatformEvents::AddHandler([&](const SDL_Event&) {
    calls.push_back("first");
    PlatformEvents::RemoveHandler(second);
    PlatformEvents::AddHandler([&](const SDL_Event&) { calls.push_back("added"); });
  });
  second = PlatformEvents::AddHandler([&](const SDL_Event&) { calls.push_back("second"); });
  PlatformEvents::Dispatch(KeyDown(SDLK_a));
  // The removed handler still gets this event and the added one does not: the change made by
  // "first" counts from the next event on.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  PlatformEvents::RemoveHandler(first);
  calls.clear();
  PlatformEvents::Dispatch(KeyDown(SDLK_a));
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

}  // namespace
