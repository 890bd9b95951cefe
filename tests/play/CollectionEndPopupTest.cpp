// The two ends of a Collection game: the staged reveal (which letters light and when, the decline
// button last), the win's rewards (paid and saved on opening, twice more by video, the next arrival
// they point to), the lose popup's x2 coins and its replay by video, and rewards that come too late.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/AlphabetManager.h"
#include "arena/Snake.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/Template.h"
#include "engine/storage/KeyValueStore.h"
#include "play/PopupLoseCollection.h"
#include "play/PopupTestKit.h"
#include "play/PopupWinCollection.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"

namespace {

// Each test draws its word with Word first and then calls Open, because the popup builds its cells
// and rewards from the word that was drawn. Values the popup reads from MainModel are likewise set
// before Open.
class CollectionEndPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        MainModel::sceneType = SceneType::Collection;
        MainModel::isConfig = true;  // a loaded profile: claims save it
    }
    // This game's word, drawn by a letter manager from a catalog that holds only it.
    AlphabetManager* Word(const std::string& word, std::vector<RewardCollection> rewards) {
        // The catalog has one entry, so the random draw below can only give this word. It has to
        // be in place before RandomCharCollection runs.
        auto data = std::make_shared<CollectionData>();
        data->m_charCollections = {Chars{word, 1, std::move(rewards)}};
        AssetGameManager::Instance()->collectionDatas = data;
        auto* letters = engine::GameObject::Create("AlphabetManager")->AddComponent<AlphabetManager>();
        letters->RandomCharCollection();
        return letters;
    }
    // Two frames pass before the lookup, so callers get a popup that has already started. A
    // missing popup is reported with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the null pointer still reaches the caller.
    template <class T>
    T* Open(PopupType type) {
        GameController::OpenPopup(type);
        Frames(2);
        T* popup = Popup<T>(type);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Index of each cell that shows the got colour now.
    static std::vector<size_t> Lit(const CollectionEndPopup& popup) {
        // The colour is compared exactly, so a cell counts only once it has fully reached the got
        // colour, not while it is still changing. Empty cell references are skipped, but they keep
        // their index.
        std::vector<size_t> lit;
        for (size_t i = 0; i < popup.m_itemCollection.size(); ++i)
            if (const engine::Image* cell = popup.m_itemCollection[i].get())
                if (cell->color == popup.m_colors[0]) lit.push_back(i);
        return lit;
    }
    // The limit sits just under 1 to allow for float rounding at the end of the growth. A null
    // button counts as not grown.
    static bool Grown(const engine::Ref<engine::Button>& button) {
        return button.get() && button->transform()->localScale().x >= 0.999f;
    }
    // What a later run finds on disk.
    int64_t Stored(const char* key) {
        // Reopening reads back what was really written, not what the model holds in memory.
        // MainModel is pointed at the reopened store so that later claims in the same test save
        // there too. The default of -1 tells a key that was never written from a stored 0.
        engine::KeyValueStore& disk = m_store->Reopen();
        MainModel::SetStore(&disk);
        return disk.GetInt(key, -1);
    }
};

