#include "menu/PopupStore.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "services/SoundManager.h"

PopupStore* PopupStore::Build(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create("PopupStore", &parent);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    Widgets::Flat(Widgets::Stretch(root->transform(), "dim"), Palette::kDim, true);
    engine::RectTransform* panel =
        Widgets::Stretch(root->transform(), "panel", {60.0f, 60.0f}, {-60.0f, -60.0f});
    Widgets::SpriteImage(panel, "panel", engine::Color::White(), true);
    engine::RectTransform* title =
        Widgets::Rect(panel->transform(), "title", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 120.0f});
    Widgets::DropShadow(Widgets::Label(title, "STORE", 84.0f, engine::Text::Alignment::MiddleCenter,
                                       Palette::kTextLight, true));
    engine::RectTransform* body =
        Widgets::Rect(panel->transform(), "message", {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 200.0f});
    Widgets::Label(body, "Skins, colours, faces and skills", 48.0f, engine::Text::Alignment::MiddleCenter,
                   Palette::kTextSoft);

    engine::Button* close =
        PopupLook::MakeButton(panel->transform(), "", "button_red", "icon_close", {130.0f, 130.0f});
    auto* closeRect = close->GetComponent<engine::RectTransform>();
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetAnchoredPosition({-40.0f, -40.0f});
    close->gameObject()->name = "close";

    auto* store = root->AddComponent<PopupStore>();
    store->closeButton = close;
    return store;
}

void PopupStore::Awake() {
    if (engine::Button* close = closeButton.get())
        m_subscriptions += close->onClick.Add(this, &PopupStore::CloseOnclick);
}

void PopupStore::OnEnable() {
    m_closing = false;
}

void PopupStore::CloseOnclick() {
    if (m_closing) return;
    m_closing = true;
    if (SoundManager* sound = SoundManager::InstanceIfAny())
        sound->PlaySound(SoundType::AudioClick, false, false);
    MainController::ShowMainSceneUi(false, 0.0f);
    MainController::ShowMainSceneUi(true, 1.0f);
    StartRoutine(HideLater());
}

engine::Routine PopupStore::HideLater() {
    co_await engine::Wait::Seconds(CLOSE_SECONDS);
    gameObject()->SetActive(false);
}
