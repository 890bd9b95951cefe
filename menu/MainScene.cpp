/*
 * Runs the main menu: it subscribes to hub events, routes button taps to popups, the store or a
 * game scene, and keeps the coin counter, badges, gifts and tutorial hand up to date. Awake sets
 * m_ready only once the configuration is loaded, and the display and first-frame steps depend on
 * it. OnEnable shows the menu, and Start runs the checks that may open popups. Panels are switched
 * by delayed routines timed against the background fade. Coin bonuses go through BonusCoinRoutine
 * and FlyCoin to OnUpdateCoin, which counts the label up.
 */
#include "menu/MainScene.h"

#include <algorithm>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hubs/DailyQuestController.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/PopupManager.h"
#include "menu/PopupStore.h"
#include "menu/RoutineHelper.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/TimeText.h"
#include "services/AdsManager.h"
#include "services/PromoActions.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"

namespace {

// A clock of the profile as seconds since `stamp`; an unreadable stamp counts as now (logged).
double SecondsSince(const std::string& stamp, const char* what) {
    // The same now serves as fallback and as end point, so an unreadable stamp gives exactly 0
    // seconds and a countdown built on it starts in full.
    const int64_t now = TimeText::NowTicks();
    return TimeText::SecondsBetween(TimeText::ParseOr(stamp, now, what), now);
}

void PlaySound(SoundType sound) {
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->PlaySound(sound, false, false);
}

// The progress-unlock skins not owned yet, in catalog order.
std::vector<int32_t> SkinUnlockCandidates() {
    // Stays empty when there is no catalog or when each such skin is owned; callers must test for
    // that before indexing.
    std::vector<int32_t> candidates;
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog) return candidates;
    for (int32_t skin : catalog->GetSkinIP())
        if (std::find(MainModel::unlockSkin.begin(), MainModel::unlockSkin.end(), skin) ==
            MainModel::unlockSkin.end())
            candidates.push_back(skin);
    return candidates;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

const std::vector<MainScene::MenuButton>& MainScene::MenuButtons() {
    static const std::vector<MenuButton> buttons = {
        {PopupType::LuckySpin, "Lucky spin", false},
        {PopupType::PiggyBank, "Piggy bank", false},
        {PopupType::Gifts, "Gifts", false},
        {PopupType::Setting, "Settings", false},
        {PopupType::DailyQuest, "Daily quests", false},
        {PopupType::DailyReward, "Daily reward", false},
        {PopupType::FreeCoins, "Free coins", false},
    };
    return buttons;
}

const MainScene::MenuButton* MainScene::FindMenuButton(PopupType popup) {
    // The pointer goes into MenuButtons' static table, so it stays valid; null means the popup has
    // no button row.
    for (const MenuButton& button : MenuButtons())
        if (button.popup == popup) return &button;
    return nullptr;
}

std::string MainScene::ComingSoonText(const MenuButton& button) {
    return std::string(button.title) + " is coming soon!";
}

// ---------------- Life cycle ----------------

void MainScene::Awake() {
    // Without a loaded configuration this only asks for the check and leaves m_ready false, so
    // nothing is subscribed and OnEnable and Start do nothing.
    if (!MainModel::isConfig) {
        MainController::CheckConfig();
        return;
    }
    m_ready = true;
    // The house ads' calls to action for the screens this one opens, while it is here.
    PromoActions::Serve(PromoAction::OpenStore, [this] { OpenStoreFunction(); });
    PromoActions::Serve(PromoAction::UpgradeBooster, [this] { OpenStoreOnTab(TabSelect::Cultivate); });
    PromoActions::Serve(PromoAction::LuckySpin, [] { MainController::OpenPopup(PopupType::LuckySpin); });
    m_subscriptions += MainController::onUpdateMainUi.Add(this, &MainScene::OnMainUI);
    m_subscriptions += MainController::onUpdateGiftsEvent.Add(this, &MainScene::OnUpdateGifts);
    m_subscriptions += MainController::updateCoinEvent.Add(this, &MainScene::OnUpdateCoin);
    m_subscriptions += MainController::onBonusCoinEvent.Add(this, &MainScene::OnBonusCoin);
    m_subscriptions += MainController::noticeFreeCoins.Add(this, &MainScene::OnNoticeFreeCoins);
    m_subscriptions += MainController::onUpdateUiTutorialEvent.Add(this, &MainScene::OnUpdateUiTutorial);
    m_subscriptions += MainController::onUpdateNotifyCanSpin.Add(this, &MainScene::OnUpdateNotifyCanSpin);
    m_subscriptions += MainController::onUpdateNotifyPiggyBank.Add(this, &MainScene::OnUpdateNotifyPiggyBank);
    m_subscriptions +=
        MainController::onUpdateNotifyDailyReward.Add(this, &MainScene::OnUpdateNotifyDailyReward);
    m_subscriptions +=
        MainController::onPlayExplosionEffectEvent.Add(this, &MainScene::OnPlayExplosionEffectEvent);
    m_subscriptions +=
        MainController::onUpdateTextCoinInMainEvent.Add(this, &MainScene::OnUpdateTextCoinInMainEvent);
    m_subscriptions += GameController::onReadyEvent.Add(this, &MainScene::OnReady);
    m_subscriptions += DailyQuestController::onUpgradeTimesEvent.Add(this, &MainScene::OnUpgradeTimes);
    m_subscriptions += DailyQuestController::onShowHandTutorialEvent.Add(this, &MainScene::OnHandTutorial);
    m_subscriptions +=
        DailyQuestController::onUpdateHandTutorialEvent.Add(this, &MainScene::OnUpdatePositionHandTutorial);
    m_subscriptions += DailyQuestController::onUpdateNotifyDailyQuestCanClaim.Add(
        this, &MainScene::OnUpdateNotifyDailyQuestCanClaim);

    struct Wiring {
        engine::Ref<engine::Button>* button;
        void (MainScene::*handler)();
    };
    const Wiring wiring[] = {
        {&playButton, &MainScene::SelectOnclick},
        {&storeButton, &MainScene::OpenStoreOnclick},
        {&luckySpinButton, &MainScene::OpenLuckySpinOnclick},
        {&piggyBankButton, &MainScene::OpenPiggyBankOnclick},
        {&giftsButton, &MainScene::OpenGiftsOnclick},
        {&settingsButton, &MainScene::OpenSettingOnclick},
        {&dailyQuestButton, &MainScene::OpenDailyQuestOnclick},
        {&dailyRewardButton, &MainScene::OpenDailyRewardOnClick},
        {&plusCoinButton, &MainScene::PlusCoinOnclick},
        {&increaseLengthButton, &MainScene::IncreaseLenghtOnclick},
    };
    // A button absent from the scene is skipped. The click subscriptions join the hub ones in
    // m_subscriptions, so one Clear drops both kinds.
    for (const Wiring& w : wiring)
        if (engine::Button* button = w.button->get()) m_subscriptions += button->onClick.Add(this, w.handler);

    // Hidden until RunFirstFrameChecks has updated the chest's start time and shows it again.
    SetActive(m_idleChest, false);
}

void MainScene::OnEnable() {
    if (m_ready && MainModel::isConfig) OnDisplay();
}

void MainScene::Start() {
    if (m_ready && MainModel::isConfig) RunFirstFrameChecks();
}

void MainScene::OnDestroy() {
    // Called before the configuration test, so the time of leaving is updated even when the rest
    // is skipped.
    MainModel::UpdateTimeStartOffline();
    // Two of these handlers captured this, so empty ones must replace them before the scene goes.
    if (m_ready)
        for (PromoAction action :
             {PromoAction::OpenStore, PromoAction::UpgradeBooster, PromoAction::LuckySpin})
            PromoActions::Serve(action, {});
    if (!MainModel::isConfig) return;
    m_subscriptions.Clear();
    MainModel::SaveConfig();
}

// ---------------- Display and arrival ----------------

void MainScene::OnDisplay() {
    if (SoundManager* sound = SoundManager::InstanceIfAny()) {
        sound->StopMusic();
        sound->PlayMusic(SoundType::MusicMenu);
    }
    MainController::ShowMainSceneUi(true, 0.0f);
    // The label and m_currentCoins start equal, since OnUpdateCoin counts from m_currentCoins
    // rather than from the text.
    m_currentCoins = MainModel::totalCoin;
    SetCoinLabel(std::to_string(m_currentCoins));
    MainController::UpdateGiftsUi();
    if (initField) initField(m_populationConfig);
    GameController::Ready();
}

void MainScene::OnReady() {
    // Skins is the tab unless the pending request below names another. The store cases can set the
    // tab after OpenStoreFunction because that call only schedules the panel, which appears
    // STORE_DELAY_SECONDS later.
    MainModel::firstTabSelect = TabSelect::Skins;
    if (!MainModel::goToInMain.first) return;
    switch (MainModel::goToInMain.second) {
        case GoToType::StoreColor:
            OpenStoreFunction();
            MainModel::firstTabSelect = TabSelect::Customizes;
            break;
        case GoToType::StoreFace:
            OpenStoreFunction();
            MainModel::firstTabSelect = TabSelect::Faces;
            break;
        case GoToType::Spin:
            OpenMenuPopup(PopupType::LuckySpin);
            break;
        default:
            break;
    }
    // Clears the request, so the next arrival does not open the same screen again.
    GameController::GoToMain(false, GoToType::Unknown);
}

// ---------------- First frame ----------------

void MainScene::RunFirstFrameChecks() {
    OnCalculateCanProgressUnlockSkin();
    OnCalculateTimeOfflineDiff();
    OnCalculateTimeGetDailyRewardDiff();
    OnCalculateHasFreeSpin();
    OnCalculateCanClaimPiggyBank();
    DailyQuestController::RefreshNotify();
    MainController::OnUpdateTimeStartCountingIdleChest();
    SetActive(m_idleChest, true);
    // The store opens unasked from this loss count on, even if a check above has opened a popup.
    if (MainModel::loseCount >= RemoteConfig::openCustomizeByLoseTimes) OpenStoreFunction();
}

void MainScene::OnCalculateCanProgressUnlockSkin() {
    // The flag lets this through once: it is cleared below just before the popup opens, and an
    // empty candidate list leaves it set.
    if (!MainModel::isPlayGameMode) return;
    const std::vector<int32_t> candidates = SkinUnlockCandidates();
    if (candidates.empty()) return;
    const auto size = static_cast<int32_t>(candidates.size());
    // index is a local copy, so resetting the profile's value below does not change it; the later
    // range test brings it to 0. With 3 candidates, an index of 5 ends as 0 and 2 stays 2. The
    // list shrinks as skins are unlocked, which is how a stored index can run past its end.
    int32_t index = MainModel::currentIndexSkinProgressUnlock;
    if (index != MainModel::preIndexSkinProgressUnlock) {
        if (index >= size || index < 0) MainModel::UpdateCurrentIndexSkinProgressUnlock(0);
        MainModel::UpdatePreIndexSkinProgressUnlock();
    }
    if (index >= size || index < 0) {
        MainModel::UpdateCurrentIndexSkinProgressUnlock(0);
        index = 0;
    }
    MainModel::isPlayGameMode = false;
    MainController::OpenPopup(PopupType::UnlockSkinProgress);
    MainController::ProgressUnlockThisSkin(candidates[static_cast<size_t>(index)]);
}

void MainScene::OnCalculateTimeOfflineDiff() {
    const int64_t now = TimeText::NowTicks();
    // Compares the two stored stamps, not the present moment; if neither can be read, both take
    // the same now and the gap is 0.
    const int64_t offline = TimeText::ParseOr(MainModel::timeStartOffline, now, "time-start-offline");
    const int64_t online = TimeText::ParseOr(MainModel::timeStartOnline, now, "time-start-online");
    engine::Log::Debug("[DEBUG] Last Offline: " + TimeText::ToText(offline) +
                       ", Now: " + TimeText::ToText(online));
    if (TimeText::SecondsBetween(offline, online) >= OFFLINE_REWARD_SECONDS)
        MainController::OpenPopup(PopupType::OfflineReward);
}

void MainScene::OnCalculateTimeGetDailyRewardDiff() {
    // Nothing happens until the difference is above zero; then the last-claimed mark is dropped
    // before the popup opens, so the popup comes up with it already false.
    if (MainController::CalculateTimeDiff() <= 0) return;
    if (MainModel::isClaimTheLastDailyReward) MainModel::UpdateIsClaimTheLastDailyReward(false);
    MainController::OpenPopup(PopupType::DailyReward);
    MainController::UpdateNotifyDailyReward(true);
}

void MainScene::OnCalculateHasFreeSpin() {
    const double left =
        GameConstant::COUNT_DOWN_TIME_LUCKY_SPIN - SecondsSince(MainModel::timeLuckySpin, "time-lucky-spin");
    // A spin in stock is enough. Otherwise the countdown must have under one second left: 0.4
    // counts as ready, 1.0 does not.
    MainController::UpdateNotifyCanSpin(MainModel::spinQuantity > 0 || left < 1.0);
}

void MainScene::OnCalculateCanClaimPiggyBank() {
    MainController::UpdateNotifyPiggyBank(static_cast<float>(MainModel::piggyBank) >=
                                          GameConstant::MIN_EARNED_PIGGY_BANK);
}

// ---------------- Buttons ----------------

void MainScene::PlayClick() {
    PlaySound(SoundType::AudioClick);
}

void MainScene::SelectOnclick() {
    PlayClick();
    SelectFunction();
}

void MainScene::SelectFunction() {
    // Players with few losses skip the mode choice: with a threshold of 3, losses 0 to 2 go
    // straight to the Infinity scene. The same scene is the fallback when the selection popup is
    // not available.
    if (MainModel::loseCount < RemoteConfig::openChooseModeByLoseTimes) {
        MainController::OpenScene(SceneType::Infinity);
        return;
    }
    if (!CanHavePopup(PopupType::Select)) {
        engine::Log::Warning("MainScene: no mode selection in this scene; starting the endless mode");
        MainController::OpenScene(SceneType::Infinity);
        return;
    }
    MainController::OpenPopup(PopupType::Select);
}

void MainScene::OpenStoreOnclick() {
    PlayClick();
    OpenStoreFunction();
}

void MainScene::OpenLuckySpinOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::LuckySpin);
}