TEST_F(CollectionEndPopupTest, TheWinLightsEveryLetterInTurnThenTheBoardThenTheDeclineButton) {
    Word("GOLD", {{RewardCollectionType::Coin, 10}});
    // Starting from 3 shows that opening the popup adds one to the count; a start of 0 could not
    // tell that from setting it to 1.
    MainModel::countStartGamePlay = 3;
    PopupWinCollection* popup = Open<PopupWinCollection>(PopupType::WinCollection);
    ASSERT_TRUE(popup->started());
    EXPECT_EQ(MainModel::countStartGamePlay, 4);
    ASSERT_EQ(popup->m_itemCollection.size(), 4u);
    EXPECT_EQ(popup->m_charCollection, (std::vector<char>{'G', 'O', 'L', 'D'}));
    // Nothing of the reveal may show yet: no cell lit, title and board fully transparent, claim
    // button not grown. The steps below add up from this point.
    EXPECT_TRUE(Lit(*popup).empty());
    EXPECT_EQ(popup->m_title->color.a, 0.0f);
    EXPECT_EQ(popup->m_boardResult->color.a, 0.0f);
    EXPECT_FALSE(Grown(popup->buttonClaim));

    // A cell every 0.2 s, each taking 0.25 s.
    StepSeconds(0.3f);
    // The four cells start at 0, 0.2, 0.4 and 0.6 s and finish at 0.25, 0.45, 0.65 and 0.85 s. At
    // 0.3 s only the first is done; the second is still on its way.
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0}));
    StepSeconds(0.4f);
    // At 0.7 s the third cell is done (0.65 s) and the fourth is not (0.85 s).
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0, 1, 2}));
    StepSeconds(0.2f);
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0, 1, 2, 3}));
    // At 0.9 s the whole word is lit, yet the board is still transparent: it waits for the last
    // letter.
    EXPECT_EQ(popup->m_boardResult->color.a, 0.0f);

    // Title, board, the win's stage, then the buttons; the decline button 2 s after them.
    StepSeconds(2.2f);
    EXPECT_GT(popup->m_title->color.a, 0.99f);
    EXPECT_GT(popup->m_boardResult->color.a, 0.99f);
    EXPECT_TRUE(Grown(popup->buttonClaim));
    EXPECT_TRUE(Grown(popup->buttonX2));
    // This is 3.1 s into the reveal. The decline button is still missing at 4.6 s and has grown by
    // 5.6 s, so the two steps below bracket its arrival.
    EXPECT_FALSE(Grown(popup->m_buttonNoThanks));
    EXPECT_LT(popup->m_content->transform()->localScale().x, 0.51f);
    StepSeconds(1.5f);
    EXPECT_FALSE(Grown(popup->m_buttonNoThanks));
    StepSeconds(1.0f);
    EXPECT_TRUE(Grown(popup->m_buttonNoThanks));
    EXPECT_TRUE(popup->revealed());
}

// The lose popup takes its letters from the player's snake, so this test needs a real snake in
// MainModel::snakePlayer before the popup opens.
TEST_F(CollectionEndPopupTest, TheLoseLightsOnlyTheLettersThePlayerHolds) {
    Word("GOLD", {});
    SnakeTemplates::RegisterDefaults();
    Snake* player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER)->GetComponent<Snake>();
    MainModel::snakePlayer = player;
    Frame();  // the snake starts with an empty letter map
    // Filled only after the frame above, or the snake's start would empty it again. The keys are
    // positions in the word: 0 is the G and 2 is the L. The L is held twice but still lights a
    // single cell.
    player->DictionaryCollection() = {{0, 1}, {2, 2}};
    PopupLoseCollection* popup = Open<PopupLoseCollection>(PopupType::LoseCollection);
    ASSERT_EQ(popup->m_itemCollection.size(), 4u);
    // The message prints the size of the snake's own map, so a failure shows whether the snake or
    // the popup lost the entries.
    EXPECT_EQ(popup->m_dictCollection.size(), 2u) << player->DictionaryCollection().size();
    StepSeconds(0.1f);
    // At 0.1 s the first cell is still changing, and an unfinished cell does not count as lit.
    EXPECT_EQ(Lit(*popup), std::vector<size_t>{});
    StepSeconds(0.2f);
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0}));
    StepSeconds(0.2f);  // the third cell starts 0.2 s after the first: the second takes no time
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0, 2}));
    StepSeconds(5.0f);
    // Long after the last cell's turn, positions 1 and 3 are still unlit, and the reveal has ended
    // all the same.
    EXPECT_EQ(Lit(*popup), (std::vector<size_t>{0, 2}));
    EXPECT_TRUE(popup->revealed());
}

