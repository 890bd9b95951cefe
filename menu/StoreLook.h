#pragma once
// Pieces of the store's look that its tabs share: the buy button with a coin icon (child "icon") and a
// price, the row of a tab that builds a look (undo and buy, with a "FREE" badge), and the captions.
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

class StoreLook {
public:
    struct BuyRow {
        engine::Button* buy = nullptr;
        engine::Button* remove = nullptr;  // "UNDO"
        engine::Text* price = nullptr;
        engine::Text* free = nullptr;  // the badge on the buy button
    };
    // The undo and buy buttons along the bottom of `parent` (object "BuyRow").
    static BuyRow MakeBuyRow(engine::Transform* parent);
    // A green button under `parent` showing a coin (its child "icon") and the price label `price`.
    static engine::Button* MakeBuyButton(engine::Transform* parent, engine::Text*& price,
                                         glm::vec2 size = {380.0f, 130.0f});
    // A caption label at `position` from the top of `parent`.
    static engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                                 glm::vec2 position, glm::vec2 size, float fontSize);
};