void MainScene::OpenPiggyBankOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::PiggyBank);
}

void MainScene::OpenGiftsOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::Gifts);
}

void MainScene::OpenSettingOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::Setting);
}

void MainScene::OpenDailyQuestOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::DailyQuest);
}

void MainScene::OpenDailyRewardOnClick() {
    PlayClick();
    OpenMenuPopup(PopupType::DailyReward);
}

void MainScene::PlusCoinOnclick() {
    PlayClick();
    OpenMenuPopup(PopupType::FreeCoins);
}

void MainScene::OpenMenuPopup(PopupType popup) {
    const MenuButton* button = FindMenuButton(popup);
    // Free coins needs no popup, only a notice through NoticeFreeCoin, so it is exempt from the
    // availability test. Only a popup with a row in the table can be refused below; one without a
    // row is passed on to OpenPopup.
    const bool available = popup == PopupType::FreeCoins || CanHavePopup(popup);
    if (button && (button->comingSoon || !available)) {
        MainController::ShowNotice(ComingSoonText(*button));
        return;
    }
    if (popup == PopupType::FreeCoins) {
        MainController::NoticeFreeCoin(true);
        return;
    }
    MainController::OpenPopup(popup);
}

bool MainScene::CanHavePopup(PopupType popup) const {
    // A live object in the manager's field is enough; failing that, a template under the popup's
    // name will do.
    if (PopupManager* manager = popupManager.get())
        if (engine::Ref<engine::GameObject>* field = manager->Field(popup); field && field->get())
            return true;
    return engine::Templates::Has(PopupManager::TemplateName(popup));
}

