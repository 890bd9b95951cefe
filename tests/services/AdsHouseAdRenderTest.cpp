// The house ads drawn for real on the offscreen backend: the card and banner put pixels where they
// belong, and the close button takes a tap through input, the way the autoplay bot closes ads.
// With $SNAKE_ADS_SCREENSHOT_DIR set the frames are also saved there as PNG files to look at.
#include <cstdlib>
#include <memory>

#include "engine/content/SpriteCatalog.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdView.h"
#include "services/HouseBannerView.h"
#include "services/PromoActions.h"
#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;

namespace {

// Drives a real HouseAdNetwork frame by frame over a software-drawn 1280 x 720 picture. Input goes
// in through Frame, and results come back as pixels, screen rectangles and the two callback
// counters.
class HouseAdRender : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        graphics = std::make_unique<engine::OffscreenGraphics>(1280, 720);
        ASSERT_TRUE(graphics->ok());
        // Set before the sprite catalog is cleared and the render system installed, so that what
        // they load next is made on this backend.
        engine::Graphics::Set(graphics.get());
        engine::SpriteCatalog::Get().Clear();  // textures on this backend
        engine::Input::Reset();
        engine::EventSystem::Get().Reset();
        engine::UISystem::Install();
        engine::RenderSystem::Install();
        // Far outside the picture, so the mouse pointer rests on no button.
        engine::Input::SetMousePosition({-1000.0f, -1000.0f});
        house = std::make_unique<HouseAdNetwork>(1.0, 3);
        IAdNetwork::SetCurrent(house.get());
        house->Init("", AdUnits{"r", "i", "b"});
        AdNetworkHandlers handlers;
        // The handlers capture this and count into the fixture, so the network must not outlive
        // it; TearDown drops the network first.
        handlers.onRewardedVideoRewarded = [this] { ++rewards; };
        handlers.onRewardedVideoClosed = [this] { ++closes; };
        house->SetHandlers(handlers);
        house->SetPauseGame(true);
        // Steps past initialising and the first load, with 0.1 s to spare, so a test can show a
        // rewarded ad right away.
        Frames(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    }
    void TearDown() override {
        // The network goes first, while the world and the backend still exist. The backend is
        // unset before it is destroyed, so Graphics is not left pointing at a freed object.
        house.reset();
        // Frame leaves this flag as its last call set it, so it is put back for whatever runs
        // next.
        engine::World::Get().renderThisFrame = true;
        AdsFixture::TearDown();
        engine::UISystem::Uninstall();
        engine::EventSystem::Get().Reset();
        engine::Input::Reset();
        engine::Graphics::Set(nullptr);
        graphics.reset();
        engine::SpriteCatalog::Get().Clear();  // the textures went with the backend
    }

    // One frame; only drawn frames cost the software renderer's time, so most are not drawn.
    void Frame(const std::function<void()>& feed = {}, bool draw = true) {
        // The input frame is opened before feed adds touches, and the world steps after both, so a
        // touch is seen in the very frame it was fed.
        engine::Input::BeginFrame();
        if (feed) feed();
        engine::World::Get().renderThisFrame = draw;
        engine::World::Get().Step(engine::Time::kFixedStep);
    }
    // `seconds` of frames, the last one drawn.
    void Frames(float seconds) {
        // The added half rounds to the nearest frame: a quotient of 89.99 gives 90 frames, where
        // plain truncation would give 89. A count of zero steps and draws nothing.
        const int count = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < count; ++i) Frame({}, i + 1 == count);
    }
    // Down and up fall in separate frames, so the UI sees a press and then a release. The third
    // frame lets the effects of the click settle before the checks.
    void Tap(glm::vec2 at) {
        Frame([&] { engine::Input::TouchDown(0, at); });
        Frame([&] { engine::Input::TouchUp(0, at); });
        Frame();
    }
    // Does nothing when the variable is unset or empty. It saves the picture last drawn, so call
    // it after a drawn frame.
    void Save(const std::string& name) {
        const char* folder = std::getenv("SNAKE_ADS_SCREENSHOT_DIR");
        if (folder && *folder) {
            EXPECT_TRUE(graphics->SaveScreenshot(std::string(folder) + "/" + name));
        }
    }
    // Reads the colour as 0xRRGGBB. Blue has a higher limit, so a dark navy counts: 0x0A1432 is
    // 10, 20, 50 and passes, while 0x282828 fails because 40 is not below 40.
    static bool Dark(uint32_t rgb) {
        return ((rgb >> 16) & 0xFF) < 40 && ((rgb >> 8) & 0xFF) < 40 && (rgb & 0xFF) < 60;
    }
    static glm::vec2 Centre(const engine::RectF& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

    // Declared before the network, so the backend is destroyed after it even when members are
    // freed in their default order.
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<HouseAdNetwork> house;
    int rewards = 0;
    int closes = 0;
};

}  // namespace

