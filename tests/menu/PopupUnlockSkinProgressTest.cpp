// The skin-unlock bar after a game: a top-5 game adds 20 up to 100, the texts and buttons follow the
// bar, 100 gives the skin (claim or close), the take-now video gives it at once, and without a video
// nothing is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "hubs/MainController.h"
#include "menu/MenuTestKit.h"
#include "menu/PopupUnlockSkinProgress.h"
#include "profile/MainModel.h"
#include "profile/SystemController.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"

namespace {

// A skin the fresh profile does not own, and not skin 1, which a test below puts on first. Owning
// or wearing it therefore shows that the popup gave it.
constexpr int32_t kSkin = 4;

// Open plays the part of the main screen: it writes rank and bar into MainModel, opens the popup
// and names the skin. The tests then press buttons or call handlers and compare the popup's texts,
// the profile and the events the fixture recorded. Videos come from the fake network, which moves
// on only when a test tells it to.
class PopupUnlockSkinProgressTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        IAdNetwork::SetCurrent(&network);
        MainModel::LoadConfig("{}");
        PopupUnlockSkinProgress::RegisterTemplate();
        m_listening +=
            MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        m_listening += MainController::onTransparentPieceForProgressEvent.Add(
            [this](int32_t percent) { transparent.push_back(percent); });
        m_listening += MainController::onPlayExplosionEffectEvent.Add([this](float) { ++explosions; });
        manager = MakeManager();
    }
    // The network is a member of this fixture and was registered by address, so it is taken out
    // first, before the world is torn down and the fixture goes away.
    void TearDown() override {
        IAdNetwork::SetCurrent(nullptr);
        MenuFixture::TearDown();
    }
    // The main screen's request after a game that ended at `rank`, with the bar at `progress`.
    PopupUnlockSkinProgress* Open(int32_t rank, int32_t progress) {
        MainModel::currentRankWhenLose = rank;
        // Current and previous progress start out equal, so the only difference the popup can show
        // is what this game adds.
        MainModel::currentProgressUnlockSkin = progress;
        MainModel::preProgressUnlockSkin = progress;
        MainController::OpenPopup(PopupType::UnlockSkinProgress);
        MainController::ProgressUnlockThisSkin(kSkin);
        Frames(3);
        engine::GameObject* object = manager->PopupObject(PopupType::UnlockSkinProgress);
        return object ? object->GetComponent<PopupUnlockSkinProgress>() : nullptr;
    }
    // Looks in the manager's open list, because the popup object can exist without being open.
    bool IsOpen() {
        engine::GameObject* object = manager->PopupObject(PopupType::UnlockSkinProgress);
        for (const auto& open : manager->openPopups())
            if (open.get() == object) return true;
        return false;
    }
    // The steps build on each other: the ads manager must exist before ads are initialised, and
    // the fake network reports itself ready only when CompleteInit is called.
    void ReadyAds() {
        engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
    }
    // A button also counts as hidden when a parent is inactive, and a missing one counts as hidden
    // instead of crashing the test.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.get() && button->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text.get() ? text->text : "<none>";
    }
    // Adding 0.5 rounds to the nearest frame. With a step of 1/60 second, 0.5 seconds are 30
    // frames, while a quotient of 29.999 would otherwise be cut to 29.
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }
    bool HasSkin(int32_t skin) const {
        const auto& owned = MainModel::unlockSkin;
        return std::find(owned.begin(), owned.end(), skin) != owned.end();
    }

    adstest::FakeAdNetwork network;
    engine::Subscriptions m_listening;
    PopupManager* manager = nullptr;
    std::vector<std::string> notices;
    std::vector<int32_t> transparent;
    int explosions = 0;
};

