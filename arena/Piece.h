#pragma once
// A body piece: chases the point one marker length (times the snake's referenceScale) behind the part
// in front of it, turning to face that part. Pieces are pooled by the population and shared by all
// snakes.
//
// Triggers: only every fourth piece and the tail have an enabled trigger. Adding a part re-evaluates
// the chain from the new tail up to the head; removing one does not (the old tail-before-last keeps
// its trigger off until the next part is added).
#include "arena/SnakeBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class Piece : public SnakeBase {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> glow;

    // Caches the transform; a new piece starts at scale 1.
    void Awake() override;
    // A new piece takes its colours from the skin on its first frame.
    void Start() override;
    // Joins `owner` as entry `index` of its parts: parent = the snake's root, reference = entry
    // index - 1, placement copied from it, drawing order, trigger chain and contact layer set.
    void InitializePiece(int index, Snake* owner);
    // Sprites on, sprite alpha 1, glow white with alpha 0, tag "Snake", local position zero.
    void RefreshPiece();
    // skins (SnakeSkin.cpp). Picture and colour of bone m_pieceIndex mod (number of bones); without
    // a record or bones the template's look stays.
    void SetColorBasedOnTemplate();
    // died: the trigger is enabled exactly when active. Otherwise enabled when active and this is
    // every fourth piece or the tail, then the same for every piece in front of it.
    void ActiveCollider(bool active, bool died);
    // Picture at -index, glow at 1 - index: parts nearer the head are drawn on top.
    void SetOrderLayer(int index);
    void SetActiveSprite(bool active);
    // death and respawn. The dying look: picture and glow at alpha 0.
    void SetColorSprite();
    // Re-tagged "Untagged": heads and the AI no longer take it for a body.
    void SetTag();
    void DoUpdate(bool updateScale, float deltaTime) override;
    // "snake-immport" while the snake's isRevival is set, else "snake-body".
    void UpdateImmport() override;

    void SetCollider(engine::Collider2D* collider);
    engine::Collider2D* collider() const { return m_collider2D.get(); }
    bool isColliderActive() const;
    int pieceIndex() const { return m_pieceIndex; }
    SnakeBase* reference() const { return m_reference.get(); }
    float followBlend() const { return m_mOVlerpTime; }

private:
    friend class SnakeBody;  // the packed pass moves pieces by index
    bool IsTail() const;
    void SetTrigger(bool enabled);

    int m_pieceIndex = 0;
    engine::Ref<engine::Collider2D> m_collider2D;
    engine::Ref<SnakeBase> m_reference;
    float m_mOVlerpTime = 0.5f;
    float m_frameRateCorrection = 0.0f;
    bool m_firstFrame = false;
};
