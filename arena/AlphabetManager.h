#pragma once
// The letters of a Collection game: draws the word from the catalog, builds the HUD's and every
// snake's letter rows through the hub (initUIAlphabetEvent), scatters MAX_ALPHABET field letters over
// the field, pools the letters the snakes take and drops a dying snake's letters back near its head.
// One per play content, reachable through Instance.
//
// Places: a letter lies inside the field square of half-side R - 5 (R = the population's
// spawnCircleLenght) and not within R / 3 of the main camera (the player's view). Both draws are
// capped at MAX_PLACE_TRIES candidates and keep the last one, so a field too small to leave room
// still places its letters.
//
// While it exists it is the snakes' letter drop (Snake::spawnRandomAlphabet) and the mini-map's list
// of letters (MiniMap::lettersOnField).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "profile/AssetRecords.h"

class ObjectAlphabet;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AlphabetManager : public engine::Component {
public:
    static constexpr int32_t MAX_ALPHABET = 10;  // letters on the field
    static constexpr int MAX_PLACE_TRIES = 101;  // candidates of one letter place
    static constexpr float FIELD_MARGIN = 5.0f;  // the letters' square is R - 5
    static constexpr float DROP_SCALE = 2.0f;    // a dropped letter's size
    static constexpr float DROP_MIN_DISTANCE = 10.0f;
    static constexpr float DROP_MAX_DISTANCE = 50.0f;
    static constexpr const char* DEFAULT_WORD = "SNAKE";  // when the catalog has no usable word

    // The registered instance, else the first AlphabetManager of the active scene; nullptr if none.
    static AlphabetManager* Instance();
    // "letter_A".."letter_Z" and "letter_mini_a".."letter_mini_z" from the sprite catalog.
    void LoadSprites();

    std::string m_objectAlphabet = "ObjectAlphabet";  // the field letter's template
    std::array<engine::Sprite, 26> m_spriteAlphabet;
    std::array<engine::Sprite, 26> m_spriteAlphabetMiniMap;
    // The pool of taken (hidden) field letters, oldest first.
    std::vector<engine::Ref<engine::GameObject>> alphabets;
    // Every field letter made at the start (the mini-map reads it).
    std::vector<engine::Ref<ObjectAlphabet>> alphabetsSpawn;

    const Chars& config() const { return m_config; }
    // The word's characters, in order.
    const std::vector<char>& ContentCollection() const { return m_contentCollection; }
    // The word's prizes.
    const std::vector<::RewardCollection>& RewardCollection() const { return m_config.rewardCollection; }
    // The picture of each index of the word.
    const std::vector<engine::Sprite>& spriteCollection() const { return m_spriteCollection; }

    // Draws the word and spawns the letters.
    void Initialized();
    // A word drawn uniformly from the catalog (a built-in one, logged, without usable words); then
    // GameController::InitUIAlphabet with the picture of each index.
    void RandomCharCollection();
    // MAX_ALPHABET letters from the template under this object: index i for i below the word's length,
    // else a drawn index of the word; each at RandomSpawnCircle.
    void SpawnAlphabet();
    // A point of the disc of radius R - 5 around the origin that IsOutCircle accepts once shifted by
    // the object's position (the unshifted point is returned, z 0); capped, keeping the last one.
    glm::vec3 RandomSpawnCircle(const engine::Transform* newObject) const;
    // The object's position plus a point of the disc of radius `distance` that IsOutCircle accepts;
    // the last of MAX_PLACE_TRIES candidates when none is (z 0).
    glm::vec3 RandomSpawnCircle(const engine::Transform* newObject, float distance) const;
    // Within R / 3 of the main camera (planar), or |x| or |y| beyond R - 5.
    bool IsOutCircle(const glm::vec3& point) const;
    // Upper-cased code minus 'A'; a character outside A-Z is logged and still gives the difference.
    static int32_t GetIndexInAlphabet(char c);
    // The field picture of a letter (the empty sprite outside A-Z) or of an index of the word.
    engine::Sprite GetSpriteAlphabet(char c) const;
    engine::Sprite GetSpriteAlphabet(int32_t index) const;
    // A dying snake's letters (index -> count): for each one, a pooled letter (none left: skipped)
    // is put at `at`, shown at DROP_SCALE and flown to a place 10 to 50 away.
    void SpawnRandomAlphabet(const engine::Transform* at, const std::map<int32_t, int32_t>& letters);
    // Hidden, kept under this object, appended to the pool (once).
    void AddAlphabetToPool(ObjectAlphabet* letter);
    // The pool's first letter, taken out of it; nullptr when the pool is empty.
    ObjectAlphabet* GetAlphabetInPool();

    // Registers as the instance and becomes the snakes' letter drop and the mini-map's letter list.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sprite MiniMapSprite(int32_t index) const;

    static inline engine::Ref<AlphabetManager> s_instance;
    Chars m_config;
    std::vector<char> m_contentCollection;
    std::vector<engine::Sprite> m_spriteCollection;
    std::vector<engine::Sprite> m_spriteAlphabetMiniMapCollection;
    mutable bool m_warnedPlace = false;
    mutable bool m_warnedDrop = false;
};
