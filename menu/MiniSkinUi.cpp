/*
 * Builds, dresses and animates a snake made of UI images. Awake picks the hub events, Start
 * creates the body and puts on the current skin, and one frame later m_play releases both the
 * arrow's tween and the per-frame chain. From then on the tween moves only the arrow; Update
 * passes that motion to the head and down the body, one part chasing the next. Dressing is
 * separate from motion: UpdateSnake and UpdateColorSnake spread a list of bones over the parts and
 * finish with the fade when the preview shows unlock progress.
 */
#include "menu/MiniSkinUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

constexpr float kFadedAlpha = 0.2f;
// A body sprite is 128 pixels; the head's disc 140.
constexpr float kPieceSize = 128.0f * HeadSkinUi::kUnitsPerPixel;
constexpr float kHeadSize = 144.0f * HeadSkinUi::kUnitsPerPixel;

// An empty sprite name gives a plain white square instead of a picture, a placeholder for layers
// that a skin may fill later.
engine::Image* Layer(engine::Transform* head, const std::string& name, const std::string& sprite,
                     float size) {
    engine::RectTransform* rect = Widgets::Rect(head, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    return sprite.empty() ? Widgets::Flat(rect, engine::Color::White()) : Widgets::SpriteImage(rect, sprite);
}

PieceSkinUi* MakePiece(engine::Transform& parent) {
    engine::RectTransform* rect =
        Widgets::Rect(&parent, "Piece", {0.5f, 0.5f}, {0.0f, 0.0f}, {kPieceSize, kPieceSize});
    auto* piece = rect->gameObject()->AddComponent<PieceSkinUi>();
    piece->m_piece = Widgets::SpriteImage(rect, "body_plain");
    return piece;
}

}  // namespace

MiniSkinUi* MiniSkinUi::Build(engine::RectTransform& parent, glm::vec2 position, float scale, bool inactive) {
    engine::RectTransform* root =
        Widgets::Rect(parent.transform(), "MiniSkin", {0.5f, 0.5f}, position, {300.0f, 420.0f});
    root->transform()->SetLocalScale({scale, scale, 1.0f});
    // Switched off before any component is added, so Awake waits for activation and still sees an
    // isSkinInProgressUnlock set after Build returns.
    if (inactive) root->gameObject()->SetActive(false);

    // The sway runs from the base to kSwayX: the base sits half a swing right so the snake sways
    // about the preview's middle.
    const glm::vec2 headAt{-kSwayX * 0.5f, -150.0f};
    engine::RectTransform* arrow = Widgets::Rect(root->transform(), "Arrow", {0.5f, 0.5f}, headAt, {10, 10});
    engine::RectTransform* headRect =
        Widgets::Rect(root->transform(), "Head", {0.5f, 0.5f}, headAt, {kHeadSize, kHeadSize});
    auto* head = headRect->gameObject()->AddComponent<HeadSkinUi>();
    engine::Transform* h = headRect->transform();
    head->m_ears[0] = Layer(h, "EarLeft", "", kHeadSize * 0.5f);
    head->m_ears[1] = Layer(h, "EarRight", "", kHeadSize * 0.5f);
    head->m_head = Layer(h, "Face", "body_plain", kHeadSize);
    head->m_eye = Layer(h, "Eye", "eyes_round", kHeadSize * 0.7f);
    head->m_mouth = Layer(h, "Mouth", "mouth_smile", kHeadSize * 0.3f);
    head->m_hair = Layer(h, "Hair", "", kHeadSize);
    head->m_other = Layer(h, "Other", "", kHeadSize);
    // These four layers have no picture yet and would show as white squares over the face.
    for (engine::Image* hidden :
         {head->m_ears[0].get(), head->m_ears[1].get(), head->m_hair.get(), head->m_other.get()})
        hidden->gameObject()->SetActive(false);

    auto* mini = root->gameObject()->AddComponent<MiniSkinUi>();
    mini->m_headUi = head;
    mini->m_objectArrow = arrow;
    mini->m_piece = &MakePiece;
    return mini;
}

engine::RectTransform* MiniSkinUi::part(int index) const {
    if (index < 0 || index >= partCount()) return nullptr;
    return m_pieceParams[static_cast<size_t>(index)].get();
}

// Index 0 gives nullptr although the slot exists, because the head is not a PieceSkinUi.
PieceSkinUi* MiniSkinUi::piece(int index) const {
    if (index < 1 || index >= static_cast<int>(m_pieces.size())) return nullptr;
    return m_pieces[static_cast<size_t>(index)].get();
}

