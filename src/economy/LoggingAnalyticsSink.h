#pragma once
// The stand-in analytics sink: logs each event name.
#include "economy/IAnalyticsSink.h"

class LoggingAnalyticsSink : public IAnalyticsSink {
 public:
  void SendLogEvent(const std::string& name) override;
};
