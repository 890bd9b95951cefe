// The loading screen, and the managers that live for the whole process. Each manager keeps its object
// across scene changes; should this scene be built again, the second copies remove themselves.
#include "engine/app/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "hubs/DailyQuestManager.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "profile/AssetGameManager.h"
#include "profile/LoadingScene.h"
#include "profile/RemoteConfig.h"
#include "scenes/Scenes.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/AttPermissionRequest.h"
#include "services/AttributionManager.h"
#include "services/InAppReviewManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigService.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"

namespace {

// Builds the loading screen in code, together with the managers that outlive it. The camera comes
// first, then the managers, then a canvas with the backdrop, logo, progress bar and caption. The
// LoadingScene component is added last, because it is handed the finished slider. Managers and
// loader also meet through static hooks filled in here, so neither has to know the menu code that
// the hooks call.
constexpr engine::Color kBackdrop = engine::Color::Hex(0x1D4A5E);
constexpr engine::Color kBackdropLow = engine::Color::Hex(0x0B1B26);
constexpr float kBarWidth = 900.0f;
constexpr float kBarHeight = 48.0f;
constexpr float kBarInset = 6.0f;
// The fill never draws narrower than its rounded ends.
constexpr float kFillMinWidth = 36.0f;

// Creates one object per manager, in a fixed order. A hook or service is set before the component
// it is meant for, so it is already in place when that component starts.
void CreatePersistentManagers() {
    // The catalog opens the first game through the menu hub, which sits above it.
    AssetGameManager::openSceneInAppOpen = &MainController::OpenSceneInAppOpen;
    engine::GameObject::Create("AssetGameManager")->AddComponent<AssetGameManager>();
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // Must stay ahead of RemoteConfig, so the desktop service is installed by the time that
    // component is created.
    RemoteConfigService::InstallDesktop();
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();

    // The object is active, so these fields are filled in only after AddComponent has returned.
    // The component's creation hook cannot count on them.
    auto* attribution = engine::GameObject::Create("AttributionManager")->AddComponent<AttributionManager>();
    attribution->devKey = engine::AppInfo::Setting("SNAKE_ATTRIBUTION_DEV_KEY");
    attribution->appID = engine::AppInfo::Identifier();
    attribution->getConversionData = true;

    TrackingManager::Instance();  // the analytics sender's object

    engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    engine::GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
    engine::GameObject::Create("AttPermissionRequest")->AddComponent<AttPermissionRequest>();

    engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
    // The instance is looked up when the hook is called, not here, so the lambda holds no pointer
    // to a manager.
    LoadingScene::initDailyQuest = [] { DailyQuestManager::Instance()->Initialized(); };
}

// Returns a display-only slider whose fill is wired but empty. Its value is left to whoever
// receives the slider.
engine::Slider* BuildProgressBar(engine::Transform* canvas) {
    engine::RectTransform* bar =
        Widgets::Rect(canvas, "SliderLoading", {0.5f, 0.22f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight});
    Widgets::SpriteImage(bar, "progress_bg");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    // The player must not drag the bar, and without a transition the disabled state does not
    // change its look.
    slider->SetInteractable(false);
    slider->transition = engine::Selectable::Transition::None;

    // The area stops 36 short of the right inset and the fill adds those 36 back. Its width is 852
    // * value + 36: 36 at zero, which equals its height of 48 - 12, and 888 at one, which leaves
    // the 6 inset on both sides.
    engine::RectTransform* area = Widgets::Stretch(bar->transform(), "Fill Area", {kBarInset, kBarInset},
                                                   {-kBarInset - kFillMinWidth, -kBarInset});
    engine::RectTransform* fill =
        Widgets::Stretch(area->transform(), "Fill", {0.0f, 0.0f}, {kFillMinWidth, 0.0f});
    Widgets::SpriteImage(fill, "progress_fill");
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace

void Scenes::BuildLoadScene(engine::Scene&) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = kBackdropLow;

    CreatePersistentManagers();
    // The loading screen has no track: one left from a scene before ends here.
    if (SoundManager* sound = SoundManager::InstanceIfAny()) sound->StopMusic();

    engine::Canvas* canvas = Widgets::MakeCanvas("Canvas", 0);
    engine::Transform* root = canvas->transform();
    Widgets::Gradient(root, "Background", kBackdropLow, kBackdrop);

    engine::RectTransform* logo =
        Widgets::Rect(root, "Logo", {0.5f, 0.6f}, {0.0f, 0.0f}, {1024.0f * 0.85f, 420.0f * 0.85f});
    Widgets::SpriteImage(logo, "logo")->preserveAspect = true;

    engine::Slider* slider = BuildProgressBar(root);
    engine::RectTransform* caption =
        Widgets::Rect(root, "TextLoading", {0.5f, 0.22f}, {0.0f, -70.0f}, {kBarWidth, 60.0f});
    Widgets::DropShadow(Widgets::Label(caption, "Loading...", 38.0f));

    // Comes after the bar, since the loader needs a slider to drive. Both setters run after
    // AddComponent, so its creation hook sees neither.
    auto* loading = engine::GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
    loading->SetSliderLoading(slider);
    loading->SetStoreConfig(ReadStoreConfig());
}
