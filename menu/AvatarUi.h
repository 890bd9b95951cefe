#pragma once
// The player's avatar picture, built from the current skin: the head's own pictures for a skin with a
// head, else the skin's first colour (or the first colour of the player's own mix) under the chosen
// eyes and mouth. Refreshed two frames after it is enabled and after every onUpdateAvatarEvent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

class AvatarUi : public engine::Component {
public:
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> eye;
    engine::Ref<engine::Image> mouth;
    engine::Ref<engine::Image> hair;
    engine::Ref<engine::Image> other;
    std::vector<engine::Ref<engine::Image>> ears;

    // The refresh itself (the routine calls it two frames after the request).
    void Refresh();
    // Refreshes done so far (tests).
    int refreshes() const { return m_refreshes; }

    void OnEnable() override;
    void Start() override;

private:
    void RequestRefresh();
    engine::Routine RefreshLater();
    int m_refreshes = 0;
    engine::RoutineHandle m_refresh;
    engine::Subscriptions m_subscriptions;
};