void MainScene::IncreaseLenghtOnclick() {
    PlayClick();
    // The video may end after the scene has gone, so the callback holds a Ref and tests it before
    // touching the button panel. The length bonus, quest count and tracking stay outside that test
    // and go through either way.
    engine::Ref<MainScene> self(this);
    AdsManager::RequestVideoReward([self] {
        DailyQuestController::X2LenghtSnake(1);
        MainModel::increaseSnake = X2_LENGTH_POINTS;
        if (MainScene* scene = self.get()) SetActive(scene->m_increaseLengthUi, false);
        MainController::IncreaseLenghtUi(X2_LENGTH_POINTS);
        TrackingManager::WatchAdUpSize();
    });
}

void MainScene::CheatShowProgressSkin() {
    MainModel::UpdateCurrentProgressUnlockSkin(20);
    // Takes the first candidate, skipping the stored index and the isPlayGameMode gate that the
    // regular path uses.
    const std::vector<int32_t> candidates = SkinUnlockCandidates();
    if (candidates.empty()) return;
    MainController::OpenPopup(PopupType::UnlockSkinProgress);
    MainController::ProgressUnlockThisSkin(candidates.front());
}

// ---------------- Store and main UI ----------------

void MainScene::OpenStoreFunction() {
    MainController::ShowMainSceneUi(false, 0.0f);
    // With raycasts off, the fading image cannot catch taps meant for the store while it clears.
    if (engine::Image* fading = m_fading.get()) fading->raycastTarget = false;
    FadeBackGround(0.0f, 1.0f, {});
    engine::Ref<engine::GameObject> store = m_store;
    // The lambda captures nothing and takes the panel as a parameter: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda.
    // RoutineHelper, not this scene, runs it.
    RoutineHelper::NewRoutine([](engine::Ref<engine::GameObject> panel) -> engine::Routine {
        co_await engine::Wait::Seconds(STORE_DELAY_SECONDS);
        if (engine::GameObject* go = panel.get()) go->SetActive(true);
        RoutineHelper::AddRoutineHelper();
    }(store));
}

