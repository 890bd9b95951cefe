#pragma once
// Shared set-up of the menu tests: the UI fixture (recording graphics, a reset world, stepped frames
// and taps), clean hubs and templates, and a MainModel on a temporary store with the clock pinned.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hubs/HubTestKit.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"

class MenuFixture : public HubFixture {
protected:
    // A popup canvas with the scene's popup manager, as the scenes build it.
    PopupManager* MakeManager() {
        engine::GameObject* canvas = PopupLook::MakePopupCanvas();
        return PopupLook::MakePopupLayer(canvas->transform());
    }
};
