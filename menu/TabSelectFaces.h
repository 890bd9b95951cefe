#pragma once
// The store's FACE tab: an eye and a mouth from the catalog's lists. Changing either costs 50 coins,
// less 50 for each free face owned (never below 0); buying uses up the free faces that lowered the
// price, and saves at once.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/ItemEyesUi.h"
#include "menu/ItemMouthsUi.h"

class TabSelectFaces : public engine::Component {
public:
    static constexpr int32_t kPartPrice = 50;

    engine::Ref<engine::RectTransform> m_contentEyes;
    engine::Ref<engine::RectTransform> m_contentMouths;
    engine::Ref<engine::Button> m_buttonBuy;
    engine::Ref<engine::Button> m_buttonRemove;
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<engine::Text> m_textFree;

    static TabSelectFaces* Build(engine::RectTransform& page);

    void Initialized(int32_t currentEye, int32_t currentMouth);
    void InitEyes(int32_t currentEye);
    void InitMouths(int32_t currentMouth);
    void UpdateUIFaces();
    void UpdateSelectEye(ItemEyesUi* item);
    void UpdateSelectMouth(ItemMouthsUi* item);
    // Every eye unlit, then (when `select`) the tried eye lit.
    void UpdateSelectEyes(bool select);
    void UpdateSelectMouths(bool select);

    void SelectEyeOnclick(engine::GameObject* item);
    void SelectMouthOnclick(engine::GameObject* item);
    // Back to the worn eye first, then to the worn mouth; one part per press.
    void RemoveSelectFaceOnclick();
    void BuyCoinFaceOnclick();

    std::pair<int32_t, int32_t> currentFaces() const { return m_currentFaces; }
    int32_t price() const { return m_price; }
    std::vector<ItemEyesUi*> eyes() const;
    std::vector<ItemMouthsUi*> mouths() const;

    void OnEnable() override;

private:
    // 50 for each part that differs from the worn face.
    int32_t BasePrice() const;

    std::pair<int32_t, int32_t> m_currentFaces{1, 1};
    engine::Ref<ItemEyesUi> m_selectItemEye;
    engine::Ref<ItemMouthsUi> m_selectItemMouth;
    engine::Ref<engine::GameObject> m_iconCoin;
    int32_t m_price = 0;
    bool m_opened = false;
    std::vector<engine::Ref<ItemEyesUi>> m_eyes;
    std::vector<engine::Ref<ItemMouthsUi>> m_mouths;
    engine::Subscriptions m_subscriptions;
    engine::Subscriptions m_eyeSubscriptions;
    engine::Subscriptions m_mouthSubscriptions;
};