void MiniSkinUi::Awake() {
    m_play = false;
    m_clearColor = false;
    m_config = MainModel::currentSkin;
    m_pieceParams.clear();
    // A progress preview hears only the percentage, so face and colour choices made elsewhere do
    // not change it; an ordinary preview hears only those choices. The flag is read just this
    // once, and changing it later does not move the subscriptions.
    if (isSkinInProgressUnlock) {
        m_subscriptions += MainController::onTransparentPieceForProgressEvent.Add(
            this, &MiniSkinUi::OnTransparentPieceForProgress);
    } else {
        m_subscriptions += MainController::onUpdateFaceEvent.Add(this, &MiniSkinUi::OnUpdateFaces);
        m_subscriptions += MainController::onUpdateColorEvent.Add(this, &MiniSkinUi::OnUpdateColor);
        m_subscriptions +=
            MainController::updateClearColorEvent.Add(this, &MiniSkinUi::OnClearColorCustomize);
    }
}

void MiniSkinUi::Start() {
    HeadSkinUi* head = m_headUi.get();
    if (!head) {
        engine::Log::Warning("MiniSkinUi: no head, the preview stays empty");
        return;
    }
    auto* headRect = head->GetComponent<engine::RectTransform>();
    m_baseLocal = headRect->anchoredPosition();
    m_pieceParams.push_back(headRect);
    m_pieces.emplace_back();
    // Creation ends early when the factory is unset or returns nullptr, leaving a shorter snake;
    // the other methods therefore loop to partCount() instead of the constant.
    for (int i = 1; i < MAX_PIECE_SNAKE_SKIN && m_piece; ++i) {
        PieceSkinUi* piece = m_piece(*transform());
        if (!piece) break;
        auto* rect = piece->GetComponent<engine::RectTransform>();
        rect->transform()->SetAsFirstSibling();
        // The height is fixed here, since MovePiece changes x alone. With the head at y -150,
        // piece 1 stands at -135 and piece 19 at 135.
        rect->transform()->SetLocalPositionAndRotation(
            {m_baseLocal.x, m_baseLocal.y + i * PIECE_DISTANCE_OFFSET, 0.0f}, glm::quat(1, 0, 0, 0));
        m_pieceParams.push_back(rect);
        m_pieces.push_back(piece);
    }
    const std::pair<int32_t, int32_t> face = MainModel::currentFace;
    // An UpdateSnake call made after Awake but before the parts existed dressed nothing, yet it
    // stored its skin in m_config, so that choice is honoured here.
    UpdateSnake(m_config, face.first, face.second);
    StartRoutine(StartPlaying());
}

engine::Routine MiniSkinUi::StartPlaying() {
    co_await engine::Wait::NextFrame();
    m_play = true;
}

void MiniSkinUi::OnEnable() {
    StartRoutine(Sway());
}

