#pragma once
#include <functional>

// What a network reports about one showing. A showing ends either with `failed` alone, or with
// `rewarded` (watched far enough) or `skipped` (closed early), followed by `closed`.
struct VideoShowCallbacks {
  std::function<void()> rewarded;
  std::function<void()> skipped;
  std::function<void()> failed;
  std::function<void()> closed;
};
