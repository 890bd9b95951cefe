#pragma once
// Default templates of a snake and its parts, with every component wired the way the scene set-up
// expects. Scenes may register their own under the same names (after or instead of these) to change
// sprites, sizes or defaults; the snake templates build their parts through the registered part
// templates, so a replaced part template is picked up.
//
// Layout of a snake (root "Snake" or "SnakePlayer"):
//   root      Snake, kinematic Rigidbody2D (all parts are one body: a snake never touches itself)
//     Head    SnakeHead, circle trigger, sprites (glow, eyes, mouth, hair, decoration, ears), marker
//       EatArea   box trigger tagged "Head" (food takes it as the head)
//       Magnet    circle trigger tagged "Magnet", hidden until the Magnet booster
//       Shield    sprite, hidden until the snake is protected
//       SuperStar wide circle trigger tagged "Magnet" with its ring, hidden until the super-star burst
//       Sensor    the AI and its circle trigger (hidden on the player's snake at its first frame)
//       Alphabet  holder of the carried letter icons
//     Arrow     SnakeArrow (shown on the player's snake only)
//     SpawnEffect   hidden until a respawn
// Pieces ("SnakePiece") are made on demand by the snakes and pooled by the population.
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

class SnakeTemplates {
public:
    static constexpr const char* SNAKE = "Snake";               // an AI snake
    static constexpr const char* SNAKE_PLAYER = "SnakePlayer";  // the player's snake
    static constexpr const char* HEAD = "SnakeHead";
    static constexpr const char* PIECE = "SnakePiece";
    static constexpr const char* ARROW = "SnakeArrow";
    static constexpr const char* EAT_AREA = "SnakeEatArea";
    static constexpr const char* MAGNET = "SnakeMagnet";
    static constexpr const char* SHIELD = "SnakeShield";
    static constexpr const char* SPAWN_EFFECT = "SnakeSpawnEffect";
    static constexpr const char* SUPER_STAR = "SnakeSuperStar";
    static constexpr const char* SENSOR = "SnakeSensor";

    // Local x of the forward marker on every part: the head's step per unit of speed and the spacing
    // of the pieces at scale 1.
    static constexpr float MARKER_LENGTH = 1.0f;
    static constexpr float HEAD_TRIGGER_RADIUS = 0.8f;  // the head picture is 2 units across
    static constexpr glm::vec2 PIECE_TRIGGER_SIZE{1.6f, 1.6f};
    static constexpr float MAGNET_RADIUS = 6.0f;
    static constexpr float SENSOR_RADIUS = 8.0f;
    static constexpr float SUPER_STAR_RADIUS = 20.0f;  // the burst pulls food from most of the view
    static constexpr const char* SUPER_STAR_SPRITE = "radial_ring";
    static constexpr float SHIELD_SCALE = 2.5f;
    static constexpr const char* SHIELD_SPRITE = "shield_bubble";  // the generated art's bubble
    static constexpr float ARROW_OFFSET = 2.5f;  // the arrow's picture sits this far ahead of the head

    // Registers every template above (replacing templates of the same names).
    static void RegisterDefaults();

    // The builders behind the templates, for scenes that compose their own.
    static void BuildSnake(engine::GameObject& root, bool player);
    static void BuildHead(engine::GameObject& head);
    static void BuildPiece(engine::GameObject& piece);
    static void BuildArrow(engine::GameObject& arrow);
    static void BuildEatArea(engine::GameObject& area);
    static void BuildMagnet(engine::GameObject& magnet);
    static void BuildShield(engine::GameObject& shield);
    static void BuildSpawnEffect(engine::GameObject& effect);
    static void BuildSuperStar(engine::GameObject& sector);
    static void BuildSensor(engine::GameObject& sensor);
};
