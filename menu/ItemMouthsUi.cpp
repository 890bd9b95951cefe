/*
 * Fills the shared face card with a mouth sprite; without a catalog the id is still stored and the
 * existing part refitted.
 */
#include "menu/ItemMouthsUi.h"

#include "profile/AssetGameManager.h"

ItemMouthsUi* ItemMouthsUi::Build(engine::Transform& parent) {
    return BuildItem<ItemMouthsUi>(parent, "ItemMouths");
}

void ItemMouthsUi::Initialized(int32_t id) {
    skin = id;
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        if (engine::Image* image = m_image.get()) catalog->GetAvatarMouths(image, id);
    FitPart();
}
