/*
 * Paints the avatar's images from the skin and face held in MainModel, with sprites and colours
 * from the catalog. Enabling the component and the avatar event both end in RequestRefresh, which
 * keeps a single delayed routine, and that routine calls Refresh. Refresh reads the model when it
 * runs, not when it was requested, so it shows the latest choice.
 */
#include "menu/AvatarUi.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hubs/MainController.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get()) i->gameObject()->SetActive(shown);
}

// Leaves the active state alone, so an optional layer needs Show as well.
void Put(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite, engine::Color color) {
    engine::Image* i = image.get();
    if (!i) return;
    i->sprite = sprite;
    i->color = color;
}

}  // namespace

void AvatarUi::Start() {
    m_subscriptions += MainController::onUpdateAvatarEvent.Add(this, &AvatarUi::RequestRefresh);
}

void AvatarUi::OnEnable() {
    RequestRefresh();
}

void AvatarUi::RequestRefresh() {
    // Dropping the pending wait folds a burst into one repaint: with requests on frames 10 and 11,
    // the first wait is stopped and only the second goes on to Refresh.
    StopRoutine(m_refresh);
    m_refresh = StartRoutine(RefreshLater());
}

engine::Routine AvatarUi::RefreshLater() {
    co_await engine::Wait::Frames(2);
    Refresh();
}

void AvatarUi::Refresh() {
    ++m_refreshes;
    // Only the head branch turns these layers back on, so without this step a former skin's ears
    // or hair would stay over a plain one.
    for (const auto& ear : ears) Show(ear, false);
    Show(hair, false);
    Show(other, false);
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) return;

    // Ids below 1 stand for the player's own mix; an empty mix falls back to colour id 0.
    if (MainModel::currentSkin < 1) {
        const int32_t first = MainModel::customizeSkin.empty() ? 0 : MainModel::customizeSkin.front();
        const CustomizeColorTriple colour = catalog->GetCustomizeColor(first);
        if (colour.found) Put(avatar, colour.sprite, colour.color);
    } else if (const SkinDataObject* skin = catalog->GetSkin(MainModel::currentSkin)) {
        if (skin->IsHead()) {
            const Head& head = skin->head;
            Put(avatar, head.spriteFace, engine::Color::White());
            Put(eye, head.eye, engine::Color::White());
            Put(mouth, head.mouth, engine::Color::White());
            for (size_t j = 0; j < ears.size(); ++j) {
                // Ear slots beyond the head's own list stay hidden from the start of the refresh.
                if (j >= head.ears.size()) continue;
                Show(ears[j], true);
                Put(ears[j], head.ears[j], engine::Color::White());
            }
            if (engine::HasSprite(head.hair)) {
                Show(hair, true);
                Put(hair, head.hair, engine::Color::White());
            }
            if (engine::HasSprite(head.other)) {
                Show(other, true);
                Put(other, head.other, engine::Color::White());
            }
            // The head has brought its own eyes and mouth; going on would paint the chosen face
            // over them.
            return;
        }
        if (!skin->bones.empty()) Put(avatar, skin->bones.front().sprite, skin->bones.front().color);
    }
    if (engine::Image* e = eye.get()) catalog->GetAvatarEyes(e, MainModel::currentFace.first);
    if (engine::Image* m = mouth.get()) catalog->GetAvatarMouths(m, MainModel::currentFace.second);
}
