/*
 * Runs the letters of a word game from the draw of the word to the reuse of taken letters. Awake
 * loads the pictures and installs the hooks for snakes and mini-map; Initialized then draws the
 * word and scatters its letters. From there a letter is known by its index in the word, not by its
 * character, and that index selects its pictures. Taken letters wait hidden in a pool, and a
 * snake's drop draws from that pool instead of creating new objects.
 */
#include "arena/AlphabetManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "arena/MiniMap.h"
#include "arena/ObjectAlphabet.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "hubs/GameController.h"
#include "profile/AssetGameManager.h"

namespace {
// Must match the size of the two sprite arrays, which are indexed up to this bound without a
// further check.
constexpr int32_t kLetters = 26;

bool IsLatinWord(const std::string& word) {
    // The empty test is needed because all_of is true for an empty range. The cast keeps toupper
    // defined for negative char values.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        const int upper = std::toupper(static_cast<unsigned char>(c));
        return upper >= 'A' && upper <= 'Z';
    });
}

// Warns once per cause: a field too small for its letters would otherwise log every letter.
void WarnOnce(bool& warned, const std::string& text) {
    if (warned) return;
    warned = true;
    engine::Log::Warning(text);
}
}  // namespace

AlphabetManager* AlphabetManager::Instance() {
    if (AlphabetManager* registered = s_instance.get()) return registered;
    if (engine::Scene* scene = engine::World::Get().activeScene()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (AlphabetManager* found = root->GetComponentInChildren<AlphabetManager>(true)) {
                // Remembered, so later calls skip the search through the scene.
                s_instance = found;
                return found;
            }
        }
    }
    return nullptr;
}

void AlphabetManager::Awake() {
    s_instance = this;
    alphabets.clear();
    alphabetsSpawn.clear();
    LoadSprites();
    // The hook captures nothing and asks for the instance on every call, so it holds no pointer to
    // a destroyed manager.
    Snake::spawnRandomAlphabet = [](engine::Transform* at, const std::map<int32_t, int32_t>& letters) {
        if (AlphabetManager* manager = AlphabetManager::Instance()) manager->SpawnRandomAlphabet(at, letters);
    };
    MiniMap::lettersOnField = [] {
        std::vector<MiniMapLetter> letters;
        if (const AlphabetManager* manager = AlphabetManager::Instance())
            for (const engine::Ref<ObjectAlphabet>& ref : manager->alphabetsSpawn)
                if (ObjectAlphabet* letter = ref.get())
                    letters.push_back(
                        {engine::Ref<engine::GameObject>(letter->gameObject()), letter->miniMapSprite});
        return letters;
    };
}

void AlphabetManager::OnDestroy() {
    // If a newer manager has registered itself, the hooks now serve that one and must survive the
    // end of this one.
    if (s_instance.get() != this) return;
    s_instance.reset();
    Snake::spawnRandomAlphabet = nullptr;
    MiniMap::lettersOnField = nullptr;
}

void AlphabetManager::LoadSprites() {
    engine::SpriteCatalog& catalog = engine::SpriteCatalog::Get();
    for (int32_t i = 0; i < kLetters; ++i) {
        m_spriteAlphabet[static_cast<size_t>(i)] = catalog.Resolve("letter_" + std::string(1, char('A' + i)));
        m_spriteAlphabetMiniMap[static_cast<size_t>(i)] =
            catalog.Resolve("letter_mini_" + std::string(1, char('a' + i)));
    }
}

// ---------------------------------------------------------------- the word

void AlphabetManager::Initialized() {
    // The word comes first: SpawnAlphabet takes its indices and pictures from the lists filled
    // here.
    RandomCharCollection();
    SpawnAlphabet();
}

