/*
 * Works out how many pixels one reference unit covers and builds the root layout that maps
 * centred, y-up units to screen pixels. Canvases join a shared registry in OnEnable and leave it
 * in OnDisable or the destructor. SortedRoots filters and sorts that registry to give the draw
 * order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t g_enableCounter = 0;

// Blending logarithms makes opposite ratios cancel: 3840x540 against 1920x1080 gives 2 and 0.5, so
// match 0.5 yields scale 1, where a plain average would give 1.25. A zero or negative reference
// size falls back to 1.
float ScaleFor(glm::vec2 reference, float match) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(w / reference.x);
    const float logH = std::log2(h / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}
}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return ScaleFor(referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

UILayout Canvas::MakeRoot(float scale, Canvas* canvas) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    UILayout l;
    l.rect = RectF{-w / scale * 0.5f, -h / scale * 0.5f, w / scale, h / scale};
    // The negative scale flips y: at 1920x1080 and scale 1, local (0, 540) lands at screen y 0,
    // the top edge.
    l.toScreen = UIAffine{scale, 0, 0, -scale, w * 0.5f, h * 0.5f};
    l.canvas = canvas;
    return l;
}

UILayout Canvas::RootLayout() const {
    return MakeRoot(scaleFactor(), const_cast<Canvas*>(this));
}

UILayout Canvas::DefaultRootLayout() {
    return MakeRoot(ScaleFor({1920.0f, 1080.0f}, 0.5f), nullptr);
}

bool Canvas::isRootCanvas() const {
    // A disabled Canvas on an ancestor still counts here.
    for (const GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::SortedRoots() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->m_enableOrder < b->m_enableOrder;
    });
    return out;
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Renumbered on each enable, so a re-enabled canvas goes last among those with equal
    // sortingOrder.
    m_enableOrder = ++g_enableCounter;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine
