// The in-game rank bar and its stone popup: stones from the remote rank list, each paid once with
// every stone passed since the last, the show that stops the game and opens the popup (through an
// interstitial where the list asks for one), and the popup's payment and Accelerate.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/PopupProcessRank.h"
#include "play/PopupTestKit.h"
#include "play/UIProcessRankInGame.h"

namespace {

// Drives the rank bar by sending ranks to the game hub, the way play does, and follows the result
// to the stone popup. An update that reaches a new stone stops the game, records the stone rank
// and its coins in MainModel::coinProcessRank and starts the show; the show ends in the popup,
// after an interstitial if the stone asks for one. Claiming pays the coins and lets play go on. A
// test that wants another rank list sets it before building the bar.
class RankProgressTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PopupProcessRank::RegisterTemplate();
        // Comes after the base set-up, which loads an empty config, so the tests start from the
        // default stones whatever ran before.
        UseRankList(RemoteConfig::stoneProcessRankJsonStringDefault());
        gameListening += GameController::onAccelerateBoosterEvent.Add(
            [this](Snake* snake, float seconds) { accelerations.emplace_back(snake, seconds); });
    }
    void TearDown() override {
        // The rank list is static state, so a test that emptied it would otherwise leave later
        // tests without stones.
        RemoteConfig::ResetToProcessStart();
        PopupFixture::TearDown();
    }
    static void UseRankList(const std::string& json) {
        // Parsing starts from an empty list so that no stone of an earlier one can remain. A
        // failed ASSERT leaves only this helper, not the test that called it.
        RemoteConfig::stoneProcessRankInGameJson = StoneProcessRankJSON{};
        ASSERT_TRUE(StoneProcessRankJSON::Parse(json, RemoteConfig::stoneProcessRankInGameJson));
    }
    // The bar on a HUD canvas, its stones built (its first frame run).
    UIProcessRankInGame* MakeBar() {
        engine::GameObject* hud = engine::GameObject::Create("Hud");
        hud->AddComponent<engine::Canvas>()->sortingOrder = 10;
        engine::RectTransform* safe = engine::RectTransform::Create("SafeArea", hud->transform());
        safe->StretchToParent();
        UIProcessRankInGame* bar = UIProcessRankInGame::Build(safe->transform());
        Frame();
        return bar;
    }
    static std::string ItemText(UIProcessRankInGame* bar, size_t index, const std::string& name) {
        engine::GameObject* item = bar->item(index);
        engine::Transform* child = item ? item->transform()->Find(name) : nullptr;
        engine::Text* text = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // The show runs to the stone popup's opening.
    void RunShow() { StepSeconds(3.2f); }
    PopupProcessRank* StonePopup() { return Popup<PopupProcessRank>(PopupType::ProcessRank); }

    std::vector<std::tuple<Snake*, float>> accelerations;
};

TEST_F(RankProgressTest, TheStonesFollowTheRankListWithTheLastRewards) {
    UIProcessRankInGame* bar = MakeBar();
    ASSERT_EQ(bar->maxItem(), 4);
    ASSERT_EQ(bar->itemCount(), 4u);
    // Stones run from the easiest rank to the hardest, and the rewards below share their indices:
    // rank 7 is index 1 and pays 80.
    EXPECT_EQ(bar->stoneRanks(), (std::vector<int32_t>{8, 7, 5, 3}));
    EXPECT_EQ(bar->stoneRewards(), (std::vector<int32_t>{60, 80, 120, 200}));
    EXPECT_EQ(ItemText(bar, 0, "text-rank"), "Top 8");
    EXPECT_EQ(ItemText(bar, 3, "text-rank"), "Top 3");
    EXPECT_EQ(ItemText(bar, 1, "text-coin"), "80");
    EXPECT_EQ(bar->filledValue(), 0.0f);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(RankProgressTest, WithoutStonesTheBarHidesAndHearsNothing) {
    RemoteConfig::stoneProcessRankInGameJson = StoneProcessRankJSON{};
    UIProcessRankInGame* bar = MakeBar();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // Rank 1 would pass every stone of the default list, so an unchanged stop flag and an empty
    // coin record show that nothing was heard.
    GameController::UpdateProcessRank(1);
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_EQ(MainModel::coinProcessRank, (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(RankProgressTest, EachUpdatePaysTheStonesPassedOnce) {
    struct Step {
        int32_t rank;
        bool shows;         // a new stone is reached
        int32_t stone;      // index of the last stone reached after it
        int32_t stoneRank;  // coinProcessRank after it
        // Coins of the latest payment, not a running total: 60 + 80 = 140 for stones 8 and 7
        // together, then 120 for stone 5 alone.
        int32_t coins;
    };
    // 12 -> 6 passes ranks 8 and 7 together; falling to 9 and climbing back to 7 pays nothing more.
    const Step steps[] = {{12, false, -1, 0, 0}, {6, true, 1, 7, 140}, {9, false, 1, 7, 140},
                          {7, false, 1, 7, 140}, {5, true, 2, 5, 120}, {1, true, 3, 3, 200}};
    UIProcessRankInGame* bar = MakeBar();
    for (const Step& s : steps) {
        // No popup is claimed here, so the flag is cleared by hand; otherwise an earlier stop
        // would look like a show in this step.
        MainModel::isStop = false;
        GameController::UpdateProcessRank(s.rank);
        SCOPED_TRACE("rank " + std::to_string(s.rank));
        EXPECT_EQ(MainModel::isStop, s.shows);
        EXPECT_EQ(bar->currentStoneRank(), s.stone);
        EXPECT_EQ(MainModel::coinProcessRank, (std::pair<int32_t, int32_t>{s.stoneRank, s.coins}));
        if (s.shows) {
            StepSeconds(0.5f);  // the fill has reached its stone
            // The fill counts stones reached out of four: index 1 gives 2 / 4 = 0.5 and index 3
            // gives 1.0.
            EXPECT_FLOAT_EQ(bar->filledValue(), (s.stone + 1) / 4.0f);
        }
    }
}

TEST_F(RankProgressTest, TheShowOpensTheStonePopupThroughAnInterstitialWhereAsked) {
    struct Case {
        int32_t from;  // rank already paid (0: none)
        int32_t to;
        bool interstitial;
    };
    // Stones at 7 and 3 ask for one; 8 and 5 do not.
    for (const Case c : {Case{0, 6, true}, Case{0, 8, false}, Case{6, 5, false}, Case{5, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Runs the fixture again for each case, so that the bar, the popups and the stones already
        // paid start afresh. The network is a member and is not rebuilt, which is why its
        // placements are cleared by hand.
        TearDown();
        SetUp();
        network.interstitialPlacements.clear();
        MakeReadyAds();
        network.interstitialReady = true;
        RemoteConfig::intertitialTimes = 0;
        UIProcessRankInGame* bar = MakeBar();
        // Plays the first payment through to its claim. From 6 the last stone is 7, which shows an
        // interstitial that has to be closed before the popup opens; from 5 the last stone is 5
        // and there is none to close. The placements are then cleared so that only the second show
        // is counted.
        if (c.from > 0) {
            GameController::UpdateProcessRank(c.from);
            RunShow();
            network.CloseInterstitial();
            StepSeconds(0.5f);
            ASSERT_TRUE(IsOpen(PopupType::ProcessRank));
            StonePopup()->ClaimOnclick();
            StepSeconds(1.0f);
            network.interstitialPlacements.clear();
            network.interstitialReady = true;
        }
        // The last stone passed decides about the interstitial: going to 6 passes 8 and 7, and 7
        // asks for one.
        GameController::UpdateProcessRank(c.to);
        EXPECT_TRUE(bar->showing());
        RunShow();
        if (c.interstitial) {
            ASSERT_EQ(network.interstitialPlacements.size(), 1u);
            EXPECT_EQ(network.interstitialPlacements[0], UIProcessRankInGame::INTERSTITIAL_LOCATION);
            // The popup must wait behind the interstitial and open only once it is closed.
            EXPECT_FALSE(IsOpen(PopupType::ProcessRank));
            network.CloseInterstitial();
            StepSeconds(0.5f);
        } else {
            EXPECT_TRUE(network.interstitialPlacements.empty());
        }
        EXPECT_TRUE(IsOpen(PopupType::ProcessRank));
        EXPECT_TRUE(MainModel::isStop);
    }
}

TEST_F(RankProgressTest, ClaimPaysResumesAndAcceleratesOnce) {
    MainModel::totalCoin = 1000;
    int coinEvents = 0;
    // Declared after the counter its callback refers to, so it is destroyed first.
    engine::Subscription coins = MainController::updateCoinEvent.Add([&](int32_t) { ++coinEvents; });
    MakeBar();
    GameController::UpdateProcessRank(6);
    RunShow();
    PopupProcessRank* popup = StonePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(IsOpen(PopupType::ProcessRank));
    EXPECT_EQ(TextOf(popup->m_textTitle), "congratulation top 7");
    EXPECT_EQ(TextOf(popup->m_textCoin), "+140");
    EXPECT_EQ(popup->totalCoin(), 140);

    Press(popup->buttonClaim);
    // The second press comes before any frame has run, while the popup is still open. It must not
    // pay again: 1000 + 140 stays 1140, with one coin event and one acceleration.
    Press(popup->buttonClaim);
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_EQ(MainModel::totalCoin, 1140);
    EXPECT_EQ(coinEvents, 1);
    ASSERT_EQ(accelerations.size(), 1u);
    EXPECT_EQ(std::get<1>(accelerations[0]), PopupProcessRank::ACCELERATE_SECONDS);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen(PopupType::ProcessRank));
}

TEST_F(RankProgressTest, TitleNamesTheStoneRank) {
    // 12 is no stone of the default list; the title is made from the number alone.
    for (const auto& [rank, title] :
         {std::pair{8, "congratulation top 8"}, std::pair{3, "congratulation top 3"},
          std::pair{12, "congratulation top 12"}})
        EXPECT_EQ(PopupProcessRank::TitleFor(rank), title);
}

// Offscreen screenshots of the bar mid-show and of the stone popup: <temp>/rank_show.png,
// <temp>/rank_popup.png. Skipped when the art has not been built.
TEST_F(RankProgressTest, ShotsOfTheShowAndThePopup) {
    engine::SpriteCatalog::Get().Clear();
    engine::SpriteCatalog::Get().SetLoadTextures(true);
    if (!engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites")))
        GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    engine::OffscreenGraphics shot{1280, 720};
    ASSERT_TRUE(shot.ok());
    engine::Graphics::Set(&shot);
    engine::RenderSystem::Install();
    engine::UISystem::Install();
    engine::GameObject* back = engine::GameObject::Create("Backdrop");
    back->AddComponent<engine::Canvas>()->sortingOrder = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            engine::Image* tile = Widgets::MakeImage(back->transform(), "tile", "theme_hex", {256, 256});
            tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
        }
    // The fixture's manager is replaced by one on a real popup canvas, with a frame between to let
    // the old one go. The member has to point to the new one because IsOpen and StonePopup ask it.
    engine::Destroy(manager->gameObject());
    Frame();
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    manager = PopupLook::MakePopupLayer(canvas->transform());
    MakeBar();
    GameController::UpdateProcessRank(6);
    const auto shoot = [&](const std::string& name, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            // Only the last frame is drawn, since it alone reaches the screenshot; the flag is set
            // back afterwards for later frames.
            engine::World::Get().renderThisFrame = i == frames - 1;
            Frame();
        }
        engine::World::Get().renderThisFrame = true;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(shot.SaveScreenshot(path));
    };
    shoot("rank_show.png", 1.6f);
    // This shot continues from the first: 1.6 s + 2.2 s = 3.8 s after the update, beyond the 3.2 s
    // the other tests allow for the show. No ads are made ready here, and the popup opens without
    // them.
    shoot("rank_popup.png", 2.2f);
    EXPECT_TRUE(IsOpen(PopupType::ProcessRank));
    engine::UISystem::Uninstall();
    // The graphics object is local to this test and dies before TearDown runs, so it must be
    // detached here.
    engine::Graphics::Set(nullptr);
    engine::SpriteCatalog::Get().Clear();
}

}  // namespace