// The coins go from 500 to 600 on opening and to 800 after the video, which adds 2 x 100. The
// spins go from 0 to 1 and then to 3.
TEST_F(CollectionEndPopupTest, TheWinPaysOnOpeningAndSavesThenTheVideoPaysTwiceMore) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    Word("SNAKE", {{RewardCollectionType::Coin, 100}, {RewardCollectionType::Spin, 1}});
    MainModel::totalCoin = 500;
    MainModel::spinQuantity = 0;
    PopupWinCollection* popup = Open<PopupWinCollection>(PopupType::WinCollection);
    EXPECT_EQ(MainModel::totalCoin, 600);
    EXPECT_EQ(MainModel::spinQuantity, 1);
    EXPECT_EQ(Stored(GameConstant::PLAYER_PREF_TOTAL_COIN), 600) << "paid is saved at once";
    EXPECT_EQ(Stored(GameConstant::PLAYER_PREF_SPIN_QUANTITY), 1);
    // A claim is one payout of the whole reward list: two rewards paid on opening make one claim,
    // and the video's double payment makes the second.
    EXPECT_EQ(popup->claims(), 1);
    ASSERT_EQ(popup->m_objectReward.size(), 2u);
    // The reward icons keep the order of the word's reward list, which is why they can be checked
    // by index.
    EXPECT_EQ(popup->m_objectReward[0]->name, "icon-coins");
    EXPECT_EQ(popup->m_objectReward[1]->name, "icon-spin");
    // Coins show the bare number, while a spin shows its quantity with an X in front.
    EXPECT_EQ(popup->m_objectReward[0]
                  ->transform()
                  ->Find("text-quantity")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "100");
    EXPECT_EQ(popup->m_objectReward[1]
                  ->transform()
                  ->Find("text-quantity")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "X1");
    // Events are drained before counting, here and below, so that the count includes those still
    // waiting to be delivered.
    DrainEvents();
    EXPECT_EQ(analytics.Count("ABC_MODE_WIN"), 1);

    StepSeconds(4.0f);
    popup->X2RewardOnclick();
    // Closing without the reward pays nothing and leaves the popup open for another try, so the
    // second click below can still earn the doubling.
    network.CloseRewarded();  // closed early: nothing
    EXPECT_EQ(MainModel::totalCoin, 600);
    EXPECT_EQ(mainScenes, 0);
    popup->X2RewardOnclick();
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::totalCoin, 800);
    EXPECT_EQ(MainModel::spinQuantity, 3);
    EXPECT_EQ(Stored(GameConstant::PLAYER_PREF_TOTAL_COIN), 800);
    EXPECT_EQ(popup->claims(), 2);
    EXPECT_EQ(mainScenes, 1);
    EXPECT_EQ(MainModel::goToInMain.first, false) << "the video's way out sets no arrival";
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_X2_REWARD_ABC"), 1);

    // After the paid video both ways out are spent: neither another doubling nor the go-to button
    // pays or opens the main scene a second time.
    popup->X2RewardOnclick();  // gone: no second doubling
    popup->GoToOnclick();
    EXPECT_EQ(MainModel::totalCoin, 800);
    EXPECT_EQ(mainScenes, 1);
}

TEST_F(CollectionEndPopupTest, TheRewardsPickTheNextArrivalTheLastOneWins) {
    struct Case {
        std::vector<RewardCollection> rewards;
        std::pair<bool, GoToType> arrival;
    };
    // The first and third cases hold the same two kinds in opposite order and give different
    // arrivals, so the order decides and not a fixed priority. Coins, revive tickers and size
    // increases set no arrival, which leaves the flag false.
    const Case cases[] = {
        {{{RewardCollectionType::FreeColor, 1}, {RewardCollectionType::Spin, 2}}, {true, GoToType::Spin}},
        {{{RewardCollectionType::FreeFace, 1}}, {true, GoToType::StoreFace}},
        {{{RewardCollectionType::Spin, 1}, {RewardCollectionType::FreeColor, 1}},
         {true, GoToType::StoreColor}},
        {{{RewardCollectionType::Coin, 50}, {RewardCollectionType::ReviveTicker, 1}},
         {false, GoToType::Unknown}},
        {{{RewardCollectionType::IncreaseSize, 2}}, {false, GoToType::Unknown}},
    };
    for (const Case& c : cases) {
        GameController::Init();
        // Cleared for each case, or the arrival left by the case before could make a later check
        // pass by itself.
        MainModel::goToInMain = {false, GoToType::Unknown};
        // The old letter manager goes, and a frame passes, before Word makes the next one, so that
        // the popup reads this case's word.
        if (AlphabetManager* old = AlphabetManager::Instance()) engine::Destroy(old->gameObject());
        Frame();
        Word("CAT", c.rewards);
        PopupWinCollection* popup = Open<PopupWinCollection>(PopupType::WinCollection);
        EXPECT_EQ(popup->m_goToMain, c.arrival);
        StepSeconds(4.0f);
        // The counter runs on through the cases, so each one is measured against its own starting
        // value.
        const int before = mainScenes;
        popup->GoToOnclick();
        // The popup picks the arrival on opening, but the value is checked in MainModel only here,
        // after the button has handed it over.
        EXPECT_EQ(MainModel::goToInMain, c.arrival);
        EXPECT_EQ(mainScenes, before + 1);
        // The closing gets 0.3 s to finish before the next case opens the same popup type.
        GameController::ClosePopup(PopupType::WinCollection);
        StepSeconds(0.3f);
    }
}

