/*
 * Runs the desktop side of install attribution: a start arms a single delivery of conversion data,
 * and a system that the constructor installs in the input phase carries it out. InitSDK comes
 * first, because the listener it stores decides whether StartSDK arms anything. Events bypass this
 * state and go straight to the analytics sender. The listener is a bare pointer, so its owner must
 * withdraw it with ForgetListener before it dies.
 */
#include "services/AttributionService.h"

#include "engine/app/AppInfo.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/AnalyticsSender.h"
#include "services/IAttributionConversionListener.h"

namespace {
IAttributionService* g_current = nullptr;
}

IAttributionService& IAttributionService::Current() {
    static AttributionService desktop;
    // An override is borrowed, not owned, and null brings the desktop service back. The desktop
    // object is built on the first call even when an override is set.
    return g_current ? *g_current : desktop;
}

void IAttributionService::SetCurrent(IAttributionService* service) {
    g_current = service;
}

AttributionService::AttributionService() {
    engine::World::Get().AddSystem(engine::FramePhase::Input, this, [this] {
        if (m_conversionDue) DeliverConversion();
    });
}

AttributionService::~AttributionService() {
    // The system's lambda captures this object, so it must not outlive it.
    engine::World::Get().RemoveSystems(this);
}

void AttributionService::InitSDK(const std::string& devKey, const std::string& appID,
                                 IAttributionConversionListener* listener) {
    m_initialised = true;
    m_listener = listener;
    if (m_debug)
        engine::Log::Debug("[DEBUG] Attribution: init, app '" + appID + "', developer key " +
                           (devKey.empty() ? "missing" : "set") + (listener ? ", conversion listener" : ""));
}

void AttributionService::StartSDK() {
    if (!m_initialised) {
        engine::Log::Warning("Attribution: start before init ignored");
        return;
    }
    // A repeated start does nothing, so one service delivers conversion data at most once, even
    // after another InitSDK.
    if (m_started) return;
    m_started = true;
    m_conversionDue = m_listener != nullptr;
}

void AttributionService::DeliverConversion() {
    m_conversionDue = false;
    if (!m_listener) return;
    const std::string path = engine::AppInfo::DataFolder() + "/attribution-install.json";
    std::string text;
    nlohmann::json install;
    // The order matters: the key is looked up only once the text has parsed to an object. A
    // failure at any step counts as a first launch.
    const bool known = engine::ReadTextFile(path, text) && engine::ParseJson(text, install) &&
                       install.is_object() && install.contains("install_time") &&
                       install["install_time"].is_string();
    if (!known) {
        install = nlohmann::json{{"install_time", AnalyticsSender::NowText()}};
        engine::WriteTextFileAtomic(path, engine::JsonToText(install) + "\n");
    }
    // Without a usable file the listener gets is_first_launch true and the time just written; the
    // next run finds that file and reports false with the same time.
    nlohmann::json data{
        {"status", "organic"}, {"is_first_launch", !known}, {"install_time", install["install_time"]}};
    m_listener->onConversionDataSuccess(engine::JsonToText(data));
}

void AttributionService::SendEvent(const std::string& eventName, const AttributionValues& eventValues) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : eventValues) params[key] = value;
    AnalyticsSender::Attribution().Send(eventName, params);
}

void AttributionService::Log(const std::string& method, const std::string& text) {
    const std::string line = "Attribution: " + method + ": " + text;
    if (m_debug) {
        engine::Log::Debug("[DEBUG] " + line);
    } else {
        engine::Log::Info(line);
    }
}

nlohmann::json AttributionService::CallbackStringToDictionary(const std::string& text) {
    nlohmann::json parsed;
    if (!engine::ParseJson(text, parsed) || !parsed.is_object()) {
        engine::Log::Warning("Attribution: callback data is not a JSON object: '" + text + "'");
        // Callers get an object in either case, so they can look up keys without checking the type
        // first.
        return nlohmann::json::object();
    }
    return parsed;
}

void AttributionService::ForgetListener(IAttributionConversionListener* listener) {
    // A call from an object that is not the registered listener leaves the pending delivery alone.
    if (m_listener == listener) {
        m_listener = nullptr;
        m_conversionDue = false;
    }
}
