/*
 * Keeps one callable per promo action in a table indexed by the enum's value. Serve fills or
 * empties a slot, IsServed tests it, and Run calls it only after that test, because calling an
 * empty std::function would throw.
 */
#include "services/PromoActions.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace {
// LuckySpin must stay the last enumerator: its value 5 gives 6 slots, and an action added after it
// would count as unknown.
constexpr size_t kActionCount = static_cast<size_t>(PromoAction::LuckySpin) + 1;

// Built on first use, so Serve also works when called during static initialisation.
std::array<std::function<void()>, kActionCount>& Servers() {
    static std::array<std::function<void()>, kActionCount> servers;
    return servers;
}

// The cast turns a negative value into a huge one, so one comparison covers both ends.
bool Known(PromoAction action) {
    return static_cast<size_t>(action) < kActionCount;
}
}  // namespace

void PromoActions::Serve(PromoAction action, std::function<void()> run) {
    if (!Known(action) || action == PromoAction::None) {
        engine::Log::Warning(std::string("PromoActions: '") + ToString(action) + "' cannot be served");
        return;
    }
    Servers()[static_cast<size_t>(action)] = std::move(run);
}

bool PromoActions::IsServed(PromoAction action) {
    return Known(action) && action != PromoAction::None &&
           static_cast<bool>(Servers()[static_cast<size_t>(action)]);
}

bool PromoActions::Run(PromoAction action) {
    if (!IsServed(action)) {
        engine::Log::Warning(std::string("PromoActions: nobody serves '") + ToString(action) +
                             "'; nothing opens");
        return false;
    }
    // A copy: the server may withdraw or replace itself while it runs.
    std::function<void()> run = Servers()[static_cast<size_t>(action)];
    run();
    return true;
}

void PromoActions::ClearAllForTests() {
    for (auto& server : Servers()) server = nullptr;
}

const char* ToString(PromoAction action) {
    switch (action) {
        case PromoAction::None:
            return "None";
        case PromoAction::PlayTreasure:
            return "PlayTreasure";
        case PromoAction::PlayCollection:
            return "PlayCollection";
        case PromoAction::OpenStore:
            return "OpenStore";
        case PromoAction::UpgradeBooster:
            return "UpgradeBooster";
        case PromoAction::LuckySpin:
            return "LuckySpin";
    }
    return "unknown";
}