void AlphabetManager::RandomCharCollection() {
    m_contentCollection.clear();
    m_spriteCollection.clear();
    m_spriteAlphabetMiniMapCollection.clear();

    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const CollectionData* words = catalog ? catalog->collectionDatas.get() : nullptr;
    if (words && words->TotalCharCollection() > 0) {
        const int id = engine::Random::Range(0, words->TotalCharCollection());
        // m_config is a copy, so the fallback below can change the word without touching the
        // catalog.
        m_config = words->m_charCollections[static_cast<size_t>(id)];
    } else {
        engine::Log::Warning(std::string("AlphabetManager: the catalog has no words; playing '") +
                             DEFAULT_WORD + "'");
        m_config = Chars{DEFAULT_WORD, 0, {}};
    }
    if (m_config.contentCollect.empty()) {
        engine::Log::Warning("AlphabetManager: word " + std::to_string(m_config.id) + " is empty; playing '" +
                             DEFAULT_WORD + "'");
        // Just the text is replaced; the drawn entry keeps its id and prizes.
        m_config.contentCollect = DEFAULT_WORD;
    }
    if (!IsLatinWord(m_config.contentCollect))
        engine::Log::Warning("AlphabetManager: word '" + m_config.contentCollect +
                             "' holds characters outside A-Z; they have no picture");
    // The field gets MAX_ALPHABET letters, one per index from 0. A word of 12 would leave indices
    // 10 and 11 without a letter.
    if (static_cast<int32_t>(m_config.contentCollect.size()) > MAX_ALPHABET)
        engine::Log::Warning("AlphabetManager: word '" + m_config.contentCollect + "' is longer than " +
                             std::to_string(MAX_ALPHABET) + " letters; it cannot be completed");

    // The three lists grow together, so one index fits them all. "SNAKE" fills indices 0 to 4 from
    // alphabet positions 18, 13, 0, 10 and 4. A repeated character gets a separate index for each
    // occurrence, and an unknown one gets an empty sprite so that later indices do not shift.
    for (char c : m_config.contentCollect) {
        const int32_t letter = GetIndexInAlphabet(c);
        m_contentCollection.push_back(c);
        const bool known = letter >= 0 && letter < kLetters;
        m_spriteCollection.push_back(known ? m_spriteAlphabet[static_cast<size_t>(letter)]
                                           : engine::Sprite{});
        m_spriteAlphabetMiniMapCollection.push_back(
            known ? m_spriteAlphabetMiniMap[static_cast<size_t>(letter)] : engine::Sprite{});
    }
    // Sent after the loop, since the receivers need the complete row of pictures.
    GameController::InitUIAlphabet(std::any(m_spriteCollection));
}

int32_t AlphabetManager::GetIndexInAlphabet(char c) {
    const int upper = std::toupper(static_cast<unsigned char>(c));
    if (upper < 'A' || upper > 'Z')
        engine::Log::Debug("[DEBUG] - This method only accepts standard Latin characters.");
    // Callers must check the range before indexing: '3' gives 51 - 65 = -14.
    return upper - 'A';
}

// The argument type picks the overload: a char looks in the whole alphabet, an int32_t in the
// drawn word. For "SNAKE", 'A' gives the picture of A, but index 0 gives that of S.
engine::Sprite AlphabetManager::GetSpriteAlphabet(char c) const {
    const int32_t letter = GetIndexInAlphabet(c);
    return letter >= 0 && letter < kLetters ? m_spriteAlphabet[static_cast<size_t>(letter)]
                                            : engine::Sprite{};
}

engine::Sprite AlphabetManager::GetSpriteAlphabet(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_spriteCollection.size()
               ? m_spriteCollection[static_cast<size_t>(index)]
               : engine::Sprite{};
}

engine::Sprite AlphabetManager::MiniMapSprite(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_spriteAlphabetMiniMapCollection.size()
               ? m_spriteAlphabetMiniMapCollection[static_cast<size_t>(index)]
               : engine::Sprite{};
}

// ---------------------------------------------------------------- the field letters

