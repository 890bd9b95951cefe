/*
 * Build only adds the component to the page's own object and returns it.
 */
#include "menu/TabSelectCultivate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

TabSelectCultivate* TabSelectCultivate::Build(engine::RectTransform& page) {
    return page.gameObject()->AddComponent<TabSelectCultivate>();
}
