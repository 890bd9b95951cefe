#pragma once
// Settings for a whole subtree: alpha multiplies every graphic below, interactable=false disables
// every Selectable below, blocksRaycasts=false lets the pointer pass through the subtree (popups fade
// in with it and ignore taps while they animate).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // stop the walk up at this group

    // Combined over the enabled groups from `object` up: alpha product / all interactable / all block.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace engine
