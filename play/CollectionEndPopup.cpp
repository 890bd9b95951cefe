/*
 * Builds, hides and then reveals the end board that a derived popup completes through its virtual
 * steps. BuildCommon and AddButton fill the members and lists that HideBoard blanks and Reveal
 * brings back, so a new piece must be in one of them to take part. OnEnable takes the word and
 * starts FirstFrame, which builds the row, hides the board again and starts Reveal.
 * m_shownThisGame lets one showing through until the game's init event clears it, while m_dropped
 * and m_leaving keep a popup from leaving twice.
 */
#include "play/CollectionEndPopup.h"

#include "services/AdsManager.h"

#include "hubs/DailyQuestController.h"

#include <algorithm>
#include <string>

#include "arena/AlphabetManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

namespace {

// Both the row's layout and the cell limit in BuildRow use these two values; they must agree or a
// long word would overrun the row.
constexpr float kRowSpacing = 14.0f;
constexpr float kRowWidth = 1260.0f;

// A text's alpha with its outline's, so a hidden label leaves no outline behind.
void SetTextAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    text->color.a = alpha;
    text->outlineColor.a = alpha;
}

// The tween writes text and outline together from 0 to 1. It holds a Ref, so a step after the text
// is gone does nothing, as SetTextAlpha ignores null.
void FadeText(engine::Text* text, float seconds) {
    if (!text) return;
    engine::Ref<engine::Text> ref(text);
    engine::Tweens::Value<float>(text, 0.0f, 1.0f, seconds,
                                 [ref](const float& a) { SetTextAlpha(ref.get(), a); })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

// Fades from the image's present alpha to 1, so it shows as a fade in only because HideBoard set
// that alpha to 0.
void FadeImage(engine::Image* image, float seconds) {
    if (!image) return;
    engine::Tweens::Fade(
        image, [image] { return image->color; }, [image](const engine::Color& c) { image->color = c; }, 1.0f,
        seconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

// Grows from the present scale to 1; HideBoard's zero scale is the starting point.
void Grow(engine::Transform* t, float seconds) {
    if (!t) return;
    engine::Tweens::Scale(t, 1.0f, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
}

}  // namespace

// Fills the popup's members from the new objects. The caller still has to add its buttons, since
// the frame is made without a close button. With a score, the letter row sits 24 higher and the
// board is 80 taller to hold the extra line.
PopupFrame CollectionEndPopup::BuildCommon(engine::GameObject& root, CollectionEndPopup* popup,
                                           const std::string& title, bool withScore) {
    PopupFrameOptions options;
    options.closeButton = false;  // the buttons are the ways out
    PopupFrame frame = PopupLook::MakePopupFrame(root, title, kSize, options);
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);
    if (engine::Text* t = frame.title) {
        popup->m_textTitle = t->gameObject();
        if (engine::Transform* banner = t->transform()->parent())
            if (auto* image = banner->gameObject()->GetComponent<engine::Image>()) popup->m_title = image;
    }
    engine::Transform* content = frame.content->transform();

    // The letter row: centred high on the board, shrunk and lifted by the win's rewards.
    engine::RectTransform* row = Widgets::Rect(content, "letters", {0.5f, 1.0f},
                                               {0.0f, withScore ? -100.0f : -124.0f}, {kRowWidth, 180.0f});
    auto* rowLayout = row->gameObject()->AddComponent<engine::LayoutGroup>();
    rowLayout->kind = engine::LayoutGroup::Kind::Horizontal;
    rowLayout->childAlignment = {0.5f, 0.5f};
    rowLayout->spacing = {kRowSpacing, 0.0f};
    popup->m_content = row;
    // Only the cell's recipe is stored here; BuildRow runs it once per letter, when the word is
    // known. The 120 square is a starting size that BuildRow replaces.
    popup->m_itemAlphabet = [](engine::GameObject& cell) {
        engine::RectTransform* rect = cell.GetComponent<engine::RectTransform>();
        if (!rect) rect = cell.AddComponent<engine::RectTransform>();
        rect->sizeDelta = {120.0f, 120.0f};
        cell.AddComponent<engine::Image>()->raycastTarget = false;
    };

    // The board: the game's rows on the left, the piggy bank on the right.
    engine::RectTransform* boardRect = Widgets::Rect(content, "board", {0.5f, 0.0f}, {0.0f, 10.0f},
                                                     {1240.0f, withScore ? 370.0f : 290.0f}, {0.5f, 0.0f});
    engine::Image* board = boardRect->gameObject()->AddComponent<engine::Image>();
    board->sprite = Widgets::SpriteNamed("panel_inset");
    board->type = engine::Image::Type::Sliced;
    board->raycastTarget = false;
    popup->m_boardResult = board;
    engine::Transform* stats =
        EndGamePopups::MakeStatColumn(boardRect->transform(), {0.03f, 0.05f}, {0.64f, 0.95f}, 10.0f);
    // The column spans 61% of the 1240 wide board, about 756, so rows of 740 fit. Four rows of 72
    // take 288 of the 333 high column with a score, three take 216 of 261 without.
    const glm::vec2 rowSize{740.0f, 72.0f};
    // Makes one row and registers its parts for the reveal: background and icon in m_hideObject,
    // caption in m_titleTexts. The value text is returned for the caller to keep in its own field.
    // A part that is not found under its name is left out, and so would be visible before the
    // reveal.
    auto addRow = [&](const std::string& name, const std::string& icon, const std::string& caption) {
        engine::Text* value = EndGamePopups::MakeStatRow(stats, name, icon, caption, rowSize);
        engine::Transform* line = value->transform()->parent();
        if (auto* back = line->gameObject()->GetComponent<engine::Image>())
            popup->m_hideObject.emplace_back(back);
        if (engine::Transform* i = line->Find("icon"))
            if (auto* image = i->gameObject()->GetComponent<engine::Image>())
                popup->m_hideObject.emplace_back(image);
        if (engine::Transform* c = line->Find("caption"))
            if (auto* text = c->gameObject()->GetComponent<engine::Text>())
                popup->m_titleTexts.emplace_back(text);
        return value;
    };
    // Left empty without a score; the later steps on m_textScore check for null and pass over it.
    if (withScore) popup->m_textScore = addRow("score", "icon_length", "SCORE");
    popup->m_textCoins = addRow("coins", "icon_coin", "COINS WON");
    // The fades change only alpha, so this gold survives hiding and reveal.
    if (engine::Text* coins = popup->m_textCoins.get()) coins->color = Palette::kTextGold;
    popup->m_textTimes = addRow("time", "icon_timer", "TIME");
    popup->m_textKillers = addRow("kills", "icon_skull", "KILLS");

    engine::RectTransform* side = engine::RectTransform::Create("side", boardRect->transform());
    side->SetAnchors({0.66f, 0.0f}, {1.0f, 1.0f});
    side->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    PiggyBank* piggy = PiggyBank::Build(side->transform(), {260.0f, 225.0f});
    popup->m_piggyBank = piggy;
    if (engine::Transform* art = piggy->transform()->Find("icon"))
        if (auto* image = art->gameObject()->GetComponent<engine::Image>()) popup->m_imagePiggy = image;
    // The glow would show before the piggy fades in; the board's own inset frames it instead.
    if (engine::Transform* glow = piggy->transform()->Find("glow")) glow->gameObject()->SetActive(false);
    // If no child called icon carries an image, the first image found in the piggy stands in. If
    // that fails too, Reveal drops the coins without a fade.
    if (!popup->m_imagePiggy.get())
        if (auto* image = piggy->GetComponentInChildren<engine::Image>()) popup->m_imagePiggy = image;
    return frame;
}

engine::Button* CollectionEndPopup::AddButton(CollectionEndPopup* popup, const PopupFrame& frame,
                                              const std::string& label, const std::string& sprite,
                                              const std::string& icon) {
    // Being in m_buttons makes the button start at scale 0 and grow with the board's details. A
    // button that should come up later belongs in m_buttonNoThanks and not in this list.
    engine::Button* button =
        PopupLook::MakeButton(frame.footer->transform(), label, sprite, icon, {380.0f, 140.0f});
    popup->m_buttons.emplace_back(button);
    return button;
}

void CollectionEndPopup::Awake() {
    subscriptions += GameController::onInitEvent.Add(this, &CollectionEndPopup::OnNewGame);
}

// A new game allows the next showing to run in full again.
void CollectionEndPopup::OnNewGame() {
    m_shownThisGame = false;
}

void CollectionEndPopup::OnEnable() {
    PopupBase::OnEnable();
    // The flag is read before it is set below, so the first showing of a game gets false and a
    // later one true. A dropped showing returns early: it neither counts the game again nor starts
    // a reveal.
    m_dropped = m_shownThisGame;
    if (m_dropped) {
        engine::Log::Info(
            "Collection end popup: this game's end was shown already; the second closes unseen");
        EndGamePopups::HideAtOnce(*this);
        StartRoutine(CloseNextFrame());
        return;
    }
    m_shownThisGame = true;
    // The same popup object can serve several games, so the state of the last showing is reset
    // here.
    m_started = false;
    m_revealed = false;
    m_leaving = false;
    m_askedVideo = false;
    EndGamePopups::TakeTapsAgain(*this);
    // The word is copied into the popup now; BuildRow uses it one frame later. Without a manager
    // it is cleared, so no letters of an earlier game remain.
    if (AlphabetManager* letters = AlphabetManager::Instance()) {
        m_charCollection = letters->ContentCollection();
    } else {
        engine::Log::Warning("Collection end popup: no letter manager; the word row stays empty");
        m_charCollection.clear();
    }
    MainModel::UpdateCountPlayInGame();
    // Runs after the reset and the word, so a derived popup can rely on both.
    OnShown();
    // Hidden at once so nothing flashes before the first frame hides it properly.
    HideBoard();
    StartRoutine(FirstFrame());
}

// Closing waits a frame, so it does not run inside the OnEnable that is still showing the popup.
engine::Routine CollectionEndPopup::CloseNextFrame() {
    co_await engine::Wait::NextFrame();
    Close();
}

engine::Routine CollectionEndPopup::FirstFrame() {
    co_await engine::Wait::NextFrame();
    // The order matters: OnFirstFrame finds the row built, and HideBoard comes after it so that
    // whatever it changed on the board is hidden before Reveal starts.
    BuildRow();
    OnFirstFrame();
    HideBoard();
    // Reports the game's kills to the daily quests. A dropped showing never gets here, so they are
    // reported once per game.
    DailyQuestController::KillSnake(MainModel::levelResult.killer);
    m_started = true;
    StartRoutine(Reveal());
}

// Rebuilds the letter row from m_charCollection. Old cells are destroyed first, so a second game
// does not add to the first one's row. Cells start in the not-got colour and Reveal lights the
// right ones.
void CollectionEndPopup::BuildRow() {
    for (const auto& cell : m_itemCollection)
        if (engine::Image* image = cell.get()) engine::Destroy(image->gameObject());
    m_itemCollection.clear();
    engine::RectTransform* row = m_content.get();
    if (!row || !m_itemAlphabet) return;
    const AlphabetManager* letters = AlphabetManager::Instance();
    // A long word shrinks its cells to keep the row inside the panel.
    const auto count = static_cast<float>(std::max<size_t>(1, m_charCollection.size()));
    // The width left per cell once the gaps are taken. At 1.24 a 128 px letter is 158.72 wide:
    // seven letters allow (1260 - 84) / 7 = 168 and keep full size, eight allow (1260 - 98) / 8 =
    // 145.25 and shrink. Counting an empty word as 1 avoids dividing by zero.
    const float widest = (kRowWidth - kRowSpacing * (count - 1.0f)) / count;
    for (size_t i = 0; i < m_charCollection.size(); ++i) {
        const char c = m_charCollection[i];
        engine::GameObject* object =
            engine::Instantiate(m_itemAlphabet, "letter" + std::to_string(i), glm::vec3(0.0f),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), row->transform());
        object->SetActive(true);
        auto* image = object->GetComponent<engine::Image>();
        if (!image) continue;
        // Without a manager the picture is looked up by name, such as letter_A for the character
        // A.
        const engine::Sprite sprite =
            letters ? letters->GetSpriteAlphabet(c) : Widgets::SpriteNamed(std::string("letter_") + c);
        image->SetSprite(sprite);
        image->preserveAspect = true;
        image->color = m_colors[1];
        const glm::vec2 native = sprite.width > 0 && sprite.height > 0
                                     ? glm::vec2(sprite.width, sprite.height)
                                     : glm::vec2(128.0f);
        glm::vec2 size = native * CELL_SCALE;
        // Both sides are scaled by the same factor, so the letter keeps its shape.
        if (size.x > widest) size *= widest / size.x;
        image->rectTransform()->SetSize(size);
        m_itemCollection.emplace_back(image);
    }
}

// Blanks everything Reveal brings back: images and texts by alpha, title text and buttons by
// scale. The letter row is not touched. It may run repeatedly, and does so twice per showing.
void CollectionEndPopup::HideBoard() {
    if (engine::Image* i = m_title.get()) i->color.a = 0.0f;
    if (engine::Image* i = m_boardResult.get()) i->color.a = 0.0f;
    if (engine::Image* i = m_imagePiggy.get()) i->color.a = 0.0f;
    if (engine::GameObject* t = m_textTitle.get()) t->transform()->SetLocalScale(glm::vec3(0.0f));
    for (const auto& b : m_buttons)
        if (engine::Button* button = b.get()) button->transform()->SetLocalScale(glm::vec3(0.0f));
    if (engine::Button* b = m_buttonNoThanks.get()) b->transform()->SetLocalScale(glm::vec3(0.0f));
    for (const auto& t : m_titleTexts) SetTextAlpha(t.get(), 0.0f);
    for (const auto& i : m_hideObject)
        if (engine::Image* image = i.get()) image->color.a = 0.0f;
    // The values are written while hidden, and before the alphas below, so they fade in already
    // filled. This call is virtual, so a derived popup can write its own.
    WriteTexts();
    SetTextAlpha(m_textScore.get(), 0.0f);
    SetTextAlpha(m_textCoins.get(), 0.0f);
    SetTextAlpha(m_textTimes.get(), 0.0f);
    SetTextAlpha(m_textKillers.get(), 0.0f);
}

void CollectionEndPopup::WriteTexts() {
    const LevelResult& result = MainModel::levelResult;
    if (engine::Text* t = m_textScore.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Text* t = m_textCoins.get()) t->text = GameExtension::CoinToString(result.levelCoin);
    if (engine::Text* t = m_textTimes.get())
        t->text = EndGamePopups::FormatDuration(EndGamePopups::GameSeconds());
    if (engine::Text* t = m_textKillers.get()) t->text = std::to_string(result.killer);
}

// Plays the stages one after another; most waits are shorter than or equal to the tweens' span
// plus a pause, so the stage constants decide the overlap. Pieces are checked for null where they
// are used, so a missing one is skipped while its wait still passes.
engine::Routine CollectionEndPopup::Reveal() {
    // 1. The letters the player got.
    const engine::Color got = m_colors[0];
    bool first = true;
    for (size_t i = 0; i < m_itemCollection.size(); ++i) {
        // The pause comes before each lit cell except the first. With cells 0, 2 and 3 lit they
        // start at 0, 0.2 and 0.4 s; the last ends at 0.65 s and the title starts at 1.15 s. With
        // none lit only the 0.5 s pause remains.
        if (!LightsCell(i)) continue;
        if (!first) co_await engine::Wait::SecondsRealtime(CELL_EVERY_SECONDS);
        first = false;
        if (engine::Image* cell = m_itemCollection[i].get())
            engine::Tweens::ColorTo(
                cell, [cell] { return cell->color; }, [cell](const engine::Color& c) { cell->color = c; },
                got, CELL_COLOR_SECONDS)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true);
    }
    if (!first) co_await engine::Wait::SecondsRealtime(CELL_COLOR_SECONDS);
    co_await engine::Wait::SecondsRealtime(AFTER_ROW_SECONDS);

    // 2. The title.
    FadeImage(m_title.get(), TITLE_SECONDS);
    if (engine::GameObject* t = m_textTitle.get()) Grow(t->transform(), TITLE_SECONDS);
    co_await engine::Wait::SecondsRealtime(AFTER_TITLE_SECONDS);

    // 3. The board, the popup's own stage, then its details and buttons.
    FadeImage(m_boardResult.get(), BOARD_SECONDS);
    co_await engine::Wait::SecondsRealtime(AFTER_BOARD_SECONDS);
    // The derived popup starts its own tweens here and returns how long to hold the details back;
    // 0 goes straight on.
    if (const float wait = StageExtras(); wait > 0.0f) co_await engine::Wait::SecondsRealtime(wait);
    if (engine::Image* piggy = m_imagePiggy.get()) {
        // The callback holds a Ref, as the bank may be gone when the fade ends. The coins drop
        // only then, onto a piggy that is fully visible.
        engine::Ref<PiggyBank> bank = m_piggyBank;
        engine::Tweens::Fade(
            piggy, [piggy] { return piggy->color; }, [piggy](const engine::Color& c) { piggy->color = c; },
            1.0f, DETAILS_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([bank] {
                if (PiggyBank* p = bank.get()) p->DoAction(PIGGY_COINS);
            });
    } else if (PiggyBank* p = m_piggyBank.get()) {
        p->DoAction(PIGGY_COINS);
    }
    FadeText(m_textScore.get(), DETAILS_SECONDS);
    FadeText(m_textCoins.get(), DETAILS_SECONDS);
    FadeText(m_textTimes.get(), DETAILS_SECONDS);
    FadeText(m_textKillers.get(), DETAILS_SECONDS);
    for (const auto& t : m_titleTexts) FadeText(t.get(), DETAILS_SECONDS);
    for (const auto& i : m_hideObject) FadeImage(i.get(), DETAILS_SECONDS);
    for (const auto& b : m_buttons)
        if (engine::Button* button = b.get()) Grow(button->transform(), DETAILS_SECONDS);

    // 4. The decline button, a moment later.
    co_await engine::Wait::SecondsRealtime(DETAILS_SECONDS + NO_THANKS_AFTER_SECONDS);
    // Starts 0.2 + 2.0 = 2.2 s after the details began to appear.
    if (engine::Button* b = m_buttonNoThanks.get()) Grow(b->transform(), NO_THANKS_SECONDS);
    co_await engine::Wait::SecondsRealtime(NO_THANKS_SECONDS);
    m_revealed = true;
}

// Callers should act only on true. The first call claims the exit and later ones get false, as
// does a dropped showing, which closes by itself.
bool CollectionEndPopup::BeginLeave() {
    if (m_leaving || m_dropped) return false;
    m_leaving = true;
    return true;
}

// Does not look at m_leaving, so a popup that has begun to leave can still be paid until it is
// closing or disabled.
bool CollectionEndPopup::CanPay() const {
    return !m_dropped && !isClosing() && isActiveAndEnabled();
}

// Needs both: AdsManager's answer alone could concern a video this popup did not ask for.
bool CollectionEndPopup::VideoPending() const {
    return m_askedVideo && AdsManager::IsVideoPending();
}

void CollectionEndPopup::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}
