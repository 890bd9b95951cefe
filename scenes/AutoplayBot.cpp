#include "scenes/AutoplayBot.h"

#include <SDL.h>

#include <cmath>
#include <random>
#include <vector>

#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "menu/PopupBase.h"
#include "engine/ui/RectTransform.h"
#include "play/PopupResult.h"
#include "play/PopupRevival.h"
#include "profile/MainModel.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdView.h"

namespace {
constexpr int kFinger = 41;     // a finger id no mouse or real touch uses
constexpr int kTapFinger = 42;  // a second finger for buttons

struct BotState {
    bool installed = false;
    std::mt19937 rng{1};
    bool touching = false;
    glm::vec2 touchStart{0.0f};
    glm::vec2 wander{1.0f, 0.0f};
    glm::vec2 last{0.0f};
    int framesToWanderChange = 0;
    bool sprinting = false;
    int sprintFrames = 0;
    // A tap is a press one frame and a release the next, like a quick finger.
    bool tapDown = false;
    glm::vec2 tapAt{0.0f};
    int tapCooldown = 0;
    int popupFrames = 0;  // frames the current popup has been up: a player reads before tapping
    int gamesSeen = 0;
};
BotState& B() {
    static BotState s;
    return s;
}
int g_owner;

float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(B().rng); }

glm::vec2 Normalized(glm::vec2 v, glm::vec2 fallback) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-5f ? v / len : fallback;
}

// Presses the button's centre this frame; the release follows next frame.
bool Tap(engine::Button* button) {
    BotState& b = B();
    if (!button || b.tapDown || b.tapCooldown > 0 || !button->IsInteractable() ||
        !button->gameObject()->activeInHierarchy())
        return false;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::RectF r = rect->screenRect();
    b.tapAt = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    engine::Input::TouchDown(kTapFinger, b.tapAt);
    b.tapDown = true;
    return true;
}

// Finishes a tap in progress; true while one is.
bool ContinueTap() {
    BotState& b = B();
    if (b.tapCooldown > 0) --b.tapCooldown;
    if (!b.tapDown) return false;
    engine::Input::TouchUp(kTapFinger, b.tapAt);
    b.tapDown = false;
    b.tapCooldown = 20;
    return true;
}

// Full-screen ads: wait for a reward to be earned, then close as soon as the close button allows.
bool HandleAd() {
    if (!HouseAdNetwork::IsShowing()) return false;
    if (HouseAdNetwork::IsRewardPending()) return true;
    if (HouseAdView* view = HouseAdView::Current()) Tap(view->closeButton());
    return true;
}

// Walking the whole scene every frame cost more than the game itself; a found object is kept while it
// stays up, and the walk for a new one runs a few times a second, about as fast as a player looks.
constexpr int kLookEvery = 12;
template <class T>
struct Sighting {
    engine::Ref<T> seen;
    int framesToLook = 0;
    T* Find(T* (*look)()) {
        if (T* t = seen.get(); t && t->isActiveAndEnabled()) return t;
        seen = engine::Ref<T>();
        if (--framesToLook > 0) return nullptr;
        framesToLook = kLookEvery;
        seen = engine::Ref<T>(look());
        return seen.get();
    }
};

template <class T>
T* FindActive() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

