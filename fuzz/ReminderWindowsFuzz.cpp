// Reads arbitrary text as the reminder windows of the configuration (a remote document can set
// them). Every window kept lies within one day and ends after it starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "services/ValidTimeText.h"

namespace {
void Quiet(Log::Level, std::string_view, void*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  Log::SetListener(&Quiet, nullptr);
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  for (const ValidTime& window : ValidTimeText::ParseWindows(text)) {
    const int start = window.startTime.GetTotalSeconds();
    const int end = window.endTime.GetTotalSeconds();
    if (start < 0 || end > 86400 || end <= start) std::abort();
  }
  return 0;
}
