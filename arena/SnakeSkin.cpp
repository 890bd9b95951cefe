// The look of a snake: choosing its skin record and putting it on the head and the pieces.
//
// Records come from the content catalog and are shared by every snake wearing them; a snake holds
// its record through a handle that keeps the catalog's data alive. The player's own colour mix is a
// copy of the base record with its own bones, so no catalog record is ever written. Every colour step
// checks for a record (and for bones) first: without them the template's pictures and colours stay.
#include <memory>
#include <string>

#include "arena/Piece.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/AssetGameManager.h"
#include "profile/AssetRecords.h"
#include "profile/MainModel.h"

namespace {

// A handle on a catalog record that keeps the catalog's data alive while a snake wears it.
std::shared_ptr<const SkinDataObject> Worn(const AssetGameManager& catalog, const SkinDataObject* record) {
    if (!record) return nullptr;
    return std::shared_ptr<const SkinDataObject>(catalog.dataObjects, record);
}

// A bone without a picture keeps the slot's own picture and gives only its colour.
void WearBone(engine::SpriteRenderer& slot, const Bone& bone) {
    if (engine::HasSprite(bone.sprite)) slot.sprite = bone.sprite;
    slot.color = bone.color;
}

// Shows or hides a face part: its own object, or just the renderer when it sits on the head itself.
void ShowSlot(engine::SpriteRenderer& slot, const engine::GameObject* headObject, bool show) {
    if (slot.gameObject() == headObject)
        slot.SetEnabled(show);
    else
        slot.gameObject()->SetActive(show);
}

}  // namespace

// ---------------------------------------------------------------- Snake

void Snake::ChooseSkin() {
    SnakeHead* head = snakeHead.get();
    if (isMainScene || (head && head->IsPlayer)) {
        GetSkinForPlayer();
        if (head) head->SetFaceSnake();
        return;
    }
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) {
        skinTemplate = nullptr;
        return;
    }
    skinTemplate = Worn(*catalog, catalog->GetRandomATemplate(MainModel::currentSkin));
    // A skin with a head of its own brings its eyes, mouth, ears and the rest: without them its face
    // picture would show on a bare head.
    if (head && skinTemplate && skinTemplate->IsHead()) head->SetFaceSnake();
}

void Snake::GetSkinForPlayer() {
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) {
        skinTemplate = nullptr;
        return;
    }
    const int32_t current = MainModel::currentSkin;
    const SkinDataObject* record = catalog->GetSkin(current);
    if (current > 0) {
        if (!record)
            engine::Log::Warning("Snake: no skin " + std::to_string(current) +
                                 " in the catalog; the template's look stays");
        skinTemplate = Worn(*catalog, record);
        return;
    }
    // The player's own mix: a copy of the base record, never the shared record itself.
    if (!record) record = catalog->GetSkin(0);
    auto mix = record ? std::make_shared<SkinDataObject>(*record) : std::make_shared<SkinDataObject>();
    mix->skin = current;
    mix->bones.clear();
    for (const int32_t colourId : MainModel::customizeSkin) {
        const CustomizeColorTriple colour = catalog->GetCustomizeColor(colourId);
        if (!colour.found) {
            if (colourId != -1)
                engine::Log::Warning("Snake: no customisation colour " + std::to_string(colourId) +
                                     "; skipped");
            continue;
        }
        mix->bones.push_back(Bone{colour.sprite, colour.color});
    }
    skinTemplate = std::move(mix);
}

void Snake::UpdateSkin() {
    if (SnakeHead* head = snakeHead.get()) {
        head->SetFaceSnake();
        head->SetColorBasedOnTemplate();
    }
    for (const auto& part : snakePieces)
        if (auto* piece = dynamic_cast<Piece*>(part.get())) piece->SetColorBasedOnTemplate();
}

const Bone* Snake::BoneFor(int pieceIndex) const {
    const SkinDataObject* record = skinTemplate.get();
    if (!record || record->bones.empty()) return nullptr;
    const int count = static_cast<int>(record->bones.size());
    const int index = ((pieceIndex % count) + count) % count;
    return &record->bones[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- SnakeHead

void SnakeHead::SetFaceSnake() {
    const Snake* snake = snakeParameters.get();
    const SkinDataObject* record = snake ? snake->skinTemplate.get() : nullptr;
    if (!record) return;
    const engine::GameObject* self = gameObject();

    if (record->IsHead()) {
        const Head& look = record->head;
        if (engine::SpriteRenderer* slot = eyes.get()) slot->sprite = look.eye;
        if (engine::SpriteRenderer* slot = mouth.get()) slot->sprite = look.mouth;
        for (size_t j = 0; j < ears.size(); ++j) {
            engine::SpriteRenderer* ear = ears[j].get();
            if (!ear) continue;
            ShowSlot(*ear, self, false);
            if (j < look.ears.size()) {
                ShowSlot(*ear, self, true);
                ear->sprite = look.ears[j];
            }
        }
        for (auto [slot, sprite] :
             {std::pair{hair.get(), &look.hair}, std::pair{objectOther.get(), &look.other}}) {
            if (!slot) continue;
            const bool has = engine::HasSprite(*sprite);
            ShowSlot(*slot, self, has);
            if (has) slot->sprite = *sprite;
        }
        return;
    }

    // The player's chosen face has no ears, hair or decoration: a look changed from a skin with its
    // own head must not keep them.
    for (const auto& ear : ears)
        if (engine::SpriteRenderer* slot = ear.get()) ShowSlot(*slot, self, false);
    for (engine::SpriteRenderer* slot : {hair.get(), objectOther.get()})
        if (slot) ShowSlot(*slot, self, false);
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) return;
    if (engine::SpriteRenderer* slot = eyes.get()) catalog->GetAvatarEyes(slot, MainModel::currentFace.first);
    if (engine::SpriteRenderer* slot = mouth.get())
        catalog->GetAvatarMouths(slot, MainModel::currentFace.second);
}

void SnakeHead::SetColorBasedOnTemplate() {
    const Snake* snake = snakeParameters.get();
    const SkinDataObject* record = snake ? snake->skinTemplate.get() : nullptr;
    engine::SpriteRenderer* slot = spriteRenderer.get();
    if (!record || !slot) return;
    // A head of its own without a face picture (hair only) would leave the head blank: it takes the
    // first bone like a plain skin.
    if (record->IsHead() && engine::HasSprite(record->head.spriteFace)) {
        slot->sprite = record->head.spriteFace;
        slot->color = engine::Color::White();
        return;
    }
    if (const Bone* bone = snake->BoneFor(0)) WearBone(*slot, *bone);
}

// ---------------------------------------------------------------- Piece

void Piece::SetColorBasedOnTemplate() {
    const Snake* snake = snakeParameters.get();
    const Bone* bone = snake ? snake->BoneFor(m_pieceIndex) : nullptr;
    if (!bone) return;
    if (engine::SpriteRenderer* slot = spriteRenderer.get()) WearBone(*slot, *bone);
}