void MainScene::OpenStoreOnTab(TabSelect tab) {
    OpenStoreFunction();
    StartRoutine(SelectStoreTabLater(tab));
}

engine::Routine MainScene::SelectStoreTabLater(TabSelect tab) {
    // The panel comes up after its delay and opens on its first tab; this one is chosen after that.
    co_await engine::Wait::Seconds(STORE_DELAY_SECONDS);
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    engine::GameObject* panel = m_store.get();
    // The tab is set only if the panel is really up; one closed in the meantime is left alone.
    if (PopupStore* store = panel ? panel->GetComponent<PopupStore>() : nullptr;
        store && panel->activeInHierarchy())
        store->SelectTab(tab);
}

void MainScene::OnMainUI(bool active, float delay) {
    // Input is blocked or released at once, while the picture changes with the fade; delay shifts
    // only the fade, not the switch in MainUiLater.
    if (engine::Image* fading = m_fading.get()) fading->raycastTarget = !active;
    FadeBackGround(active ? 0.0f : 1.0f, delay, {});
    StartRoutine(MainUiLater(active));
}

engine::Routine MainScene::MainUiLater(bool active) {
    co_await engine::Wait::Seconds(FADE_SECONDS);
    SetActive(m_mainUi, active);
}

void MainScene::FadeBackGround(float alpha, float delay, std::function<void()> onComplete) {
    engine::Image* fading = m_fading.get();
    // No image means no tween to finish, so the completion runs at once and a caller is not left
    // waiting for it.
    if (!fading) {
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<engine::Image> image(fading);
    engine::Tweens::Fade(
        fading, [image] { return image ? image->color : engine::Color::White(); },
        [image](const engine::Color& c) {
            if (engine::Image* i = image.get()) i->color = c;
        },
        alpha, FADE_SECONDS)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(onComplete));
}

