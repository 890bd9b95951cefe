/*
 * Dresses the preview head in one of two ways: SetFace takes all layers from a skin's head, while
 * SetSprite and SetSpriteFace together make a plain head with catalog eyes and mouth. They share
 * Place, which sets a layer's sprite, pivot and size and shows or hides it.
 */
#include "menu/HeadSkinUi.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "profile/AssetGameManager.h"
#include "profile/AssetRecords.h"

void HeadSkinUi::Place(engine::Image* image, const engine::Sprite& sprite) {
    if (!image) return;
    if (!engine::HasSprite(sprite)) {
        image->gameObject()->SetActive(false);
        return;
    }
    image->sprite = sprite;
    image->type = engine::Image::Type::Simple;
    // A 100 by 50 pixel sprite becomes 40 by 20 units. A sprite with no size keeps the rect's
    // former pivot and size.
    if (engine::RectTransform* rect = image->rectTransform(); rect && sprite.width > 0 && sprite.height > 0) {
        rect->pivot = sprite.pivot;
        rect->sizeDelta = {sprite.width * kUnitsPerPixel, sprite.height * kUnitsPerPixel};
    }
    image->gameObject()->SetActive(true);
}

void HeadSkinUi::SetSpriteFace(int32_t eye, int32_t mouth) {
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny()) {
        if (engine::Image* image = m_eye.get()) {
            catalog->GetAvatarEyes(image, eye);
            // The catalog call works on the image, so the sprite is read back from it and placed
            // to get its own pivot and size.
            Place(image, image->sprite);
        }
        if (engine::Image* image = m_mouth.get()) {
            catalog->GetAvatarMouths(image, mouth);
            Place(image, image->sprite);
        }
    }
    // These layers may be left over from an earlier SetFace.
    for (const auto& ear : m_ears)
        if (engine::Image* image = ear.get()) image->gameObject()->SetActive(false);
    if (engine::Image* hair = m_hair.get()) hair->gameObject()->SetActive(false);
    if (engine::Image* other = m_other.get()) other->gameObject()->SetActive(false);
}

void HeadSkinUi::SetSprite(const engine::Sprite& sprite, engine::Color color) {
    engine::Image* head = m_head.get();
    if (!head) return;
    // An empty sprite keeps the current head picture and changes only the tint; Place would have
    // hidden the head.
    if (engine::HasSprite(sprite)) Place(head, sprite);
    head->color = color;
}

void HeadSkinUi::SetFace(const Head& head, engine::Color color) {
    Place(m_head.get(), head.spriteFace);
    Place(m_eye.get(), head.eye);
    Place(m_mouth.get(), head.mouth);
    for (size_t j = 0; j < m_ears.size(); ++j) {
        engine::Image* ear = m_ears[j].get();
        if (!ear) continue;
        // Hidden first, so a slot for which the head has no ear does not keep the previous skin's.
        ear->gameObject()->SetActive(false);
        if (head.ears.size() > j) {
            Place(ear, head.ears[j]);
            ear->color = color;
        }
    }
    Place(m_hair.get(), head.hair);
    Place(m_other.get(), head.other);
    // The ears were tinted in their loop, and m_other is left out to keep its own colour.
    for (engine::Image* image : {m_head.get(), m_eye.get(), m_mouth.get(), m_hair.get()})
        if (image) image->color = color;
}
