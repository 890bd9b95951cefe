#pragma once
// The services' process globals on top of the hubs' (see hubs/GlobalsTestKit.h).
#include "engine/app/UrlOpener.h"
#include "hubs/GlobalsTestKit.h"
#include "services/AppOpenAdManager.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/IAppOpenAdNetwork.h"
#include "services/IAttributionService.h"
#include "services/IInAppReviewService.h"
#include "services/ILocalNotificationService.h"
#include "services/NotificationManager.h"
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
    // No page is ever opened from a test; the review flow and notifications are the desktop ones.
    engine::UrlOpener::SetLauncher(nullptr);
    IInAppReviewService::SetCurrent(nullptr);
    ILocalNotificationService::SetCurrent(nullptr);
    NotificationManager::SetPlatform("");
    NotificationManager::SetClock(nullptr);
}