// ---------------- Coins ----------------

void MainScene::SetCoinLabel(const std::string& text) {
    if (engine::Text* label = m_textCoin.get()) label->SetText(text);
}

void MainScene::OnUpdateCoin(int32_t coin) {
    // A running count must stop first, or two tweens would write the label. Because each step
    // stores its value in m_currentCoins, the new count starts from the number on screen: stopped
    // at 480 on the way to 500, a call for 600 runs from 480 to 600.
    m_coinTween.Kill();
    if (coin == m_currentCoins) {
        SetCoinLabel(GameExtension::CoinToString(coin));
        return;
    }
    m_coinTween = engine::Tweens::Value<int>(this, m_currentCoins, coin, 1.0f, [this](const int& value) {
        m_currentCoins = value;
        SetCoinLabel(GameExtension::CoinToString(value));
    });
}

void MainScene::OnUpdateTextCoinInMainEvent() {
    m_currentCoins = MainModel::totalCoin;
    SetCoinLabel(std::to_string(m_currentCoins));
}

void MainScene::OnBonusCoin(int32_t coin) {
    engine::GameObject* panel = m_bonusCoin.get();
    if (!panel) return;
    panel->SetActive(true);
    if (engine::Transform* value = panel->transform()->Find("text-coin-value"))
        if (auto* label = value->gameObject()->GetComponent<engine::Text>())
            label->SetText("+" + std::to_string(coin));
    // A second bonus restarts the sequence, so an earlier routine cannot hide the panel in the
    // middle of the new one.
    StopRoutine(m_bonusRoutine);
    m_bonusRoutine = StartRoutine(BonusCoinRoutine(coin));
}

