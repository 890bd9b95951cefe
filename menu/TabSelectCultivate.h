#pragma once
// The store's SKILL page (booster upgrades). This stand-in only marks the page until its rows arrive.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class TabSelectCultivate : public engine::Component {
public:
    // Builds the page's content inside `page` and returns its component.
    static TabSelectCultivate* Build(engine::RectTransform& page);
};
