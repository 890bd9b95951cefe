#pragma once
// A bot that plays the player's snake through a person's inputs: a finger on the on-screen joystick
// and the sprint key. It reads the field (snake positions, food, walls) to decide, and never writes
// game state. Installed by the runner for --autoplay; its own random stream keeps the game's
// randomness untouched, so the same seed gives the same game.
#include <cstdint>

#include <glm/vec2.hpp>

class AutoplayBot {
public:
    // Adds the bot to the input phase; call after the runner's input backend and before the UI system.
    static void Install(uint32_t seed);
    static void Uninstall();
    static bool installed();

    // One decision (frame phase: input); public so tests can drive it.
    static void Step();

    // The direction the bot steered last (diagnostics).
    static glm::vec2 lastDirection();
};
