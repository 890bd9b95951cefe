#pragma once
// What the eye and mouth buttons of the store's FACE tab share: a card with a head disc, the part
// drawn where it sits on a face, and a light and a tick shown while it is the one chosen.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ItemFaceUi : public engine::Component {
public:
    static constexpr float kSize = 116.0f;

    int32_t skin = 0;  // eye or mouth id
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::GameObject> m_lightSelect;
    engine::Ref<engine::GameObject> m_checkMask;
    engine::Ref<engine::Button> button;

    // Shows or hides both the light and the tick.
    void Select(bool active);
    bool selected() const;

protected:
    // Builds the card under `parent` (inactive until Initialized) and fills this item's references.
    template <class T>
    static T* BuildItem(engine::Transform& parent, const std::string& name);
    static engine::GameObject* MakeCard(engine::Transform& parent, const std::string& name, ItemFaceUi*& out,
                                        ItemFaceUi* (*attach)(engine::GameObject&));
    // Fits the part's sprite (set by the catalog) around its pivot on the face disc.
    void FitPart();
};

template <class T>
T* ItemFaceUi::BuildItem(engine::Transform& parent, const std::string& name) {
    ItemFaceUi* item = nullptr;
    MakeCard(parent, name, item, [](engine::GameObject& go) -> ItemFaceUi* { return go.AddComponent<T>(); });
    return static_cast<T*>(item);
}