// Each kind has its own quantity, from 2 to 5, so a reward sent to the wrong stock would show up
// as a wrong number.
TEST_F(CollectionEndPopupTest, EveryKindOfRewardGoesToItsStock) {
    Word("ZEBRA", {{RewardCollectionType::FreeColor, 2},
                   {RewardCollectionType::FreeFace, 3},
                   {RewardCollectionType::ReviveTicker, 4},
                   {RewardCollectionType::IncreaseSize, 5}});
    Open<PopupWinCollection>(PopupType::WinCollection);
    EXPECT_EQ(MainModel::freeColor, 2);
    EXPECT_EQ(MainModel::freeFace, 3);
    EXPECT_EQ(MainModel::reviveTickerQuantity, 4);
    EXPECT_EQ(MainModel::increaseSizeQuantity, 5);
}

TEST_F(CollectionEndPopupTest, AWordWithoutRewardsShowsNoneAndPaysNothing) {
    Word("DOG", {});
    MainModel::totalCoin = 40;
    PopupWinCollection* popup = Open<PopupWinCollection>(PopupType::WinCollection);
    EXPECT_TRUE(popup->m_objectReward.empty());
    // With nothing to pay, opening the popup does not count as a claim.
    EXPECT_EQ(popup->claims(), 0);
    EXPECT_EQ(MainModel::totalCoin, 40);
    // The reward entries under m_rewards stay in the popup and are switched off, so the loop
    // checks their active flag and not their number.
    for (int i = 0; i < popup->m_rewards->transform()->childCount(); ++i)
        EXPECT_FALSE(popup->m_rewards->transform()->GetChild(i)->gameObject()->activeSelf());
}

TEST_F(CollectionEndPopupTest, WithoutAVideoTheDoublingAndTheReplayDoNothing) {
    MakeReadyAds();
    network.rewardedAvailable = false;
    Word("SNAKE", {{RewardCollectionType::Coin, 100}});
    MainModel::totalCoin = 100;
    PopupWinCollection* win = Open<PopupWinCollection>(PopupType::WinCollection);
    StepSeconds(4.0f);
    win->X2RewardOnclick();
    // Only the payment on opening arrived: 100 + 100 = 200. The refused video adds no claim, opens
    // no scene and leaves the popup up.
    EXPECT_EQ(MainModel::totalCoin, 200);
    EXPECT_EQ(win->claims(), 1);
    EXPECT_EQ(mainScenes, 0);
    EXPECT_TRUE(IsOpen(PopupType::WinCollection));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "No Video ads are available at the moment");
    GameController::ClosePopup(PopupType::WinCollection);
    StepSeconds(0.3f);

    GameController::Init();
    MainModel::levelResult.levelCoin = 30;
    PopupLoseCollection* lose = Open<PopupLoseCollection>(PopupType::LoseCollection);
    StepSeconds(4.0f);
    const size_t noticesBefore = notices.size();
    lose->ReplayOnclick();
    lose->GetRewardCoins(2);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(MainModel::totalCoin, 200);
    EXPECT_TRUE(Shown(lose->m_buttonReward));
    // The replay and the doubling are each refused with a notice of their own. The reward button
    // stays, since nothing was taken.
    EXPECT_EQ(notices.size(), noticesBefore + 2);
}

