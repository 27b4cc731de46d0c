/*
 * Passes an event to the analytics service while one exists, and otherwise just logs its name.
 */
#include "app/AnalyticsLink.h"

#include "platform/log/Log.h"
#include "services/AnalyticsService.h"

void AnalyticsLink::SendLogEvent(const std::string& name) {
  if (AnalyticsService::instance) {
    AnalyticsService::instance->SendLogEvent(name);
  } else {
    Log::Info("Analytics event {} (no analytics client)", name);
  }
}
