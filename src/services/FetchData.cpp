/*
 * Passes the click on; without a service it does nothing.
 */
#include "services/FetchData.h"

#include "services/AnalyticsService.h"

void FetchData::OnClick() {
  if (AnalyticsService::instance) AnalyticsService::instance->FetchDataAsync();
}
