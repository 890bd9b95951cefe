/*
 * Gives the nine arena layers their engine names and tells the physics engine which pairs of them
 * make contacts. Three things must stay in step: the index constants in the header, the order of
 * Names(), and the rows of Rules(). Setup first names the layers by position, then walks the rule
 * rows, turns both names into indices with IndexOf and writes one matrix entry per row. Touch
 * answers from the same rows without asking the engine, so it gives the table's answer even before
 * Setup has run.
 */
#include "arena/ArenaLayers.h"

#include <cstring>
#include <string>

#include "arena/AI.h"
#include "arena/Food.h"
#include "arena/FoodManager.h"
#include "arena/ObjectsManager.h"
#include "arena/Snake.h"
#include "arena/SnakeBase.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace {
// Short aliases keep the rule table readable. Each one points at its owning class's constant, so a
// layer renamed there changes here too, in both Names() and Rules().
const char* const kHead = SnakeBase::LAYER_HEAD;
const char* const kBody = SnakeBase::LAYER_BODY;
const char* const kImmport = SnakeBase::LAYER_IMMPORT;
const char* const kEat = Snake::LAYER_EAT;
const char* const kSensor = AI::LAYER_SENSOR;
const char* const kFood = Food::LAYER;
const char* const kWall = ObjectsManager::LAYER_WALL;
const char* const kPickup = FoodManager::LAYER_PICKUP;
const char* const kLetter = ArenaLayers::LAYER_LETTER;

// Turns a layer name into its engine index by its position in Names(): kWall is entry 6, so it
// gives 8 + 6 = 14, which is ArenaLayers::WALL. The text is compared, not the pointer, and the
// first match wins, so the nine names must differ. An unknown name gives -1.
int IndexOf(std::string_view name) {
    const auto& names = ArenaLayers::Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return ArenaLayers::HEAD + static_cast<int>(i);
    return -1;
}
}  // namespace

// The order is part of the contract: entry i becomes layer HEAD + i. A name inserted in the middle
// shifts all later layers away from their header constants, so add new ones at the end with the
// next index.
const std::vector<const char*>& ArenaLayers::Names() {
    static const std::vector<const char*> names{kHead, kBody, kImmport, kEat,   kSensor,
                                                kFood, kWall, kPickup,  kLetter};
    return names;
}

// Nine layers give 9 * 10 / 2 = 45 rows, counting each layer with itself. A row stands for both
// orders of its pair, so list a pair once; Touch would stop at the first of two rows while Setup
// would let the last one win. A tenth layer needs ten more rows.
const std::vector<ArenaLayers::Rule>& ArenaLayers::Rules() {
    // "Protected" is the immport layer: a snake just respawned or revived.
    static const std::vector<Rule> rules{
        {kHead, kHead, true, "two heads that meet: the first handler's snake dies"},
        {kHead, kBody, true, "a head running into another snake's body dies unless shielded"},
        {kHead, kImmport, false, "a protected snake neither kills nor dies by other snakes"},
        {kHead, kEat, false, "eating areas take food and pickups; meeting a head would look like a head hit"},
        {kHead, kSensor, false, "the AI flees bodies and walls, never heads"},
        {kHead, kFood, true, "a head is tagged \"Head\" and eats what it touches"},
        {kHead, kWall, true, "a head at a wall dies, shield or not"},
        {kHead, kPickup, true, "coins and chests are taken by heads only"},
        {kHead, kLetter, true, "letters are gathered by heads"},
        {kBody, kBody, false, "bodies never act on each other"},
        {kBody, kImmport, false, "a protected head passes through bodies"},
        {kBody, kEat, false, "eating areas ignore bodies"},
        {kBody, kSensor, true, "the AI flees other snakes' bodies"},
        {kBody, kFood, false, "bodies eat nothing (and 1500 food must not pair with every piece)"},
        {kBody, kWall, false, "only heads die at walls"},
        {kBody, kPickup, false, "bodies take nothing"},
        {kBody, kLetter, false, "bodies gather nothing"},
        {kImmport, kImmport, false, "two protected snakes pass through each other"},
        {kImmport, kEat, false, "eating areas ignore snakes"},
        {kImmport, kSensor, true, "a protected body is still a body the AI steers around"},
        {kImmport, kFood, true, "a protected head still eats"},
        {kImmport, kWall, true, "walls still kill a protected head"},
        {kImmport, kPickup, true, "a protected head still takes pickups"},
        {kImmport, kLetter, true, "a protected head still gathers letters"},
        {kEat, kEat, false, "eating areas ignore each other"},
        {kEat, kSensor, false, "sensors and eating areas ignore each other"},
        {kEat, kFood, true, "the eating area and the magnet eat food"},
        {kEat, kWall, false, "walls kill heads, not eating areas"},
        {kEat, kPickup, true, "the eating area counts as the head, the magnet pulls booster items"},
        {kEat, kLetter, true, "the eating area counts as the head for letters"},
        {kSensor, kSensor, false, "sensors ignore each other"},
        {kSensor, kFood, true, "the AI chases food"},
        {kSensor, kWall, true, "the AI flees walls"},
        {kSensor, kPickup, false, "the AI does not steer for pickups"},
        {kSensor, kLetter, true, "the Collection AI chases letters"},
        {kFood, kFood, false, "food lies still: nothing to tell"},
        {kFood, kWall, false, "food lies still: nothing to tell"},
        {kFood, kPickup, false, "field items lie still: nothing to tell"},
        {kFood, kLetter, false, "field items lie still: nothing to tell"},
        {kWall, kWall, false, "walls lie still"},
        {kWall, kPickup, false, "field items lie still: nothing to tell"},
        {kWall, kLetter, false, "letters fly over the field to their place; walls do not stop them"},
        {kPickup, kPickup, false, "field items lie still: nothing to tell"},
        {kPickup, kLetter, false, "field items lie still: nothing to tell"},
        {kLetter, kLetter, false, "letters ignore each other"},
    };
    return rules;
}

// Tries each row both ways round, so asking for wall and head finds the head and wall row. A pair
// with no row counts as not touching.
bool ArenaLayers::Touch(std::string_view a, std::string_view b) {
    for (const Rule& rule : Rules())
        if ((a == rule.a && b == rule.b) || (a == rule.b && b == rule.a)) return rule.touch;
    return false;
}

// Run this before objects look up their layers by name, as Food::Awake does.
void ArenaLayers::Setup() {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const int index = HEAD + static_cast<int>(i);
        const std::string current = engine::Physics2D::LayerToName(index);
        // Warns only when a slot already carries a different name; the arena name replaces it
        // either way. On a second call the names match, so nothing is logged.
        if (!current.empty() && current != names[i])
            engine::Log::Warning("ArenaLayers: layer " + std::to_string(index) + " was '" + current +
                                 "', renamed '" + names[i] + "'");
        engine::Physics2D::SetLayerName(index, names[i]);
    }
    for (const Rule& rule : Rules()) {
        const int a = IndexOf(rule.a);
        const int b = IndexOf(rule.b);
        if (a < 0 || b < 0) continue;
        // The engine call asks whether to ignore the pair, the opposite of touch, hence the
        // negation. Touching pairs are written as well, which clears an ignore flag left from
        // earlier.
        engine::Physics2D::IgnoreLayerCollision(a, b, !rule.touch);
    }
}
