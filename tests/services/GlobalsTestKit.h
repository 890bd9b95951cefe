#pragma once
// The services' process globals on top of the hubs' (see hubs/GlobalsTestKit.h).
#include "hubs/GlobalsTestKit.h"
#include "services/AppOpenAdManager.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/IAppOpenAdNetwork.h"
#include "services/IAttributionService.h"
#include "services/PromoActions.h"

// Every global below the services, then no ad, app-open, analytics or attribution SDK and the real
// clock of the app-open ads.
inline void ResetServiceGlobalsForTests() {
    ResetHubGlobalsForTests();
    IAdNetwork::SetCurrent(nullptr);
    IAppOpenAdNetwork::SetCurrent(nullptr);
    IAnalyticsService::SetCurrent(nullptr);
    IAttributionService::SetCurrent(nullptr);
    AppOpenAdManager::SetClock(nullptr);
    PromoActions::ClearAllForTests();
}
