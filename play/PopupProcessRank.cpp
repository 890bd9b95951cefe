/*
 * Builds and runs a reward popup that holds play stopped until its coins are collected. Build
 * assembles the widgets in a template root and wires the claim button, while OnEnable refreshes
 * the flag, the amount and the title on each showing. The button and the back key both end in
 * ClaimOnclick, and one flag keeps that to a single payment per showing.
 */
#include "play/PopupProcessRank.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

void PopupProcessRank::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::ProcessRank),
                                [](engine::GameObject& root) { Build(root); });
}

PopupProcessRank* PopupProcessRank::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeButton = false;  // the reward is always taken
    options.footerHeight = 170.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "NEW RANK!", kSize, options);
    auto* popup = root.AddComponent<PopupProcessRank>();
    popup->popupType = PopupType::ProcessRank;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);

    engine::Transform* content = frame.content->transform();
    engine::RectTransform* badge = engine::RectTransform::Create("badge", content);
    badge->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    badge->sizeDelta = {130.0f, 130.0f};
    badge->SetAnchoredPosition({0.0f, -64.0f});
    Widgets::MakeImage(badge->transform(), "glow", "particle_soft", {280.0f, 280.0f})->color =
        engine::Color(1.0f, 0.85f, 0.3f, 0.4f);
    Widgets::MakeImage(badge->transform(), "icon", "icon_trophy", {120.0f, 120.0f});

    // Rank 0 only fills the space at build time; OnEnable writes the real rank before the popup is
    // read.
    engine::Text* title = Widgets::MakeText(content, "title", TitleFor(0), 46.0f,
                                            engine::Text::Alignment::MiddleCenter, Palette::kTextLight);
    title->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title->rectTransform()->pivot = {0.5f, 1.0f};
    title->rectTransform()->SetOffsets({20.0f, -200.0f}, {-20.0f, -140.0f});
    popup->m_textTitle = title;

    engine::Transform* stats = EndGamePopups::MakeStatColumn(content, {0.2f, 0.0f}, {0.8f, 0.0f}, 0.0f);
    if (auto* rect = stats->gameObject()->GetComponent<engine::RectTransform>())
        rect->SetOffsets({0.0f, 6.0f}, {0.0f, 94.0f});
    engine::Text* coins = EndGamePopups::MakeStatRow(stats, "coins", "icon_coin", "", {340.0f, 88.0f});
    if (coins) coins->color = Palette::kTextGold;
    popup->m_textCoin = coins;

    engine::Button* claim = PopupLook::MakeButton(frame.footer->transform(), "CLAIM", "button_green",
                                                  "booster_Accelerate", {420.0f, 140.0f});
    popup->subscriptions += claim->onClick.Add([popup] { popup->ClaimOnclick(); });
    popup->buttonClaim = claim;
    return popup;
}

std::string PopupProcessRank::TitleFor(int32_t rank) {
    std::string title = FORMAT_TITLE;
    const std::string slot = "{0}";
    // The position from find is used unchecked, so FORMAT_TITLE must keep its "{0}": without it,
    // replace would throw std::out_of_range.
    title.replace(title.find(slot), slot.size(), std::to_string(rank));
    return title;
}

void PopupProcessRank::OnEnable() {
    PopupBase::OnEnable();
    // A popup enabled again must be claimable again, so the flag falls here and not when the popup
    // closes.
    m_claimed = false;
    // Play waits for the claim, even when a pause in the show has resumed it meanwhile.
    MainModel::isStop = true;
    // The amount is copied once, so the coins paid are the coins displayed even if the model's
    // pair changes while the popup is up.
    m_totalCoin = MainModel::coinProcessRank.second;
    if (engine::Text* t = m_textCoin.get()) t->text = "+" + GameExtension::CoinToString(m_totalCoin);
    if (engine::Text* t = m_textTitle.get()) t->text = TitleFor(MainModel::coinProcessRank.first);
}

void PopupProcessRank::ClaimOnclick() {
    PlayClickSound();
    // The click sounds for every press, but a second press, or one during closing, stops here
    // before it can pay again.
    if (m_claimed || isClosing()) return;
    // Raised before anything is paid, so a press that arrives during the calls below is already
    // refused.
    m_claimed = true;
    engine::Log::Info("PopupProcessRank: " + std::to_string(m_totalCoin) + " coins paid, play resumes");
    MainModel::isStop = false;
    MainController::BonusCoin(m_totalCoin, 1);
    GameController::Accelerate(MainModel::snakePlayer.get(), ACCELERATE_SECONDS);
    GameController::ClosePopup(PopupType::ProcessRank);
}

bool PopupProcessRank::OnBackKey() {
    // Returns true only when the key was turned into a claim; after a claim or during closing it
    // does nothing and returns false.
    if (m_claimed || isClosing()) return false;
    ClaimOnclick();
    return true;
}
