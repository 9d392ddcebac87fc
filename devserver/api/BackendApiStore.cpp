/*
 * Serves five services that take nothing but the player store, so none of them needs another's
 * handle and only addPlayerServices has to run before them. Each one's controls are stored in the
 * BackendApi.
 */
#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/AnalyticsService.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/MaintenanceService.h"
#include "devserver/api/PurchaseService.h"

namespace devserver {

void addStoreServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  api.calendars =
      serve(server, std::make_unique<CalendarRewardService>(api.player), &CalendarRewardService::calendars);
  api.purchases = serve(server, std::make_unique<PurchaseService>(api.player), &PurchaseService::catalog);
  api.config = serve(server, std::make_unique<ConfigService>(api.player), &ConfigService::store);
  api.maintenance = serve(server, std::make_unique<MaintenanceService>(api.player), &MaintenanceService::store);
  api.analytics = serve(server, std::make_unique<AnalyticsService>(api.player), &AnalyticsService::store);
  // The cap goes to config and analytics only; the calendars, purchases and maintenance handles
  // get no LogCalls here.
  api.config->LogCalls(options.callLogCap);
  api.analytics->LogCalls(options.callLogCap);
}

}  // namespace devserver