TEST_F(PopupUnlockSkinProgressTest, ATopFiveGameAddsTwentyAndTheTextsFollow) {
    struct Case {
        int32_t rank;
        int32_t before;
        int32_t after;
        PopupUnlockSkinProgress::UnlockState state;
        const char* text;
        int32_t transparentPercent;
    };
    using S = PopupUnlockSkinProgress::UnlockState;
    // The rows sit on the limits: rank 5 still earns 20 and rank 6 earns nothing, while rank 0
    // earns nothing although it is below 5. A bar at 100 stays there instead of reaching 120. The
    // transparent percent is what the bar lacks, so 20 gives 80 and 60 gives 40.
    const Case cases[] = {
        {1, 0, 20, S::Win, PopupUnlockSkinProgress::TEXT_WIN, 80},
        {5, 40, 60, S::Win, PopupUnlockSkinProgress::TEXT_WIN, 40},
        {6, 40, 40, S::Lose, PopupUnlockSkinProgress::TEXT_LOSE, 60},
        {0, 20, 20, S::Lose, PopupUnlockSkinProgress::TEXT_LOSE, 80},  // no death recorded
        {3, 80, 100, S::Reward, PopupUnlockSkinProgress::TEXT_REWARD, 0},
        {2, 100, 100, S::Reward, PopupUnlockSkinProgress::TEXT_REWARD, 0},  // capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " from " + std::to_string(c.before));
        // Emptied for each row, so that the size check below proves one event per showing.
        transparent.clear();
        PopupUnlockSkinProgress* popup = Open(c.rank, c.before);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentIndexSkin(), kSkin);
        EXPECT_EQ(MainModel::currentProgressUnlockSkin, c.after);
        EXPECT_EQ(MainModel::preProgressUnlockSkin, c.after);
        EXPECT_EQ(TextOf(popup->m_textProcess), std::to_string(c.after) + "/100");
        EXPECT_EQ(popup->state(), c.state);
        EXPECT_EQ(TextOf(popup->m_textResult), c.text);
        ASSERT_EQ(transparent.size(), 1u);
        EXPECT_EQ(transparent[0], c.transparentPercent);
        // A full bar offers only the claim button; any other bar offers the video and the close
        // button.
        const bool full = c.after == 100;
        EXPECT_EQ(Shown(popup->m_buttonReward), full);
        EXPECT_EQ(Shown(popup->m_buttonGetNow), !full);
        EXPECT_EQ(Shown(popup->m_buttonClose), !full);
        // The number in the text is right at once, but the slider moves there over time. Its value
        // runs from 0 to 1, so 60 points end at 0.6.
        StepSeconds(1.2f);  // the bar has slid to its new value
        ASSERT_NE(popup->m_sliderProcess.get(), nullptr);
        EXPECT_NEAR(popup->m_sliderProcess->value(), c.after / 100.0f, 1e-4f);
        // Each row has to end with the popup closed, or the next request would not be a new
        // showing.
        if (full) {
            popup->GetUnlockSkinOnClick(1);
        } else {
            popup->CloseOnclick();
        }
        StepSeconds(0.5f);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(PopupUnlockSkinProgressTest, AFullBarGivesTheSkinOnceByClaimOrClose) {
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "claim");
        MainModel::ResetCurrentProgressUnlockSkin();
        // Skin 1 is put on again so that wearing skin 4 at the end of the second round cannot be
        // left over from the first.
        MainModel::UsedSkin(1);
        // Rank 2 adds 20 to the 80, which fills the bar.
        PopupUnlockSkinProgress* popup = Open(2, 80);
        ASSERT_NE(popup, nullptr);
        explosions = 0;
        if (byClose) {
            // The close button is hidden on a full bar, so the handler is called directly. Closing
            // must not cost the player the skin, and a second call must not set off another
            // explosion.
            popup->CloseOnclick();
            popup->CloseOnclick();  // a double tap gives it once
        } else {
            popup->GetUnlockSkinOnClick(1);
            popup->GetUnlockSkinOnClick(1);
        }
        EXPECT_TRUE(HasSkin(kSkin));
        EXPECT_EQ(MainModel::currentSkin, kSkin);
        // The bar starts over at 0 for the next skin.
        EXPECT_EQ(MainModel::currentProgressUnlockSkin, 0);
        EXPECT_EQ(MainModel::preProgressUnlockSkin, 0);
        EXPECT_EQ(explosions, 1);
        StepSeconds(0.5f);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(PopupUnlockSkinProgressTest, TheVideoShortcutGivesTheSkinOnlyAfterTheVideo) {
    ReadyAds();
    network.rewardedAvailable = true;
    PopupUnlockSkinProgress* popup = Open(4, 20);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->m_buttonGetNow));
    popup->m_buttonGetNow->Press();
    EXPECT_FALSE(HasSkin(kSkin));  // not before the reward
    // Rank 4 has raised the bar from 20 to 40. The press alone neither gives the skin nor clears
    // the bar; both wait for the reward.
    EXPECT_EQ(MainModel::currentProgressUnlockSkin, 40);
    // The reward is reported before the video closes, and the skin is looked for a moment later,
    // not within the call.
    network.Rewarded();
    network.CloseRewarded();
    StepSeconds(0.2f);
    EXPECT_TRUE(HasSkin(kSkin));
    EXPECT_EQ(MainModel::currentSkin, kSkin);
    EXPECT_EQ(MainModel::currentProgressUnlockSkin, 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupUnlockSkinProgressTest, WithoutAVideoNothingIsGiven) {
    ReadyAds();
    network.rewardedAvailable = false;
    PopupUnlockSkinProgress* popup = Open(4, 20);
    ASSERT_NE(popup, nullptr);
    popup->m_buttonGetNow->Press();
    StepSeconds(0.5f);
    EXPECT_FALSE(HasSkin(kSkin));
    // The 20 points earned by the game stay, since only a given skin empties the bar. The popup
    // also stays open and a notice tells the player.
    EXPECT_EQ(MainModel::currentProgressUnlockSkin, 40);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(notices.empty());
}

