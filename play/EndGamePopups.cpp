/*
 * Static helpers for the popups that interrupt or end a game: they guard the finish, pass on ads
 * and scene changes, format values and build widgets. Apart from the replaceable mainSceneOpener
 * the class holds no state; the facts come from MainModel and the services, and the widgets go
 * back to the caller to be filled in later. A countdown is built by MakeCountdownDial and then
 * driven frame by frame through ShowCountdown, which passes the ring on to SetCountdownFill.
 * HideAtOnce and TakeTapsAgain work as a pair on a popup that is reused after closing unseen.
 */
#include "play/EndGamePopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "arena/Snake.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupManager.h"
#include "play/PopupFreeTime.h"
#include "play/PopupLoseCollection.h"
#include "play/PopupOnceTime.h"
#include "play/PopupPause.h"
#include "play/PopupResult.h"
#include "play/PopupRevival.h"
#include "play/PopupWinCollection.h"
#include "profile/AssetGameManager.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"

using engine::Color;
using engine::RectTransform;

// Each name comes from PopupManager::TemplateName rather than a literal, so the registered name
// cannot drift from the one the manager derives for that type. The lambdas capture nothing and
// build on the root they are handed.
void EndGamePopups::RegisterTemplates() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::Revival),
                                [](engine::GameObject& root) { PopupRevival::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::Pause),
                                [](engine::GameObject& root) { PopupPause::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::LoseUI),
                                [](engine::GameObject& root) { PopupResult::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::FreeTimeCollection),
                                [](engine::GameObject& root) { PopupFreeTime::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::OnceTime),
                                [](engine::GameObject& root) { PopupOnceTime::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::WinCollection),
                                [](engine::GameObject& root) { PopupWinCollection::Build(root); });
    engine::Templates::Register(PopupManager::TemplateName(PopupType::LoseCollection),
                                [](engine::GameObject& root) { PopupLoseCollection::Build(root); });
}

// ---------------- the game's finish ----------------

bool EndGamePopups::FinishGame() {
    // Asked before Finish, so a time-out and a refusal landing close together give one finish.
    // Callers that must know whether theirs was the one can read the result.
    if (MainModel::IsGameFinished()) {
        engine::Log::Info("popups: the game has finished already; no second finish");
        return false;
    }
    GameController::Finish();
    return true;
}

// ---------------- ads ----------------

void EndGamePopups::ShowInterstitial(const std::string& location, std::function<void()> then) {
    // `then` is moved into the ad service, which from there on decides when it runs. Without the
    // service it runs before this call returns, so a caller must be ready for its continuation to
    // happen inside the call. An empty `then` is skipped, because calling an empty std::function
    // throws.
    if (AdsManager* ads = AdsManager::api.get()) {
        ads->ShowInterstitial(location, std::move(then));
    } else if (then) {
        then();
    }
}

// ---------------- leaving ----------------

void EndGamePopups::OpenMainScene() {
    // A set opener wins even when a catalog is running, and the return keeps the scene from being
    // opened twice.
    if (mainSceneOpener) {
        mainSceneOpener();
        return;
    }
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny()) {
        catalog->OpenSceneMain();
        return;
    }
    engine::Log::Warning("popups: no content catalog runs; the main scene cannot be opened");
}

// ---------------- values ----------------

double EndGamePopups::GameSeconds() {
    // levelResult.timePlaying is used here as a starting moment, not a length: a start at 100.0
    // and an engine time of 165.5 give 65.5 seconds. A start later than now gives 0.
    return std::max(0.0, engine::Time::time - static_cast<double>(MainModel::levelResult.timePlaying));
}

