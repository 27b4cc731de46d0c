/*
 * Holds the process-wide analytics sink as a pointer it doesn't own, falling back to a static
 * logger.
 */
#include "economy/IAnalyticsSink.h"

#include "economy/LoggingAnalyticsSink.h"

namespace {
LoggingAnalyticsSink loggingSink;
IAnalyticsSink* current = nullptr;
}  // namespace

IAnalyticsSink& IAnalyticsSink::Instance() { return current ? *current : loggingSink; }

void IAnalyticsSink::SetInstance(IAnalyticsSink* sink) { current = sink; }
