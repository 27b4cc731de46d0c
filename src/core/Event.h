#pragma once
// A named event and the payload it carries: Event<double> is an event whose listeners take a
// double. The payload type is part of the event, so listening to or dispatching an event with a
// handler or value of another type does not compile.
template <class... Args>
struct Event {
  static_assert(sizeof...(Args) <= 2, "events carry at most two values");
  constexpr explicit Event(const char* eventName) : name(eventName) {}
  const char* name;
};
