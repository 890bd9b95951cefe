#pragma once
// Desktop analytics: every event becomes one line of analytics.jsonl in the data folder (and a post
// to $SNAKE_ANALYTICS_URL when set), through AnalyticsSender::Analytics().
#include "services/IAnalyticsService.h"

class AnalyticsService : public IAnalyticsService {
public:
    // "params" is {} for an event without parameters; a repeated parameter name keeps its last value.
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};
