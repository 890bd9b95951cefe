#include "services/InAppReviewManager.h"

#include <cstdlib>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "profile/MainModel.h"
#include "services/IInAppReviewService.h"

std::string InAppReviewManager::StorePageUrl() {
    const char* host = std::getenv("SNAKE_STORE_HOST");
    const std::string h = host && *host ? host : DEFAULT_STORE_HOST;
    return "https://" + h + "/store/apps/details?id=" + engine::AppInfo::Identifier();
}

void InAppReviewManager::DirectlyOpen() {
    IInAppReviewService::Current().OpenStorePage(StorePageUrl());
}

void InAppReviewManager::Rate() {
    if (s_busy) return;
    s_busy = true;
    IInAppReviewService::Current().RequestReviewFlow([](ReviewErrorCode requested) {
        if (requested != ReviewErrorCode::NoError) {
            s_busy = false;
            DirectlyOpen();
            engine::Log::Warning(std::string("InAppReviewManager - Android review fail:") +
                                 ToString(requested));
            return;
        }
        IInAppReviewService::Current().LaunchReviewFlow([](ReviewErrorCode launched) {
            s_busy = false;
            if (launched != ReviewErrorCode::NoError) {
                DirectlyOpen();
                engine::Log::Warning(std::string("InAppReviewManager - Android review fail:") +
                                     ToString(launched));
            } else {
                engine::Log::Info("InAppReviewManager - Android review success");
            }
            MainModel::UpdateShowRate(true);
        });
    });
}