engine::Button* LookForPlayButton() {
    engine::GameObject* play = engine::GameObject::Find("PlayButton");
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

struct Sightings {
    Sighting<PopupRevival> revival;
    Sighting<PopupResult> result;
    Sighting<engine::Button> play;
    Sighting<engine::Joystick> joystick;
};
Sightings& S() {
    static Sightings s;
    return s;
}

engine::Button* CloseButtonOf(PopupBase* popup) {
    engine::Animation* anim = popup ? popup->closeButtonAnimation.get() : nullptr;
    return anim ? anim->GetComponent<engine::Button>() : nullptr;
}

// End-of-life and end-of-game popups, answered as a player would: revive with a ticket when one is
// held, otherwise decline; on the result, now and then go home, else replay; on the main screen, play.
bool HandlePopups() {
    BotState& b = B();
    if (auto* revival = S().revival.Find(&FindActive<PopupRevival>)) {
        if (++b.popupFrames < 60) return true;
        if (MainModel::reviveTickerQuantity > 0 && revival->m_buttonRevivalTicker &&
            revival->m_buttonRevivalTicker->gameObject()->activeInHierarchy())
            Tap(revival->m_buttonRevivalTicker.get());
        else
            Tap(CloseButtonOf(revival));
        return true;
    }
    if (auto* result = S().result.Find(&FindActive<PopupResult>)) {
        if (++b.popupFrames < 120) return true;
        if (b.popupFrames == 120) ++b.gamesSeen;
        bool goHome = b.gamesSeen % 4 == 0;
        engine::Button* home = result->m_buttonHome.get();
        engine::Button* replay = result->buttonReplay.get();
        if (goHome && home && home->gameObject()->activeInHierarchy())
            Tap(home);
        else if (replay && replay->gameObject()->activeInHierarchy())
            Tap(replay);
        else
            Tap(home ? home : CloseButtonOf(result));
        return true;
    }
    if (engine::Button* play = S().play.Find(&LookForPlayButton)) {
        if (++b.popupFrames < 90) return true;
        Tap(play);
        return true;
    }
    b.popupFrames = 0;
    return false;
}

void ReleaseFinger() {
    BotState& b = B();
    if (b.touching) engine::Input::TouchUp(kFinger, b.touchStart);
    b.touching = false;
    if (b.sprinting) engine::Input::SetKey(SDLK_SPACE, false);
    b.sprinting = false;
}

// Wanted heading from what a player sees around the head.
glm::vec2 Decide(Snake& snake, glm::vec2 head, glm::vec2 heading, bool& sprint) {
    BotState& b = B();
    Population* population = Population::Instance();
    const float fieldHalf = population ? population->spawnCircleLenght : 50.0f;

    if (--b.framesToWanderChange <= 0) {
        float angle = Uniform(-0.9f, 0.9f);
        glm::vec2 w = b.wander;
        b.wander = Normalized({w.x * std::cos(angle) - w.y * std::sin(angle), w.x * std::sin(angle) + w.y * std::cos(angle)},
                              {1.0f, 0.0f});
        b.framesToWanderChange = static_cast<int>(Uniform(40.0f, 120.0f));
    }
    glm::vec2 want = b.wander;
    sprint = false;

    // Food: head for the nearest piece in sight.
    int foodLayer = engine::LayerMask::NameToLayer("food");
    if (foodLayer >= 0) {
        auto foods = engine::Physics2D::OverlapCircleAll(head, 45.0f, 1 << foodLayer);
        // Nearest by path: a piece beside the head is inside the turning circle, so it is skipped and
        // met again on a wider pass.
        float best = 1e9f;
        for (engine::Collider2D* c : foods) {
            glm::vec3 p = c->transform()->position();
            glm::vec2 d{p.x - head.x, p.y - head.y};
            float dist = std::sqrt(d.x * d.x + d.y * d.y);
            float facing = (d.x * heading.x + d.y * heading.y) / std::max(dist, 1e-4f);
            if (dist < 9.0f && facing < 0.5f) continue;
            float cost = dist * (2.0f - facing);
            if (cost < best) {
                best = cost;
                want = Normalized(d, want);
            }
        }
        if (best < 1e9f && best > 40.0f && snake.points() > 60 && Uniform(0.0f, 1.0f) < 0.02f) sprint = true;
    }

    // Bodies: turn away from rivals' pieces ahead.
    int bodyLayer = engine::LayerMask::NameToLayer("snake-body");
    if (bodyLayer >= 0) {
        glm::vec2 probe = head + heading * 2.5f;
        glm::vec2 away{0.0f};
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(probe, 3.0f, 1 << bodyLayer)) {
            if (c->gameObject()->GetComponentInParent<Snake>() == &snake) continue;
            glm::vec3 p = c->transform()->position();
            glm::vec2 d{head.x - p.x, head.y - p.y};
            float len2 = std::max(0.05f, d.x * d.x + d.y * d.y);
            away += d / len2;
        }
        if (away.x != 0.0f || away.y != 0.0f) want = Normalized(Normalized(away, want) * 3.0f + want, want);
    }

    // Walls: come back toward the centre well before the edge.
    float margin = fieldHalf * 0.85f;
    if (std::fabs(head.x) > margin || std::fabs(head.y) > margin) {
        want = Normalized(-head, want);
        b.wander = want;
    }
    return want;
}
}  // namespace

void AutoplayBot::Install(uint32_t seed) {
    BotState& b = B();
    if (b.installed) return;
    b = BotState{};
    S() = Sightings{};
    b.installed = true;
    b.rng.seed(seed ^ 0x5eed5u);
    engine::World::Get().AddSystem(engine::FramePhase::Input, &g_owner, [] { AutoplayBot::Step(); });
}

void AutoplayBot::Uninstall() {
    if (!B().installed) return;
    ReleaseFinger();
    engine::World::Get().RemoveSystems(&g_owner);
    B().installed = false;
}

bool AutoplayBot::installed() { return B().installed; }

glm::vec2 AutoplayBot::lastDirection() { return B().last; }

void AutoplayBot::Step() {
    BotState& b = B();
    if (ContinueTap()) return;
    if (HandleAd() || HandlePopups()) {
        ReleaseFinger();
        return;
    }
    Snake* snake = MainModel::snakePlayer.get();
    engine::Joystick* stick = S().joystick.Find(&FindActive<engine::Joystick>);
    if (!snake || !stick || !snake->snakeHead || snake->dieing || MainModel::isStop) {
        ReleaseFinger();
        return;
    }
    engine::Transform* headTransform = snake->snakeHead->transform();
    glm::vec3 hp = headTransform->position();
    glm::vec3 up = headTransform->up();
    bool sprint = false;
    glm::vec2 dir = Decide(*snake, {hp.x, hp.y}, Normalized({up.x, up.y}, {0.0f, 1.0f}), sprint);
    b.last = dir;

    // A finger on the stick: press at its centre, then hold it out along the wanted direction.
    engine::RectTransform* ring = stick->background.get();
    engine::RectF area = ring ? ring->screenRect() : stick->GetComponent<engine::RectTransform>()->screenRect();
    glm::vec2 center{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    float reach = std::max(8.0f, area.w * 0.45f);
    if (!b.touching) {
        b.touchStart = center;
        engine::Input::TouchDown(kFinger, center);
        b.touching = true;
    } else {
        engine::Input::TouchMove(kFinger, b.touchStart + glm::vec2(dir.x, -dir.y) * reach);
    }

    // Sprint in short bursts.
    if (sprint && !b.sprinting) {
        b.sprinting = true;
        b.sprintFrames = 45;
        engine::Input::SetKey(SDLK_SPACE, true);
    } else if (b.sprinting && --b.sprintFrames <= 0) {
        b.sprinting = false;
        engine::Input::SetKey(SDLK_SPACE, false);
    }
}
