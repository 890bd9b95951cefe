#pragma once
// What the ad mediation reports for one shown ad, as the revenue report reads it.
#include <optional>
#include <string>

struct ImpressionData {
    std::string adNetwork;          // the network that filled the ad
    std::string adUnit;             // "rewarded_video", "interstitial", "banner", ...
    std::string instanceName;       // the mediation's name of the ad instance
    std::string precision;          // how exact the revenue is ("estimated", "exact", ...)
    std::optional<double> revenue;  // US dollars; absent when the network gave none
};
