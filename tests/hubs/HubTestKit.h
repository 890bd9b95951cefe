/*
 * Puts the hubs, the profile and the clock into a known state around each test built on
 * HubFixture. Set-up clears the globals before it installs the store and the clock; tear-down
 * clears them again while m_store still exists. A derived class calls this SetUp before its own
 * steps and this TearDown after them.
 */
#pragma once
// Shared set-up of the hub tests: a UI fixture, a profile on a temporary store, a fixed clock and empty hubs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/UITestKit.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "hubs/GameController.h"
#include "hubs/GlobalsTestKit.h"
#include "hubs/MainController.h"
#include "profile/MainModel.h"
#include "profile/TempStore.h"
#include "profile/TimeText.h"

class HubFixture : public uitest::UIFixture {
protected:
    // 10:00:00 UTC on 1 January 2024.
    static constexpr int64_t kNewYear2024 = 638396640000000000;
    static constexpr int64_t kHour = 3600 * TimeText::TICKS_PER_SECOND;
    static constexpr int64_t kNow = kNewYear2024 + 10 * kHour;

    void SetUp() override {
        ResetHubGlobalsForTests();
        uitest::UIFixture::SetUp();
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        m_store = std::make_unique<TempStore>();
        MainModel::SetStore(&m_store->store());
        // Reads m_now at each call, so a test moves the clock by assigning to it.
        TimeText::nowTicks = [this] { return m_now; };
    }
    void TearDown() override {
        uitest::UIFixture::TearDown();
        ResetHubGlobalsForTests();
    }

    int64_t m_now = kNow;
    std::unique_ptr<TempStore> m_store;
};