engine::Routine MainScene::BonusCoinRoutine(int32_t coin) {
    co_await engine::Wait::Seconds(0.5f);
    engine::GameObject* panel = m_bonusCoin.get();
    engine::Transform* iconObject = panel ? panel->transform()->Find("icon") : nullptr;
    auto* icon = iconObject ? iconObject->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* layer = m_layerEffect.get();
    engine::RectTransform* finish = m_coinCompleteFinishPos.get();
    // The total must already include the bonus: with a total of 500 and a bonus of 30, last is 470
    // and each landing coin counts towards 470 + 30 = 500.
    const int32_t last = MainModel::totalCoin - coin;
    // The number of pictures is capped, so one flying coin need not equal one coin of the bonus. A
    // bonus of zero or less flies nothing and leaves the counter alone.
    const int32_t count = std::min(coin, MAX_FLYING_COINS);
    if (icon && layer && finish && count > 0) {
        // The path in the effect layer's units: the icon, a step up and left, the counter.
        auto centre = [layer](engine::RectTransform* rect) {
            const engine::RectF r = rect->screenRect();
            const glm::vec2 local = layer->ScreenToLocal({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
            return glm::vec3(local.x, local.y, 0.0f);
        };
        const glm::vec3 start = centre(icon);
        // An icon at (200, -50) gives the points (200, -50), (100, 50) and the counter's centre.
        const std::vector<glm::vec3> path = {start, start + glm::vec3(-100.0f, 100.0f, 0.0f), centre(finish)};
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0) co_await engine::Wait::Seconds(COIN_SPAWN_SECONDS);
            FlyCoin(icon, path, last, coin);
        }
        co_await engine::Wait::Seconds(COIN_SPAWN_SECONDS);
    } else if (count > 0) {
        // Nothing to fly with: the counter still ends at the total.
        OnUpdateCoin(last + coin);
    }
    co_await engine::Wait::Seconds(1.0f);
    SetActive(m_bonusCoin, false);
}

