#pragma once
// The desktop house banner: a thin bar at the bottom (or top) centre of the screen with the logo and a
// promo line, on its own canvas under the full-screen ads. It lets taps through, so it never steals a
// touch from the game's own buttons beneath it. Kept across scene changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/IAdNetwork.h"

namespace engine {
class Text;
}

class HouseBannerView : public engine::Component {
public:
    static constexpr int kSortingOrder = 31000;
    static constexpr float kHeightUnits = 104.0f;  // reference units of the 1920x1080 canvas
    static constexpr float kWidthUnits = 1040.0f;

    // Builds the bar, hidden.
    static HouseBannerView* Create(BannerPosition position);

    void SetVisible(bool visible);
    bool visible() const;
    void SetPromoLine(const std::string& line);
    const std::string& promoLine() const;

private:
    engine::Ref<engine::Text> m_line;
    std::string m_promoLine;
};
