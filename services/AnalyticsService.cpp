/*
 * Packs event parameters into a JSON object for the analytics sender, and picks the service that
 * callers reach.
 */
#include "services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "services/AnalyticsSender.h"

namespace {
// Not owned: a service set here must stay alive until SetCurrent replaces it; null brings the
// desktop service back.
IAnalyticsService* g_current = nullptr;
}

IAnalyticsService& IAnalyticsService::Current() {
    static AnalyticsService desktop;
    return g_current ? *g_current : desktop;
}

void IAnalyticsService::SetCurrent(IAnalyticsService* service) {
    g_current = service;
}

void AnalyticsService::LogEvent(const std::string& name) {
    AnalyticsSender::Analytics().Send(name, nlohmann::json::object());
}

void AnalyticsService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    AnalyticsSender::Analytics().Send(name, params);
}
