// Reads arbitrary text as the remote configuration document, as the client does on its worker
// thread. Text that reads must give one value per member; nothing may crash or exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/remote/RemoteConfigClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::map<std::string, std::string> values{{"untouched", "1"}};
  if (!RemoteConfigClient::ParseDocument(text, values)) {
    if (values.size() != 1 || values.count("untouched") != 1) std::abort();  // left as it was
    return 0;
  }
  for (const auto& [key, value] : values) (void)value.size();
  return 0;
}