TEST_F(CollectionEndPopupTest, TheLoseDoublesTheCoinsOnceAndReplaysAfterAVideo) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    Word("SNAKE", {});
    MainModel::levelResult.levelCoin = 120;
    // The total already includes the game's 120, so the doubling adds just one more 120 (620 to
    // 740), while the label shows the doubled 240.
    MainModel::totalCoin = 620;  // the mode scene paid the first 120
    PopupLoseCollection* popup = Open<PopupLoseCollection>(PopupType::LoseCollection);
    EXPECT_EQ(TextOf(popup->m_textCoins), "120");
    EXPECT_TRUE(Shown(popup->m_buttonReward));
    StepSeconds(4.0f);

    Press(popup->m_buttonReward);
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::totalCoin, 740);
    EXPECT_EQ(Stored(GameConstant::PLAYER_PREF_TOTAL_COIN), 740);
    EXPECT_EQ(TextOf(popup->m_textCoins), "240");
    EXPECT_FALSE(Shown(popup->m_buttonReward));
    // The button is hidden by now, so the method is called directly to show that the reward itself
    // can be taken only once.
    popup->GetRewardCoins(2);
    EXPECT_EQ(MainModel::totalCoin, 740);
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_X2_REWARD_ABC"), 1);

    popup->ReplayOnclick();
    EXPECT_EQ(restarts, 0) << "a replay costs a video";
    network.CloseRewarded();  // skipped
    EXPECT_EQ(restarts, 0);
    popup->ReplayOnclick();
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(restarts, 1);
}

TEST_F(CollectionEndPopupTest, ALoseWithoutCoinsOffersNoDoubling) {
    Word("SNAKE", {});
    MainModel::levelResult.levelCoin = 0;
    PopupLoseCollection* popup = Open<PopupLoseCollection>(PopupType::LoseCollection);
    EXPECT_FALSE(Shown(popup->m_buttonReward));
    EXPECT_TRUE(Shown(popup->buttonReplay));
}

// The video is still up when its popup closes, and the reward is reported afterwards. The win
// keeps its opening 100 and gets no doubling; the lose popup's 50 is not paid either.
TEST_F(CollectionEndPopupTest, ARewardThatComesAfterThePopupClosedPaysNothing) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    Word("SNAKE", {{RewardCollectionType::Coin, 100}});
    MainModel::totalCoin = 0;
    PopupWinCollection* win = Open<PopupWinCollection>(PopupType::WinCollection);
    EXPECT_EQ(MainModel::totalCoin, 100);
    win->X2RewardOnclick();
    GameController::ClosePopup(PopupType::WinCollection);
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::totalCoin, 100);
    EXPECT_EQ(mainScenes, 0);
    StepSeconds(0.3f);

    GameController::Init();
    MainModel::levelResult.levelCoin = 50;
    PopupLoseCollection* lose = Open<PopupLoseCollection>(PopupType::LoseCollection);
    lose->GetRewardCoins(2);
    GameController::ClosePopup(PopupType::LoseCollection);
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::totalCoin, 100);
    // The late reward must not mark the doubling as taken either.
    EXPECT_FALSE(lose->rewardTaken());
}

TEST_F(CollectionEndPopupTest, NoThanksGoesThroughItsInterstitial) {
    MakeReadyAds();
    network.interstitialReady = true;
    RemoteConfig::intertitialTimes = 0;
    struct Case {
        PopupType type;
        const char* location;
    };
    for (const Case c : {Case{PopupType::WinCollection, "win"}, Case{PopupType::LoseCollection, "lose"}}) {
        GameController::Init();
        Word("SNAKE", {});
        // Emptied for each round, so the checks below see only the placements of this popup.
        network.interstitialPlacements.clear();
        network.interstitialReady = true;
        GameController::OpenPopup(c.type);
        Frames(2);
        StepSeconds(4.0f);
        // Both popups are reached through their shared CollectionEndPopup type, which holds the
        // decline button, so one loop covers the two.
        auto* popup = manager->PopupObject(c.type)->GetComponent<CollectionEndPopup>();
        const int before = mainScenes;
        Press(popup->m_buttonNoThanks);
        Press(popup->m_buttonNoThanks);  // once
        // The second press must not ask for another interstitial. ASSERT stops here on a wrong
        // count, before the element below is read.
        ASSERT_EQ(network.interstitialPlacements.size(), 1u);
        EXPECT_EQ(network.interstitialPlacements[0], c.location);
        network.CloseInterstitial();
        EXPECT_EQ(mainScenes, before + 1);
        GameController::ClosePopup(c.type);
        StepSeconds(0.3f);
    }
}

}  // namespace
