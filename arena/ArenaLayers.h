#pragma once
// The play field's contact layers and which of them touch. The scene builder calls Setup once before
// it builds the field; the arena classes put their objects on these layers by name (heads and pieces
// themselves, the snake its eating and sensor triggers, the food field its food, walls and pickups).
//
// Every pair of arena layers is written down in Rules() with the reason it touches or not: only the
// contacts the game reacts to are made, so a snake body never walks the food and a sensor never
// meets a head. "Default" keeps the engine's rule (touches everything); nothing of the field sits on it.
#include <string_view>
#include <vector>

class ArenaLayers {
public:
    // Layer indices (the engine's user layers start at 8).
    static constexpr int HEAD = 8;
    static constexpr int BODY = 9;
    static constexpr int IMMPORT = 10;
    static constexpr int EAT = 11;
    static constexpr int SENSOR = 12;
    static constexpr int FOOD = 13;
    static constexpr int WALL = 14;
    static constexpr int PICKUP = 15;
    static constexpr int LETTER = 16;
    // The Collection mode's field letters (their manager puts them here).
    static constexpr const char* LAYER_LETTER = "letter";

    struct Rule {
        const char* a;    // layer name
        const char* b;    // layer name (may equal a)
        bool touch;       // whether the pair makes contacts
        const char* why;  // the reason, one line
    };

    // Names the nine arena layers and writes the contact matrix for every pair of them. Calling it
    // again writes the same state.
    static void Setup();
    // The matrix as a table: every unordered pair of arena layers exactly once.
    static const std::vector<Rule>& Rules();
    // The arena layer names, in index order.
    static const std::vector<const char*>& Names();
    // Whether the rule table says the two named layers touch; false for a name outside the arena.
    static bool Touch(std::string_view a, std::string_view b);
};
