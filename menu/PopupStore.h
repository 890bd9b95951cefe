#pragma once
// The store panel of the main screen: four tabs (WARDROBE, COLOR, FACE, SKILL), the board with the
// preview snake and the carousel's arrows, the store's own coin counter and a close button.
//
// Build makes the whole panel, full screen and inactive; the main screen activates it. When shown it
// opens on the tab MainModel::firstTabSelect names (WARDROBE for anything but COLOR and FACE). Every
// change of what the preview shows arrives as onUpdateSkinEvent and reaches the preview two frames
// later (its pieces are made on its first frame).
#include <any>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/GameEnums.h"
#include "profile/SkinConfig.h"

class MiniSkinUi;
class TabSelectSkin;
class TabSelectCustomize;
class TabSelectFaces;
class TabSelectCultivate;

struct TabInfo {
    TabSelect type = TabSelect::Skins;
    engine::Ref<engine::GameObject> tabContent;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> objetBuy;  // may be empty
};

class PopupStore : public engine::Component {
public:
    static constexpr const char* SKILL_TAB = "SKILL";
    static constexpr const char* WARDROBE_TAB = "WARDROBE";
    static constexpr const char* COLOR_TAB = "COLOR";
    static constexpr const char* FACE_TAB = "FACE";
    static constexpr glm::vec2 kSkinsBoardPos{0.0f, 85.0f};
    static constexpr float kCloseSeconds = 0.5f;

    engine::Ref<MiniSkinUi> m_snakeUi;
    engine::Ref<engine::RectTransform> m_skinBoard;
    engine::Ref<engine::Button> m_buttonNext;
    engine::Ref<engine::Button> m_buttonPreview;
    engine::Ref<engine::Button> m_buttonSkins;
    engine::Ref<engine::Button> m_buttonCustomize;
    engine::Ref<engine::Button> m_buttonFaces;
    engine::Ref<engine::Button> m_buttonCultivate;
    engine::Ref<engine::Button> m_buttonClose;
    engine::Ref<engine::Text> m_textLevelUnlock;
    engine::Ref<engine::Text> m_textCoin;
    engine::Ref<engine::RectTransform> m_tutorialUpgrade;
    std::vector<TabInfo> m_tabList;
    engine::Ref<engine::Text> m_titleText;
    engine::Ref<TabSelectSkin> tabSkin;
    engine::Ref<TabSelectCustomize> tabCustomize;
    engine::Ref<TabSelectFaces> tabFaces;
    engine::Ref<TabSelectCultivate> tabCultivate;

    // The whole panel under `parent`, full screen and inactive.
    static PopupStore* Build(engine::Transform& parent);

    void SelectTab(TabSelect tab);
    void ShowFirstTab();
    // Shows the previewed skin's store entry (or skin 0 without one) on the board and the preview.
    void OnInit(const std::optional<SkinConfig>& config);
    void UpdateAllButtons(bool customize, bool face);
    void SetSKinBoardButton(bool active);
    void SetSkinBoardPos(bool isBasePos);
    void SetTitleText(TabSelect tab);

    void TabSkinOnclick();
    void TabCustomizeOnclick();
    void TabFaceOnclick();
    void TabCultivateOnclick();
    // Main UI back, and the panel away after kCloseSeconds.
    void CloseOnclick();

    void OnUpdateCoin(int32_t coin);
    void OnUpdateSkin(int32_t skin);
    void OnUpdateFace(int32_t eye, int32_t mouth);
    // The daily quests' go-to for an upgrade quest: the hand points at the SKILL tab's upgrade.
    void OnHandTutorial(QuestType quest, std::any data);

    TabSelect selectedTab() const { return m_selected; }
    int32_t currentEye() const { return m_currentEye; }
    int32_t currentMouth() const { return m_currentMouth; }
    int32_t shownCoins() const { return m_currentCoins; }
    bool closing() const { return m_closing; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine InitLater(std::optional<SkinConfig> config);
    engine::Routine CloseLater();
    void SetCoinText(int32_t coin);

    std::optional<SkinConfig> m_config;
    engine::TweenHandle m_coinTween;
    glm::vec2 m_skinBoardBasePos{0.0f};
    int32_t m_currentCoins = 0;
    int32_t m_currentEye = 1;
    int32_t m_currentMouth = 1;
    TabSelect m_selected = TabSelect::Skins;
    bool m_closing = false;
    engine::Subscriptions m_subscriptions;
};