TEST_F(HouseAdRender, TheRewardedCardCoversTheScreenAndClosesByATap) {
    house->ShowRewardedVideo();
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    Frames(1.5f);
    Save("housead_rewarded.png");
    EXPECT_TRUE(Dark(graphics->ReadPixel(20, 20))) << "the backdrop dims the game";
    EXPECT_FALSE(Dark(graphics->ReadPixel(640, 360))) << "the card is in the middle";
    engine::Button* close = HouseAdView::Current()->closeButton();
    ASSERT_NE(close, nullptr);
    // Taken once and used for the tap later, which relies on the card staying put in between.
    // Screen y grows downwards, so a value below 360 is the upper half.
    const glm::vec2 at = Centre(close->GetComponent<engine::RectTransform>()->screenRect());
    EXPECT_GT(at.x, 640.0f);
    EXPECT_LT(at.y, 360.0f) << "top right";

    // The reward is counted before any tap, and the close only after it, so the two callbacks are
    // checked apart.
    Frames(HouseAdNetwork::kRewardSeconds);
    EXPECT_EQ(rewards, 1);
    Save("housead_rewarded_earned.png");
    Tap(at);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
}

TEST_F(HouseAdRender, TheInterstitialAndTheBannerDraw) {
    house->LoadInterstitial();
    house->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
    // One wait covers both loads, as the interstitial was requested together with the banner.
    Frames(HouseAdNetwork::kLoadSeconds + 0.1f);
    ASSERT_TRUE(house->bannerVisible());
    Save("housead_banner.png");
    // Measures the Bar child, the strip that is drawn, rather than the banner's root object.
    const engine::RectF bar = house->bannerView()
                                  ->transform()
                                  ->Find("Bar")
                                  ->gameObject()
                                  ->GetComponent<engine::RectTransform>()
                                  ->screenRect();
    EXPECT_NEAR(bar.y + bar.h, 720.0f, 1.0f) << "on the bottom edge";
    EXPECT_LT(bar.h, 80.0f) << "a thin bar";
    // One pixel below the bar's top edge, halfway across. It is read before the interstitial
    // opens, while the banner is what the last picture shows.
    const uint32_t rim = graphics->ReadPixel(640, static_cast<int>(bar.y) + 1);
    EXPECT_GT((rim >> 16) & 0xFF, 200u) << "its gold rim faces the game";
    house->ShowInterstitial("back");
    Frames(1.0f);
    Save("housead_interstitial.png");
    EXPECT_FALSE(Dark(graphics->ReadPixel(640, 360)));
}

TEST_F(HouseAdRender, EveryPromoCardHasItsArt) {
    const auto& promos = HousePromo::All();
    // As in the game once their screens exist: every card's button leads somewhere.
    for (const HousePromo& promo : promos) PromoActions::Serve(promo.action, [] {});
    for (size_t i = 0; i < promos.size(); ++i) {
        SCOPED_TRACE(promos[i].title);
        EXPECT_TRUE(engine::SpriteCatalog::Get().Has(promos[i].art));
        HouseAdView::Options options;
        // Alternates the two kinds over the list: even indexes open as rewarded cards, odd ones as
        // app-open cards.
        options.kind = i % 2 ? HouseAdView::Kind::AppOpen : HouseAdView::Kind::RewardedVideo;
        options.promo = promos[i];
        options.closeAfterSeconds = 1.0f;
        HouseAdView* view = HouseAdView::Open(options, {});
        // Well past the 1 s after which closing is allowed, so closeAllowed must be true below.
        Frames(2.5f);
        Save("housead_promo_" + std::to_string(i) + ".png");
        EXPECT_FALSE(Dark(graphics->ReadPixel(640, 360)));
        ASSERT_TRUE(view->closeAllowed());
        EXPECT_TRUE(view->callToActionButton()->gameObject()->activeInHierarchy());
        view->Close();
        // The close is given a frame to finish, so the next card opens with none showing. view is
        // not used after this.
        Frame();
        EXPECT_FALSE(HouseAdNetwork::IsShowing());
    }
}