std::string EndGamePopups::FormatDuration(double seconds) {
    // As a duration written "mm\:ss": whole milliseconds, then the minutes part and the seconds.
    const long long ms = std::llround(std::max(0.0, seconds) * 1000.0);
    // The rounding to milliseconds comes first and the division then drops the rest: 59.9996 s
    // becomes 60000 ms and reads "01:00", while 59.9 s reads "00:59". The minutes wrap at the
    // hour, so 3725 s reads "02:05".
    const long long whole = ms / 1000;
    char text[16];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

std::string EndGamePopups::FormatPoints(int64_t points) {
    return GameExtension::CoinToString(points);
}

int32_t EndGamePopups::PlayerPoints() {
    // The points are read through a checked pointer, since a popup can ask when no player snake is
    // set.
    Snake* snake = MainModel::snakePlayer.get();
    return snake ? snake->points() : 0;
}

int EndGamePopups::RoundHalfEven(float value) {
    return static_cast<int>(engine::RoundHalfToEven(static_cast<double>(value)));
}

// ---------------- look ----------------

namespace {

RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position = {0.0f, 0.0f}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Tinted(engine::Transform* parent, const std::string& name, const std::string& sprite,
                      glm::vec2 size, Color tint) {
    engine::Image* image = Widgets::MakeImage(parent, name, sprite, size);
    image->color = tint;
    return image;
}

}  // namespace

engine::Transform* EndGamePopups::MakeStatColumn(engine::Transform* parent, glm::vec2 anchorMin,
                                                 glm::vec2 anchorMax, float spacing) {
    engine::RectTransform* stats = engine::RectTransform::Create("stats", parent);
    stats->SetAnchors(anchorMin, anchorMax);
    // With zero offsets the rect's edges lie on its anchors, so the column's size follows the
    // parent's.
    stats->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* column = stats->gameObject()->AddComponent<engine::LayoutGroup>();
    column->kind = engine::LayoutGroup::Kind::Vertical;
    column->childAlignment = {0.5f, 0.5f};
    column->spacing = {0.0f, spacing};
    column->stretchChildren = true;
    return stats->transform();
}

// Every measure scales with `size`. For a 600 x 100 row the icon is 72 across at x 62, the caption
// is inset 120 from the left and 270 from the right, and the value is inset 270 from the left and
// 22 from the right. Changing the height therefore changes the fonts as well: 36 for the caption
// and 50 for the value.
engine::Text* EndGamePopups::MakeStatRow(engine::Transform* parent, const std::string& name,
                                         const std::string& iconName, const std::string& caption,
                                         glm::vec2 size) {
    RectTransform* row = Rect(parent, name, size);
    engine::Image* back = row->gameObject()->AddComponent<engine::Image>();
    back->sprite = Widgets::SpriteNamed("panel_inset");
    back->type = engine::Image::Type::Sliced;
    // The inset is decoration; as a raycast target it would catch taps meant for what lies behind
    // it.
    back->raycastTarget = false;

    const float iconSize = size.y * 0.72f;
    engine::Image* icon = Widgets::MakeImage(row->transform(), "icon", iconName, {iconSize, iconSize});
    icon->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    icon->rectTransform()->SetAnchoredPosition({size.y * 0.62f, 0.0f});

    const float textLeft = size.y * 1.2f;
    const bool captioned = !caption.empty();
    if (captioned) {
        engine::Text* label = Widgets::MakeText(row->transform(), "caption", caption, size.y * 0.36f,
                                                engine::Text::Alignment::MiddleLeft, Palette::kTextSoft);
        label->rectTransform()->SetOffsets({textLeft, 0.0f}, {-size.x * 0.45f, 0.0f});
        label->fontStyle = engine::Text::FontStyle::Bold;
        label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    }
    // Without a caption the value takes the whole width beside the icon.
    engine::Text* value = Widgets::MakeText(
        row->transform(), "value", "", size.y * 0.5f,
        captioned ? engine::Text::Alignment::MiddleRight : engine::Text::Alignment::MiddleCenter,
        Palette::kTextLight);
    // The left inset depends on the caption: 45 % of the width leaves room for one, otherwise the
    // value starts where the caption would have.
    value->rectTransform()->SetOffsets({captioned ? size.x * 0.45f : textLeft, 0.0f}, {-22.0f, 0.0f});
    value->fontStyle = engine::Text::FontStyle::Bold;
    value->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    value->bestFit = true;
    value->minFontSize = 22.0f;
    value->outlineWidth = 2.5f;
    value->outlineColor = Palette::kOutlineDark;
    return value;
}

// The returned struct holds plain pointers into the objects built here, so they must not be used
// once the dial is destroyed. The seconds label starts empty and the fill is not given an amount;
// the first ShowCountdown sets both.
CountdownDial EndGamePopups::MakeCountdownDial(engine::Transform* parent, float diameter) {
    CountdownDial dial;
    dial.root = Rect(parent, "countdown", {diameter, diameter});
    engine::Transform* t = dial.root->transform();
    // A halo, the dark face, the spent track, then the ring that empties clockwise from the top.
    Tinted(t, "halo", "particle_soft", {diameter * 1.45f, diameter * 1.45f},
           Color(1.0f, 0.78f, 0.25f, 0.35f));
    Tinted(t, "face", "radial_fill", {diameter * 0.9f, diameter * 0.9f}, Color::Hex(0x150C2E));
    Tinted(t, "track", "radial_ring", {diameter, diameter}, Color(1.0f, 1.0f, 1.0f, 0.16f));
    // Fill and track share one sprite and size, so the faint track shows through exactly where the
    // fill has emptied. SetCountdownFill relies on the Filled type set below: fillAmount has no
    // visible effect on a plain image.
    engine::Image* fill = Tinted(t, "fill", "radial_ring", {diameter, diameter}, Color::Hex(0xFFC83D));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::kOrigin360Top;
    fill->fillClockwise = true;
    dial.fill = fill;
    engine::Text* seconds = Widgets::MakeText(t, "seconds", "", diameter * 0.5f);
    seconds->fontStyle = engine::Text::FontStyle::Bold;
    seconds->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    seconds->color = Palette::kTextGold;
    seconds->outlineWidth = 4.0f;
    seconds->outlineColor = Color::Hex(0x5A2A00);
    seconds->shadowOffset = {0.0f, -5.0f};
    seconds->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    dial.seconds = seconds;
    return dial;
}

engine::Text* EndGamePopups::MakeCountBadge(engine::Transform* button, const std::string& text) {
    const float size = 70.0f;
    engine::Image* badge = Tinted(button, "badge", "radial_fill", {size, size}, Color::Hex(0xE8344E));
    RectTransform* rt = badge->rectTransform();
    rt->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Both anchors sit on the button's top-right corner, so the negative offset draws the badge 14
    // left and 10 down from it, whatever the button's size.
    rt->SetAnchoredPosition({-14.0f, -10.0f});
    Tinted(rt->transform(), "rim", "radial_ring", {size, size}, Color::White());
    engine::Text* label = Widgets::MakeText(rt->transform(), "count", text, 30.0f);
    label->fontStyle = engine::Text::FontStyle::Bold;
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->outlineWidth = 2.0f;
    label->outlineColor = Color::Hex(0x741226);
    return label;
}

void EndGamePopups::ShowCountdown(engine::Text* label, engine::Image* fill, float secondsLeft,
                                  float fullSeconds) {
    // The label is rounded while the ring uses the exact time: with 2.5 of 10 seconds left the
    // label reads "2" and the ring stands at 0.25. The label already reads "0" over the last half
    // second, before the count has ended.
    if (label) label->text = std::to_string(RoundHalfEven(secondsLeft));
    // A full length of zero or less would make the ratio meaningless, so the ring is shown empty.
    SetCountdownFill(fill, fullSeconds > 0.0f ? secondsLeft / fullSeconds : 0.0f);
}

void EndGamePopups::SetCountdownFill(engine::Image* fill, float ratio) {
    if (!fill) return;
    fill->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    // Gold while there is time, turning red over the last 40 %.
    const float hurry = std::clamp(1.0f - fill->fillAmount / 0.4f, 0.0f, 1.0f);
    const Color gold = Color::Hex(0xFFC83D);
    const Color red = Color::Hex(0xFF4A4A);
    // All three channels move by the same factor. At a fill of 0.4 or more it is 0 and the ring is
    // plain gold; at 0.2 it is 0.5, which takes green from 200 to 137, halfway to red's 74; at 0
    // the ring is fully red.
    fill->color = Color(gold.r + (red.r - gold.r) * hurry, gold.g + (red.g - gold.g) * hurry,
                        gold.b + (red.b - gold.b) * hurry, 1.0f);
}

void EndGamePopups::HideAtOnce(PopupBase& popup) {
    if (engine::CanvasGroup* group = popup.panelGroup.get()) {
        // Running tweens are killed before the alpha is written; an opening fade left alive would
        // raise it again on its next step. The dim below needs the same order.
        engine::Tweens::KillAll(group);
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    if (engine::Image* dim = popup.dimBackground.get()) {
        engine::Tweens::KillAll(dim);
        dim->color.a = 0.0f;
        dim->raycastTarget = false;
    }
}

// This restores tap handling and nothing more. The alphas that HideAtOnce set to 0 stay as they
// are, so this call alone does not make a hidden popup visible. On a popup that was not hidden it
// changes nothing of note.
void EndGamePopups::TakeTapsAgain(PopupBase& popup) {
    if (engine::CanvasGroup* group = popup.panelGroup.get()) group->blocksRaycasts = true;
    if (engine::Image* dim = popup.dimBackground.get()) dim->raycastTarget = true;
}

void EndGamePopups::Pulse(engine::Transform* transform) {
    if (!transform) return;
    // Killing the old tweens keeps repeated calls from stacking pulses, but it ends any other
    // tween on this transform too. A killed pulse can stop at, say, 1.03, so the scale goes back
    // to 1 before the new one takes it as its start.
    engine::Tweens::KillAll(transform);
    transform->SetLocalScale(glm::vec3(1.0f));
    // Each leg lasts 0.55 s, so growing to 1.06 and shrinking back takes 1.1 s. It runs on
    // unscaled time, so a time scale of 0 does not freeze it.
    engine::Tweens::Scale(transform, glm::vec3(1.06f), 0.55f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}
