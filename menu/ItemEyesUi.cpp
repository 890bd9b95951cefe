/*
 * Dresses the shared face card with an eye sprite; FitPart must follow the catalog call because it
 * places whichever sprite is set by then.
 */
#include "menu/ItemEyesUi.h"

#include "profile/AssetGameManager.h"

ItemEyesUi* ItemEyesUi::Build(engine::Transform& parent) {
    return BuildItem<ItemEyesUi>(parent, "ItemEyes");
}

void ItemEyesUi::Initialized(int32_t id) {
    skin = id;
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        if (engine::Image* image = m_image.get()) catalog->GetAvatarEyes(image, id);
    FitPart();
}