void MainScene::FlyCoin(engine::RectTransform* icon, const std::vector<glm::vec3>& path, int32_t last,
                        int32_t coin) {
    engine::RectTransform* layer = m_layerEffect.get();
    auto* copy = engine::RectTransform::CreateAt("coin", layer->transform(), {0.5f, 0.5f},
                                                 {path.front().x, path.front().y}, icon->size());
    auto* image = copy->gameObject()->AddComponent<engine::Image>();
    if (auto* source = icon->GetComponent<engine::Image>()) {
        image->sprite = source->sprite;
        image->color = source->color;
        image->preserveAspect = true;
    }
    image->raycastTarget = false;
    // Only the alpha is cleared, so the fade-in below brings back the icon's own tint.
    engine::Color clear = image->color;
    clear.a = 0.0f;
    image->color = clear;
    ++m_coinsSpawned;

    engine::Ref<engine::Image> ref(image);
    engine::Transform* t = copy->transform();
    engine::Ref<engine::GameObject> object(copy->gameObject());
    engine::Ref<MainScene> self(this);
    auto getColor = [ref] { return ref ? ref->color : engine::Color::White(); };
    auto setColor = [ref](const engine::Color& c) {
        if (engine::Image* i = ref.get()) i->color = c;
    };
    t->SetLocalScale({3.0f, 3.0f, 1.0f});
    engine::Tweens::Fade(image, getColor, setColor, 1.0f, 0.2f);
    // The first point is dropped because the copy already stands there.
    std::vector<glm::vec3> waypoints(path.begin() + 1, path.end());
    // Each stage starts the next on completion: 0.2 s shrinking from 3 to 1, 0.8 s along the path,
    // 0.5 s growing and fading out, so the counter is updated about 1.5 s after the spawn. The raw
    // pointers t and image are used only after object shows that the copy still exists; the scene
    // has its own Ref.
    engine::Tweens::Scale(t, glm::vec3(1.0f, 1.0f, 1.0f), 0.2f)
        .OnComplete([t, object, waypoints, getColor, setColor, self, last, coin, image] {
            if (!object) return;
            engine::Tweens::LocalPath(t, waypoints, 0.8f, engine::PathType::CatmullRom, 10)
                .SetEase(engine::Ease::InCubic)
                .OnComplete([t, object, getColor, setColor, self, last, coin, image] {
                    if (!object) return;
                    PlaySound(SoundType::AudioEatCoin);
                    engine::Tweens::Scale(t, glm::vec3(3.0f, 3.0f, 1.0f), 0.5f);
                    engine::Tweens::Fade(image, getColor, setColor, 0.0f, 0.5f)
                        .OnComplete([object, self, last, coin] {
                            if (MainScene* scene = self.get()) scene->OnUpdateCoin(last + coin);
                            if (engine::GameObject* go = object.get()) engine::Destroy(go);
                        });
                });
        });
}

// ---------------- Gifts ----------------

void MainScene::OnUpdateGifts() {
    // Only one countdown may run, or each would grant a gift at its end.
    StopRoutine(m_giftRoutine);
    m_giftRoutine = StartRoutine(GiftRoutine());
}

