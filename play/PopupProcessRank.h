#pragma once
// The stone popup (PopupType ProcessRank), opened by the rank bar when the player reaches a new
// stone. It shows the stone's rank and the coins of every stone passed (MainModel::coinProcessRank);
// Claim resumes play, pays the coins, gives the player's snake a 10 s Accelerate and closes. The game
// stays stopped until then, so Claim (or the back key) is the only way out.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupProcessRank : public PopupBase {
public:
    static constexpr const char* FORMAT_TITLE = "congratulation top {0}";
    static constexpr float ACCELERATE_SECONDS = 10.0f;
    static constexpr glm::vec2 kSize{900.0f, 640.0f};

    engine::Ref<engine::Text> m_textTitle;
    engine::Ref<engine::Text> m_textCoin;
    engine::Ref<engine::Button> buttonClaim;

    // Registers the template under PopupManager::TemplateName(ProcessRank).
    static void RegisterTemplate();
    // Builds the popup into a template's root.
    static PopupProcessRank* Build(engine::GameObject& root);

    // "congratulation top 7" for rank 7.
    static std::string TitleFor(int32_t rank);

    // Click, play resumes, the coins paid with the menu's coin events, Accelerate 10 s, close. Once.
    void ClaimOnclick();
    bool OnBackKey() override;

    int32_t totalCoin() const { return m_totalCoin; }

    void OnEnable() override;

private:
    int32_t m_totalCoin = 0;
    bool m_claimed = false;
};
