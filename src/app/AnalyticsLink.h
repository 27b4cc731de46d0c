#pragma once
// Hands the events of the economy and the board to the analytics client of the services.
#include <string>

#include "economy/IAnalyticsSink.h"

class AnalyticsLink : public IAnalyticsSink {
 public:
  void SendLogEvent(const std::string& name) override;
};