engine::Routine MiniSkinUi::Sway() {
    MiniSkinUi* self = this;
    // On the first activation OnEnable comes before Start, when m_baseLocal is not yet known. On
    // later activations m_play is already true and the wait ends at once.
    co_await engine::Wait::Until([self] { return self->m_play; });
    engine::RectTransform* arrow = m_objectArrow.get();
    if (!arrow) co_return;
    // The yoyo swings between the arrow's starting x and kSwayX, so a preview enabled again must
    // start from the base; from wherever the last tween stopped, the swing would be narrower.
    arrow->transform()->SetLocalPosition({m_baseLocal.x, m_baseLocal.y, 0.0f});
    m_tweener = engine::Tweens::LocalMoveX(arrow->transform(), kSwayX, kSwaySeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void MiniSkinUi::OnDisable() {
    // The tween loops forever and each OnEnable starts another, so without this two of them would
    // pull at the same arrow.
    m_tweener.Kill();
}

void MiniSkinUi::Update() {
    if (!m_play || m_pieceParams.empty()) return;
    engine::RectTransform* arrow = m_objectArrow.get();
    engine::RectTransform* head = part(0);
    if (arrow && head) MovePiece(*head->transform(), *arrow->transform());
    // Runs from the neck to the tail, so each piece chases a neighbour that has already moved this
    // frame. Reversing the order would add a frame of lag per piece.
    for (int i = 1; i < partCount(); ++i) {
        engine::RectTransform* current = part(i);
        engine::RectTransform* previous = part(i - 1);
        if (current && previous) MovePiece(*current->transform(), *previous->transform());
    }
}

void MiniSkinUi::MovePiece(engine::Transform& piece, const engine::Transform& reference) {
    const float dt = engine::Time::deltaTime;
    // The share of the gap closed in one frame grows from 0.3 at zero time to 0.95 at one second
    // or more. At 0.02 s it is 0.313, so a piece 10 units away moves about 3.1. Even with
    // deltaTime at zero the chain keeps closing up.
    MOVlerpTime = dt < 0.0f ? 0.3f : 0.3f + 0.65f * std::min(dt, 1.0f);
    const float factor = std::clamp(MOVlerpTime, 0.0f, 1.0f);
    // The sideways part of the reference's forward axis shifts the target by up to 15 units. It is
    // zero for an unrotated reference, and the target is then simply the reference's x.
    const float forwardX = reference.TransformDirection({0.0f, 0.0f, 1.0f}).x;
    const float targetX = reference.localPosition().x - 15.0f * forwardX;
    glm::vec3 p = piece.localPosition();
    p.x += (targetX - p.x) * factor;
    piece.SetLocalPosition(p);
}

void MiniSkinUi::UpdateSnake(int32_t skin, int32_t eye, int32_t mouth) {
    m_config = skin;
    // Skin 0 with a colour mix takes its look from the mix, not from a catalogue record; eye and
    // mouth are not applied on this path. While m_clearColor is set, skin 0 is dressed from its
    // record like any other.
    if (skin == 0 && MainModel::IsUsedCustomizeSkin() && !m_clearColor) {
        UpdateColorSnake(MainModel::customizeSkin);
        return;
    }
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const SkinDataObject* record = catalog ? catalog->GetSkin(skin) : nullptr;
    // The check for empty bones also protects the modulo below from dividing by zero. On failure
    // the parts keep their previous look, although m_config already holds the new skin.
    if (!record || record->bones.empty()) {
        engine::Log::Warning("MiniSkinUi: no skin record with bones for skin " + std::to_string(skin));
        return;
    }
    const size_t bones = record->bones.size();
    for (int k = 0; k < partCount(); ++k) {
        // Bones repeat along the body: with three bones, parts 0, 3 and 6 wear the first one.
        const Bone& bone = record->bones[static_cast<size_t>(k) % bones];
        if (k == 0) {
            HeadSkinUi* head = m_headUi.get();
            if (!head) continue;
            // A skin with its own face replaces the whole head and ignores eye and mouth;
            // otherwise the head is coloured from the first bone and given the chosen face.
            if (record->HasFace()) {
                head->SetFace(record->head, engine::Color::White());
            } else {
                head->SetSprite(bone.sprite, bone.color);
                head->SetSpriteFace(eye, mouth);
            }
        } else if (PieceSkinUi* body = piece(k)) {
            body->SetSprite(bone.sprite, bone.color);
        }
    }
    // Fading comes last because it edits only the alpha of colours already set; dressing a piece
    // afterwards could overwrite it.
    if (isSkinInProgressUnlock) TransparentPiece(m_percentTransparent);
}

void MiniSkinUi::UpdateColorSnake(const std::vector<int32_t>& colors) {
    if (colors.empty()) return;
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) return;
    std::vector<Bone> bones;
    bones.reserve(colors.size());
    // Ids are resolved once up front, so the loop below only has to repeat the list: two colours
    // alternate, with the first on the head.
    for (int32_t id : colors) {
        const CustomizeColorTriple triple = catalog->GetCustomizeColor(id);
        bones.push_back(Bone{triple.sprite, triple.color});
    }
    for (int k = 0; k < partCount(); ++k) {
        const Bone& bone = bones[static_cast<size_t>(k) % bones.size()];
        if (k == 0) {
            if (HeadSkinUi* head = m_headUi.get()) head->SetSprite(bone.sprite, bone.color);
        } else if (PieceSkinUi* body = piece(k)) {
            body->SetSprite(bone.sprite, bone.color);
        }
    }
    if (isSkinInProgressUnlock) TransparentPiece(m_percentTransparent);
}

void MiniSkinUi::TransparentPiece(int32_t percent) {
    if (percent == 100) return;
    // At 50 percent ten pieces fade, 19 down to 10. At 99 percent 19.8 rounds to 20 and is clamped
    // to 19, so the head is never faded. Negative values fade nothing.
    const int faded =
        std::clamp(static_cast<int>(std::nearbyint(percent * 20.0 / 100.0)), 0, MAX_PIECE_SNAKE_SKIN - 1);
    for (int n = 0; n < faded; ++n) {
        PieceSkinUi* body = piece(MAX_PIECE_SNAKE_SKIN - 1 - n);
        engine::Image* image = body ? body->m_piece.get() : nullptr;
        // Alpha is only ever lowered here; a smaller percentage does not restore pieces faded by
        // an earlier call until they are dressed again.
        if (image) image->color.a = kFadedAlpha;
    }
}

void MiniSkinUi::OnUpdateFaces(int32_t eye, int32_t mouth) {
    if (HeadSkinUi* head = m_headUi.get()) head->SetSpriteFace(eye, mouth);
}

void MiniSkinUi::OnUpdateColor(std::any data) {
    const auto* colors = std::any_cast<std::vector<int32_t>>(&data);
    // The pointer form of any_cast gives nullptr for a payload of another type instead of
    // throwing, so such data also leads back to skin 0.
    if (!colors || colors->empty() || std::find(colors->begin(), colors->end(), -1) != colors->end()) {
        MainController::UpdateSkin(0);
        return;
    }
    UpdateColorSnake(*colors);
}

void MiniSkinUi::OnClearColorCustomize(bool clear) {
    // Nothing is redrawn here; the flag counts at the next UpdateSnake for skin 0.
    m_clearColor = clear;
}

void MiniSkinUi::OnTransparentPieceForProgress(int32_t percent) {
    // Only stored: the fade shows at the next dressing, which for a percentage received before
    // Start is the one Start makes.
    m_percentTransparent = percent;
}
