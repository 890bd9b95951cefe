/*
 * Asks the player for a store review and opens the store page when the review service reports an
 * error. Rate chains two asynchronous answers, request then launch, and holds s_busy from the
 * first call until the last answer. The address DirectlyOpen uses is built only from a host and an
 * identifier that passed their checks, or from the defaults.
 */
#include "services/InAppReviewManager.h"

#include <cctype>

#include "engine/app/AppInfo.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Log.h"
#include "profile/MainModel.h"
#include "services/IInAppReviewService.h"

// Splits at the first colon, so in "h:80:90" the port text is "80:90" and fails the digit test.
bool InAppReviewManager::IsStoreHost(const std::string& host) {
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' || name.back() == '.' ||
        name.back() == '-')
        return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    }
    if (name.find("..") != std::string::npos) return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    // Five digits at most keep std::stoi within int: "99999" converts and is then refused by the
    // range test, while a much longer text would make stoi throw.
    if (port.empty() || port.size() > 5) return false;
    for (unsigned char c : port) {
        if (!std::isdigit(c)) return false;
    }
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

// segmentStart means a letter must come next. It is still true after a trailing dot, so "com." is
// refused; a single name such as "snake" passes.
bool InAppReviewManager::IsAppIdentifier(const std::string& identifier) {
    bool segmentStart = true;
    for (unsigned char c : identifier) {
        if (segmentStart) {
            if (!std::isalpha(c)) return false;
            segmentStart = false;
        } else if (c == '.') {
            segmentStart = true;
        } else if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    return !identifier.empty() && !segmentStart;
}

std::string InAppReviewManager::StorePageUrl() {
    std::string host = engine::AppInfo::Setting("SNAKE_STORE_HOST", DEFAULT_STORE_HOST);
    if (!IsStoreHost(host)) {
        engine::Log::Warning("InAppReviewManager: SNAKE_STORE_HOST '" + host +
                             "' is not a host name; using " + DEFAULT_STORE_HOST);
        host = DEFAULT_STORE_HOST;
    }
    std::string identifier = engine::AppInfo::Identifier();
    if (!IsAppIdentifier(identifier)) {
        engine::Log::Warning("InAppReviewManager: app identifier '" + identifier +
                             "' is not a package name; using " + engine::AppInfo::DEFAULT_IDENTIFIER);
        identifier = engine::AppInfo::DEFAULT_IDENTIFIER;
    }
    return "https://" + host + "/store/apps/details?id=" + identifier;
}

void InAppReviewManager::DirectlyOpen() {
    engine::UrlOpener::Open(StorePageUrl());
}

void InAppReviewManager::Rate() {
    if (s_busy) return;
    s_busy = true;
    IInAppReviewService::Current().RequestReviewFlow([](ReviewErrorCode requested) {
        if (requested != ReviewErrorCode::NoError) {
            // No launch follows on this path, so the flag is cleared here; otherwise every later
            // Rate would return at once.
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