engine::Routine MainScene::GiftRoutine() {
    const bool pending = MainModel::giftQuantity > 0;
    SetActive(m_giftsUi, pending);
    // With a gift waiting the button stays shown and no countdown runs.
    if (pending) co_return;
    // The stamp is read once and whole seconds are taken off: 2.5 s left takes three waits (1.5,
    // 0.5, -0.5), so the count rounds up to the next full second. With nothing left the loop is
    // skipped and the gift is granted at once.
    double remaining = GameConstant::COUNT_DOWN_TIME_GIFTS - SecondsSince(MainModel::timeGifts, "time-gifts");
    while (remaining > 0.0) {
        co_await engine::Wait::Seconds(1.0f);
        remaining -= 1.0;
    }
    SetActive(m_giftsUi, true);
    MainModel::UpdateGiftQuantity(1);
}

// ---------------- Badges, panels, effect ----------------

void MainScene::OnNoticeFreeCoins(bool active) {
    SetActive(m_noticeFreeCoins, active);
}

void MainScene::OnUpdateNotifyCanSpin(bool active) {
    SetActive(m_spinNotify, active);
}

void MainScene::OnUpdateNotifyPiggyBank(bool active) {
    SetActive(m_piggyBankNotify, active);
}

void MainScene::OnUpdateNotifyDailyReward(bool active) {
    SetActive(m_dailyRewardNotify, active);
}

void MainScene::OnUpdateNotifyDailyQuestCanClaim(bool active) {
    SetActive(m_dailyQuestNotify, active);
}

void MainScene::OnPlayExplosionEffectEvent(float delayTime) {
    StartRoutine(ExplosionLater(delayTime));
}

engine::Routine MainScene::ExplosionLater(float delaySeconds) {
    co_await engine::Wait::Seconds(delaySeconds);
    if (engine::ParticleSystem* effect = m_explosionEffect.get()) effect->Play();
}

// ---------------- Daily quests and the hand ----------------

void MainScene::OnUpgradeTimes() {
    OpenStoreFunction();
}

void MainScene::OnHandTutorial(QuestType quest, std::any /*data*/) {
    engine::RectTransform* anchor = nullptr;
    switch (quest) {
        case QuestType::Spin:
            anchor = m_tutorialLuckySpin.get();
            break;
        case QuestType::Recive1IdleChest:
            anchor = m_tutorialIdleChest.get();
            break;
        case QuestType::X2Lenght:
            anchor = m_tutorialX2LenghtSnake.get();
            break;
        case QuestType::RecivePiggyBank:
            anchor = m_tutorialPiggyBank.get();
            break;
        default:
            return;
    }
    // Asked after the switch, so a quest this screen has no anchor for does not call it. An unset
    // or refusing callback means no request to move the hand.
    if (!takeHandTutorial || !takeHandTutorial()) return;
    // The quest hub hands the anchor back to every screen; this screen is the one that moves the hand.
    DailyQuestController::UpdatePositionHandTutorial(anchor);
}

void MainScene::OnUpdatePositionHandTutorial(engine::RectTransform* anchor) {
    // The tutorial is switched on even when the anchor is null; the hand then keeps its old
    // position.
    MainController::UpdateUiTutorial(true);
    engine::RectTransform* hand = m_handTutorial.get();
    engine::RectTransform* parent = hand ? hand->parentRect() : nullptr;
    if (!hand || !anchor || !parent) return;
    // The anchor and the hand can have different parents, so the position goes through screen
    // space: a rect at (100, 200) sized 80 by 40 has its centre at (140, 220), which is then
    // converted to the units of the hand's parent.
    const engine::RectF r = anchor->screenRect();
    const glm::vec2 local = parent->ScreenToLocal({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    // Centred anchors come first, as the position set next is measured from them.
    hand->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    hand->SetAnchoredPosition(local);
}

void MainScene::OnUpdateUiTutorial(bool active) {
    engine::RectTransform* hand = m_handTutorial.get();
    engine::Transform* layer = hand ? hand->transform()->parent() : nullptr;
    // The hand's parent is switched rather than the hand, so whatever else is in that layer goes
    // with it.
    if (layer) layer->gameObject()->SetActive(active);
}
