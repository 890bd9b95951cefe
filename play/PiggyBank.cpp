/*
 * Builds a picture with a spawn point and a label, and plays a coin drop on it as one timeline of
 * callbacks. DoAction schedules one SpawnCoin call for each coin and then the label. A coin is a
 * temporary child that runs its own tweens and removes itself, so no list of coins is kept and
 * flyingCoins finds them by name.
 */
#include "play/PiggyBank.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "look/Palette.h"
#include "look/Widgets.h"

namespace {
constexpr glm::vec2 kSpawn{0.0f, 210.0f};  // above the piggy, in its local units
constexpr glm::vec2 kCoinSize{80.0f, 80.0f};
}  // namespace

PiggyBank* PiggyBank::Build(engine::Transform* parent, glm::vec2 size) {
    engine::RectTransform* root = engine::RectTransform::Create("piggy", parent);
    root->sizeDelta = size;
    // The glow spreads past the rect and the picture stays inside it: at the default 300 x 260
    // they are 420 x 364 and 276 x 239.2. SpawnCoin finds the picture by the name "icon", so
    // renaming it stops the hop.
    Widgets::MakeImage(root->transform(), "glow", "particle_soft", size * 1.4f)->color =
        engine::Color(1.0f, 0.55f, 0.8f, 0.35f);
    Widgets::MakeImage(root->transform(), "icon", "icon_piggy", size * 0.92f);
    engine::RectTransform* spawn = engine::RectTransform::Create("spawn", root->transform());
    spawn->sizeDelta = {10.0f, 10.0f};
    spawn->SetAnchoredPosition(kSpawn);
    engine::RectTransform* plusRect = engine::RectTransform::Create("plus", root->transform());
    plusRect->sizeDelta = {300.0f, 90.0f};
    auto* plus = plusRect->gameObject()->AddComponent<engine::Text>();
    plus->fontSize = 64.0f;
    plus->fontStyle = engine::Text::FontStyle::Bold;
    plus->alignment = engine::Text::Alignment::MiddleCenter;
    plus->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    plus->color = Palette::kTextGold;
    plus->outlineWidth = 4.0f;
    plus->outlineColor = engine::Color::Hex(0x5A2A00);
    plus->shadowOffset = {0.0f, -4.0f};
    plusRect->gameObject()->SetActive(false);

    auto* piggy = root->gameObject()->AddComponent<PiggyBank>();
    piggy->m_spawnPos = spawn;
    piggy->m_textCountCoin = plus;
    return piggy;
}

void PiggyBank::OnEnable() {
    HideLabel();
}

void PiggyBank::Start() {
    HideLabel();
}

// The reference is empty until Build assigns it, after AddComponent; a call before that does
// nothing.
void PiggyBank::HideLabel() {
    if (engine::Text* plus = m_textCountCoin.get()) plus->gameObject()->SetActive(false);
}

void PiggyBank::DoAction(int coin) {
    if (coin <= 0) return;
    // Drops the callbacks still waiting from an earlier call, so two drops do not mix their coins.
    engine::Tweens::KillAll(this);
    engine::Sequence run = engine::Tweens::CreateSequence(this);
    for (int i = 0; i < coin; ++i)
        run.InsertCallback(static_cast<float>(i) * COIN_EVERY_SECONDS, [this] { SpawnCoin(); });
    // Counted from the last coin, not from the end of its flight: for 5 coins the last appears at
    // 4 x 0.25 = 1.0 s and the label at 1.2 s. The label is gone at 1.2 + 1.0 + 0.5 = 2.7 s.
    const float plusAt = static_cast<float>(coin - 1) * COIN_EVERY_SECONDS + PLUS_AFTER_SECONDS;
    engine::Ref<engine::Text> plusRef = m_textCountCoin;
    const float riseTo = m_spawnPos.get() ? m_spawnPos->anchoredPosition().y : kSpawn.y;
    run.InsertCallback(plusAt, [plusRef, coin, riseTo] {
        engine::Text* plus = plusRef.get();
        if (!plus) return;
        plus->text = "+" + std::to_string(coin);
        // The fade of an earlier drop ends with alpha 0; without this the next label would stay
        // invisible.
        plus->color.a = 1.0f;
        plus->rectTransform()->SetAnchoredPosition({0.0f, 20.0f});
        plus->gameObject()->SetActive(true);
        engine::Tweens::CreateSequence(plus)
            .Append(engine::Tweens::LocalMoveY(plus->transform(), riseTo, PLUS_RISE_SECONDS))
            .Append(engine::Tweens::Fade(
                plus, [plus] { return plus->color; }, [plus](const engine::Color& c) { plus->color = c; },
                0.0f, PLUS_FADE_SECONDS))
            .SetUpdate(true);
    });
    run.SetUpdate(true);
}

void PiggyBank::SpawnCoin() {
    engine::Image* coin = Widgets::MakeImage(transform(), COIN_NAME, m_coins, kCoinSize);
    engine::Transform* t = coin->transform();
    const glm::vec2 from = m_spawnPos.get() ? m_spawnPos->anchoredPosition() : kSpawn;
    coin->rectTransform()->SetAnchoredPosition(from);
    t->SetAsFirstSibling();  // behind the piggy: it drops in
    engine::Tweens::LocalMove(t, glm::vec3(0.0f), COIN_FLY_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    engine::Ref<engine::GameObject> coinObject(coin->gameObject());
    // Removal hangs on the shrink because it ends last, at 0.1 + 0.6 = 0.7 s against 0.5 s for the
    // flight.
    engine::Tweens::Scale(t, glm::vec3(0.0f), COIN_SHRINK_SECONDS)
        .SetDelay(COIN_SHRINK_DELAY)
        .SetUpdate(true)
        .OnComplete([coinObject] {
            if (engine::GameObject* go = coinObject.get()) engine::Destroy(go);
        });
    // The piggy gives a little hop as each coin lands.
    if (engine::Transform* icon = transform()->Find("icon")) {
        // The yoyo's second loop brings the scale back. The hop runs from 0.4 s to 0.6 s after the
        // coin appears, shorter than the 0.25 s between coins, so one hop ends before the next
        // begins.
        engine::Tweens::Scale(icon, glm::vec3(1.08f), 0.1f)
            .SetDelay(COIN_FLY_SECONDS * 0.8f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

// Coins that DoAction has scheduled but not yet spawned are not counted.
int PiggyBank::flyingCoins() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->name == COIN_NAME) ++n;
    return n;
}