// An offscreen screenshot of a full bar: <temp>/unlock_skin.png. Skipped when the art has not been built.
TEST_F(PopupUnlockSkinProgressTest, ShotOfAFullBar) {
    engine::SpriteCatalog::Get().Clear();
    engine::SpriteCatalog::Get().SetLoadTextures(true);
    // A skip returns from the test body, but TearDown still runs.
    if (!engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites")))
        GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    engine::OffscreenGraphics shot{1280, 720};
    ASSERT_TRUE(shot.ok());
    // The graphics system is given the address of a local object, so it has to be cleared again
    // before the test ends.
    engine::Graphics::Set(&shot);
    engine::RenderSystem::Install();
    engine::UISystem::Install();
    for (const auto& [rank, name] :
         {std::pair{3, "unlock_skin_full.png"}, std::pair{7, "unlock_skin_lose.png"}}) {
        // Rank 3 from 80 gives the full bar; rank 7 earns nothing, so its bar stays at 60 in the
        // losing state.
        Open(rank, rank == 3 ? 80 : 60);
        // Ninety frames let the slider come to rest. Only the last one is drawn, because the
        // frames before it would never be seen.
        for (int i = 0; i < 90; ++i) {
            engine::World::Get().renderThisFrame = i == 89;
            Frame();
        }
        engine::World::Get().renderThisFrame = true;
        EXPECT_TRUE(shot.SaveScreenshot((std::filesystem::temp_directory_path() / name).string()));
        if (auto* popup = manager->PopupObject(PopupType::UnlockSkinProgress))
            popup->GetComponent<PopupUnlockSkinProgress>()->CloseOnclick();
        StepSeconds(0.5f);
    }
    engine::UISystem::Uninstall();
    engine::Graphics::Set(nullptr);
    engine::SpriteCatalog::Get().Clear();
}

}  // namespace