void AlphabetManager::SpawnAlphabet() {
    const auto length = static_cast<int32_t>(m_contentCollection.size());
    // An empty word would leave the index draw below with an empty range.
    if (length == 0) {
        engine::Log::Warning("AlphabetManager: no word drawn; no letters on the field");
        return;
    }
    for (int32_t i = 0; i < MAX_ALPHABET; ++i) {
        // Without the registered template the built-in letter is used.
        engine::GameObject* made =
            engine::Templates::Find(m_objectAlphabet)
                ? engine::Instantiate(m_objectAlphabet, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      transform())
                : engine::Instantiate(engine::TemplateBuilder(&ObjectAlphabet::Build), "ObjectAlphabet",
                                      glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
        ObjectAlphabet* letter = made ? made->GetComponent<ObjectAlphabet>() : nullptr;
        if (!letter) {
            // An object without the letter component is removed, so a wrong template leaves no
            // stray object on the field.
            if (made) engine::Destroy(made);
            engine::Log::Error("AlphabetManager: template '" + m_objectAlphabet +
                               "' does not make a field letter; no letters on the field");
            return;
        }
        // The first pass guarantees one letter per index. With a word of 5, letters 0 to 4 cover
        // it and letters 5 to 9 repeat drawn indices.
        const int32_t index = i < length ? i : engine::Random::Range(0, length);
        letter->Initialized(index, GetSpriteAlphabet(index));
        letter->InitSpriteMiniMap(MiniMapSprite(index));
        // The point is used as a local position, while the camera and field limits are tested in
        // world space; that is why the search adds the letter's current position before testing.
        letter->transform()->SetLocalPosition(RandomSpawnCircle(letter->transform()));
        letter->PlayAnimation();
        alphabetsSpawn.emplace_back(letter);
    }
}

glm::vec3 AlphabetManager::RandomSpawnCircle(const engine::Transform* newObject) const {
    // With a spawn radius of 100 the disc has radius 95. If the camera and the letter's start are
    // both at the origin, accepted points lie between about 33.3 and 95 from the centre.
    const float radius = Population::SpawnRadius() - FIELD_MARGIN;
    const glm::vec3 shift = newObject ? newObject->position() : glm::vec3(0.0f);
    glm::vec3 point(0.0f);
    for (int attempt = 0; attempt < MAX_PLACE_TRIES; ++attempt) {
        const glm::vec2 u = engine::Random::insideUnitCircle();
        point = glm::vec3(u.x * radius, u.y * radius, 0.0f);
        if (!IsOutCircle(point + shift)) return point;
    }
    WarnOnce(m_warnedPlace, "AlphabetManager: no free letter place after " + std::to_string(MAX_PLACE_TRIES) +
                                " tries; using the last one");
    return point;
}

glm::vec3 AlphabetManager::RandomSpawnCircle(const engine::Transform* newObject, float distance) const {
    const glm::vec3 base = newObject ? newObject->position() : glm::vec3(0.0f);
    glm::vec3 point(base.x, base.y, 0.0f);
    for (int attempt = 0; attempt < MAX_PLACE_TRIES; ++attempt) {
        const glm::vec2 u = engine::Random::insideUnitCircle();
        // With a limit of 95, a start at x 93 and distance 20, a draw of u.x 0.5 gives 103 and is
        // rejected, while -0.5 gives 83 and passes the field test.
        point = glm::vec3(base.x + u.x * distance, base.y + u.y * distance, 0.0f);
        if (!IsOutCircle(point)) return point;
    }
    // Reached, for example, when the drop starts at the camera and distance is below R / 3: each
    // candidate then lies too near the view.
    WarnOnce(m_warnedDrop, "AlphabetManager: no free drop place after " + std::to_string(MAX_PLACE_TRIES) +
                               " tries; using the last one");
    return point;
}

bool AlphabetManager::IsOutCircle(const glm::vec3& point) const {
    const float r = Population::SpawnRadius();
    // Without a main camera just the field limit applies.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const glm::vec3 eye = camera->transform()->position();
        if (std::hypot(point.x - eye.x, point.y - eye.y) < r / 3.0f) return true;
    }
    const float half = r - FIELD_MARGIN;
    // A point exactly on the limit still counts as inside.
    return std::fabs(point.x) > half || std::fabs(point.y) > half;
}

// ---------------------------------------------------------------- pool and drops

void AlphabetManager::AddAlphabetToPool(ObjectAlphabet* letter) {
    if (!letter) return;
    engine::GameObject* object = letter->gameObject();
    object->SetActive(false);
    // Kept here, not on the head it flew into: that snake may go before the letter comes back.
    object->transform()->SetParent(transform(), true);
    for (const auto& pooled : alphabets)
        if (pooled.get() == object) return;
    alphabets.emplace_back(object);
}

ObjectAlphabet* AlphabetManager::GetAlphabetInPool() {
    // Entries whose object is gone, or has no letter component, are discarded on the way to a
    // usable one. The letter returned is still hidden; the caller has to set it up and activate
    // it.
    while (!alphabets.empty()) {
        engine::GameObject* object = alphabets.front().get();
        alphabets.erase(alphabets.begin());
        if (ObjectAlphabet* letter = object ? object->GetComponent<ObjectAlphabet>() : nullptr) return letter;
    }
    return nullptr;
}

void AlphabetManager::SpawnRandomAlphabet(const engine::Transform* at,
                                          const std::map<int32_t, int32_t>& letters) {
    if (letters.empty() || !at) return;
    const glm::vec3 from = at->position();
    // The map runs in ascending index order, so low indices are served first. For {0: 2, 3: 1}
    // with two letters in the pool, both become index 0 and index 3 gets none.
    for (const auto& [index, count] : letters) {
        for (int32_t n = 0; n < count; ++n) {
            ObjectAlphabet* letter = GetAlphabetInPool();
            if (!letter) continue;
            // A pooled letter takes on the dropped index, whatever it showed before.
            letter->Initialized(index, GetSpriteAlphabet(index));
            letter->InitSpriteMiniMap(MiniMapSprite(index));
            engine::Transform* t = letter->transform();
            t->SetParent(transform(), true);
            // Set after the parent, because a local scale is relative to it.
            t->SetLocalScale(glm::vec3(DROP_SCALE));
            // The drawn number is the radius of the search disc, not the length of the flight: a
            // radius of 10 and a draw 0.3 from the centre land the letter 3 away.
            const glm::vec3 target =
                RandomSpawnCircle(at, engine::Random::Range(DROP_MIN_DISTANCE, DROP_MAX_DISTANCE));
            // Moved before it is activated, so it does not show up at the place where it was
            // hidden.
            t->SetPosition(glm::vec3(from.x, from.y, 0.0f));
            letter->gameObject()->SetActive(true);
            letter->MoveToPoint(target.x, target.y);
        }
    }
}
