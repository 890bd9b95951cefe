#pragma once
// The rewards floor's process globals on top of the services' (see services/GlobalsTestKit.h).
#include "engine/core/Random.h"
#include "rewards/PopupLuckySpin.h"
#include "services/GlobalsTestKit.h"

// Every global below the rewards, then the wheel's draw from the engine's generator, seeded.
inline void ResetRewardsGlobalsForTests() {
    ResetServiceGlobalsForTests();
    PopupLuckySpin::draw = nullptr;
    engine::Random::InitState(1);
}
