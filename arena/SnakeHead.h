#pragma once
// The head of a snake: moves forward at the snake's speed and turns toward the wanted heading, the
// direction arrow's rotation for the player and the AI's direction for the others (back toward the
// field's centre once it is outside 0.98 of the spawn radius without a contact to follow).
#include <vector>

#include "arena/SnakeBase.h"
#include "engine/core/Ref.h"

class AI;
namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class SnakeHead : public SnakeBase {
public:
    bool IsPlayer = false;  // set in the template of the player's snake
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<engine::SpriteRenderer> eyes;
    engine::Ref<engine::SpriteRenderer> mouth;
    engine::Ref<engine::SpriteRenderer> hair;
    engine::Ref<engine::SpriteRenderer> objectOther;
    std::vector<engine::Ref<engine::SpriteRenderer>> ears;
    engine::Ref<AI> aimodule;
    engine::Ref<AI> aiCollectModule;

    // Caches the transform, the free-steering radius (0.98 R)^2 and the AI in use; the player's head
    // takes its placement from its transform.
    void Awake() override;
    // Applies the skin's colours three frames later, once the snake has chosen its skin.
    void Start() override;
    void DoUpdate(bool updateScale, float deltaTime) override;
    // "snake-immport" while the snake's isRevival is set, else "snake-head".
    void UpdateImmport() override;

    // Local position zero, placement taken from the transform, scale = the snake's referenceScale.
    void ResetPosition();
    // skins (SnakeSkin.cpp). Eyes and mouth (and ears, hair, decoration) from a record with a head
    // of its own, else the player's chosen face. Nothing without a skin record.
    void SetFaceSnake();
    // A record with its own head: its face picture in white; else picture and colour of the first
    // bone. Without a record (or bones) the template's look stays.
    void SetColorBasedOnTemplate();
    // Sprites and glow on, head alpha 1, glow white with alpha 0, face parts white, tag "Head".
    void RefreshPiece();
    // Back as the player's head: IsPlayer, the live look and ResetPosition.
    void RefreshPlayer();
    void SetActiveSprite(bool active);

    // death and respawn. The head's trigger decides deaths: another snake's body piece kills it
    // unless the shield is up; another snake's head or a wall kills it whatever the shield. Only a
    // collider whose object carries a SnakeHead counts as a head (eating areas are tagged "Head" too).
    // Its own snake's parts never count. Nothing happens while its snake is dying.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Runs the death of its snake.
    void Die();
    // The dying look: head picture, glow and face parts at alpha 0 (face parts in the head's colour).
    void SetColorSprite();
    // Re-tagged "Untagged": other heads and the AI no longer take it for a head.
    void SetTag();

    AI* AIModule() const { return m_aiModule.get(); }
    float steeringRadiusSquared() const { return m_distance; }

private:
    engine::Routine ApplyColorsLater();

    engine::Ref<AI> m_aiModule;
    float m_distance = 0.0f;
};
