#pragma once
// The preview snake of the store (and of the skin-unlock progress popup): a head and 19 body pieces in
// UI images, standing in a column (each piece 15 units above the one before, drawn behind it) and
// swaying sideways in a chain behind an arrow that the preview tweens left and right.
//
// Life: the pieces are made on the first frame, and the chain follows one frame later (m_play).
// What it wears comes from UpdateSnake (the store calls it two frames after a skin change, so the
// pieces exist by then) and, while the store is open, straight from the face and colour events.
// Set isSkinInProgressUnlock before the creation hook runs (build the preview inactive): it decides
// which hub events the preview listens to.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "menu/HeadSkinUi.h"
#include "menu/PieceSkinUi.h"

class MiniSkinUi : public engine::Component {
public:
    static constexpr int MAX_PIECE_SNAKE_SKIN = 20;  // the head and 19 pieces
    static constexpr float PIECE_DISTANCE_OFFSET = 15.0f;
    static constexpr float kSwayX = -75.0f;  // where the arrow swings to, local units
    static constexpr float kSwaySeconds = 0.75f;

    engine::Ref<HeadSkinUi> m_headUi;
    // Makes one body piece under the given parent (the preview's template of a piece).
    std::function<PieceSkinUi*(engine::Transform&)> m_piece;
    engine::Ref<engine::RectTransform> m_objectArrow;
    bool isSkinInProgressUnlock = false;

    // A preview under `parent` at `position`, `scale` times the art's size; built inactive when
    // `inactive` (set the flags, then activate it).
    static MiniSkinUi* Build(engine::RectTransform& parent, glm::vec2 position, float scale,
                             bool inactive = false);

    // Dresses the preview in skin `skin` (the owned colour mix for 0 unless m_clearColor) with the face
    // (eye, mouth) on heads that have none of their own.
    void UpdateSnake(int32_t skin, int32_t eye, int32_t mouth);
    // One bone per colour id, repeated along the body; the head takes the first colour and keeps its face.
    void UpdateColorSnake(const std::vector<int32_t>& colors);
    // The last round(percent x 20 / 100) parts from the tail keep their colour at alpha 0.2; 100 changes
    // nothing.
    void TransparentPiece(int32_t percent);

    void OnUpdateFaces(int32_t eye, int32_t mouth);
    // `data` is the chosen colour list (std::vector<int32_t>); an empty one or one holding -1 asks the
    // store to show skin 0 again.
    void OnUpdateColor(std::any data);
    void OnClearColorCustomize(bool clear);
    void OnTransparentPieceForProgress(int32_t percent);

    // Read-outs (tests, the popups around the preview).
    int32_t config() const { return m_config; }
    bool playing() const { return m_play; }
    bool clearColor() const { return m_clearColor; }
    // Part 0 is the head; empty before the first frame.
    int partCount() const { return static_cast<int>(m_pieceParams.size()); }
    engine::RectTransform* part(int index) const;
    // The body piece behind part `index` (1 to 19), or nullptr.
    PieceSkinUi* piece(int index) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine StartPlaying();
    engine::Routine Sway();
    void MovePiece(engine::Transform& part, const engine::Transform& reference);

    int32_t m_percentTransparent = 100;
    bool m_clearColor = false;
    std::vector<engine::Ref<engine::RectTransform>> m_pieceParams;
    std::vector<engine::Ref<PieceSkinUi>> m_pieces;  // parallel to m_pieceParams; [0] stays empty
    engine::TweenHandle m_tweener;
    glm::vec2 m_baseLocal{0.0f};
    int32_t m_config = 0;
    bool m_play = false;
    float MOVlerpTime = 0.5f;
    engine::Subscriptions m_subscriptions;
};
