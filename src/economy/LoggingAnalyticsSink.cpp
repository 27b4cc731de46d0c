/*
 * Writes analytics event names to the log at info level.
 */
#include "economy/LoggingAnalyticsSink.h"

#include "platform/log/Log.h"

void LoggingAnalyticsSink::SendLogEvent(const std::string& name) { Log::Info("Analytics event {}", name); }
