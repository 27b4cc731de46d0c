#pragma once
// Where the economy and the board send their analytics events. The services connect the real
// client; until then the default sink writes the name to the log.
#include <string>

class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void SendLogEvent(const std::string& name) = 0;

  // The sink in use; never null. SetInstance(nullptr) restores the logging default.
  static IAnalyticsSink& Instance();
  static void SetInstance(IAnalyticsSink* sink);
};
