/*
 * Asks a yes/no question and runs its own show and hide animation, as no manager does it. Make
 * builds it hidden, Show raises it, and No or a close tap leads through OnCloseClicked to Dismiss,
 * which shrinks the panel and then deactivates the root. Yes only calls onYes and leaves the
 * question up, so hiding it after that is up to the callback. BeginClose admits one dismissal per
 * showing, and OnEnable makes the question answerable again.
 */
#include "menu/PopupQuestion.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"

PopupQuestion* PopupQuestion::Make(engine::Transform* parent, const std::string& name,
                                   const std::string& title, const std::string& message) {
    engine::RectTransform* rootRect = engine::RectTransform::Create(name, parent);
    engine::GameObject& root = *rootRect->gameObject();
    // Hidden while it is built: its parts wake together on the first Show.
    root.SetActive(false);
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.insetContent = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, title, kSize, options);
    auto* popup = root.AddComponent<PopupQuestion>();
    PopupLook::BindPopup(popup, frame);

    engine::Text* text = Widgets::MakeText(frame.content->transform(), "message", message, 50.0f);
    text->rectTransform()->SetOffsets({40.0f, 24.0f}, {-40.0f, -24.0f});
    popup->messageText = text;

    engine::Button* no = PopupLook::MakeButton(frame.footer->transform(), "NO", "button_blue", "icon_close");
    popup->subscriptions += no->onClick.Add([popup] { popup->NoOnclick(); });
    popup->buttonNo = no;
    engine::Button* yes = PopupLook::MakeButton(frame.footer->transform(), "YES", "button_red", "icon_check");
    popup->subscriptions += yes->onClick.Add([popup] { popup->YesOnclick(); });
    popup->buttonYes = yes;
    return popup;
}

bool PopupQuestion::isShown() const {
    // A question that is still shrinking counts as not shown, which is what lets Show bring it
    // back.
    return gameObject()->activeInHierarchy() && !isClosing();
}

void PopupQuestion::Show() {
    if (isShown()) return;
    engine::GameObject* root = gameObject();
    engine::Transform* panel = root->transform()->Find("panel");
    // Stops a shrink still in progress, whose end would hide the question that is being raised
    // again.
    if (panel) engine::Tweens::KillAll(panel);
    // Hidden first, so a dismissing question starts its show afresh (OnEnable runs again).
    root->SetActive(false);
    root->transform()->SetAsLastSibling();
    root->SetActive(true);
    if (!panel) return;
    // The last dismissal left the panel at scale 0, so the start is set outright.
    panel->SetLocalScale(glm::vec3(0.8f));
    engine::Tweens::Scale(panel, glm::vec3(1.0f), kTweenSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void PopupQuestion::OnEnable() {
    PopupBase::OnEnable();
    // The object is reused, so the answer of the last showing must be forgotten.
    m_answered = false;
}

void PopupQuestion::YesOnclick() {
    if (isClosing()) return;
    PlayClickSound();
    // Tested after the sound: a repeated Yes still clicks but does not run onYes again.
    if (m_answered) return;
    m_answered = true;
    // Calling an empty std::function would throw, so it is tested first.
    if (onYes) onYes();
}

void PopupQuestion::OnCloseClicked() {
    Dismiss();
}

void PopupQuestion::Dismiss() {
    // False means a dismissal is already running, and a second one would restart the shrink.
    if (!BeginClose()) return;
    engine::GameObject* root = gameObject();
    engine::Transform* panel = root->transform()->Find("panel");
    if (!panel) {
        root->SetActive(false);
        return;
    }
    engine::Tweens::KillAll(panel);
    // The tween's end may find the object destroyed, so it holds a Ref and not the raw pointer.
    engine::Ref<engine::GameObject> ref(root);
    engine::Tweens::Scale(panel, glm::vec3(0.0f), kTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([ref] {
            if (engine::GameObject* object = ref.get()) object->SetActive(false);
        });
}
