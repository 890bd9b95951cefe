#pragma once
// Shared set-up of the UI tests: a Graphics that records draw calls (no SDL video needed), a world
// reset per test, frames stepped with touches fed the way the input backend feeds them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GlobalsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

struct DrawCall {
    enum Kind { Sprite, Region, Sliced, Geometry, Fill, Clip, Unclip } kind;
    std::string sprite;  // sprite (or texture) name
    engine::RectF dst;
    engine::RectF src;
    engine::Color tint;
    float angle = 0;
    float borderScale = 0;
    std::vector<engine::Graphics::Vertex> vertices;
};

class RecordingGraphics : public engine::Graphics {
public:
    RecordingGraphics(int w, int h) : m_w(w), m_h(h) {}
    void Resize(int w, int h) {
        m_w = w;
        m_h = h;
    }
    SDL_Renderer* renderer() const override { return nullptr; }
    int width() const override { return m_w; }
    int height() const override { return m_h; }
    void Clear(const engine::Color&) override { calls.clear(); }
    void DrawSprite(const engine::Sprite& s, const engine::RectF& dst, float angle, float, float,
                    const engine::Color& tint, engine::Flip) override {
        calls.push_back({DrawCall::Sprite, s.name, dst, {}, tint, angle, 0, {}});
    }
    void DrawSpriteRegion(const engine::Sprite& s, const engine::RectF& src, const engine::RectF& dst,
                          const engine::Color& tint) override {
        calls.push_back({DrawCall::Region, s.name, dst, src, tint, 0, 0, {}});
    }
    void DrawSliced(const engine::Sprite& s, const engine::RectF& dst, const engine::Color& tint,
                    float borderScale) override {
        calls.push_back({DrawCall::Sliced, s.name, dst, {}, tint, 0, borderScale, {}});
    }
    void DrawGeometry(const engine::Texture* t, const Vertex* v, int count) override {
        DrawCall c{
            DrawCall::Geometry, t ? t->name() : "", {}, {}, count ? v[0].color : engine::Color(), 0, 0, {}};
        c.vertices.assign(v, v + count);
        calls.push_back(std::move(c));
    }
    void FillRect(const engine::RectF& r, const engine::Color& c) override {
        calls.push_back({DrawCall::Fill, "", r, {}, c, 0, 0, {}});
    }
    void SetClip(const engine::RectF* r) override {
        calls.push_back(
            {r ? DrawCall::Clip : DrawCall::Unclip, "", r ? *r : engine::RectF{}, {}, {}, 0, 0, {}});
    }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    // Draw calls other than clipping, in order.
    std::vector<DrawCall> draws() const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.kind != DrawCall::Clip && c.kind != DrawCall::Unclip) out.push_back(c);
        return out;
    }

    std::vector<DrawCall> calls;

private:
    int m_w, m_h;
};

// Lines logged during a test.
struct LogCapture {
    LogCapture() { engine::Log::SetSink(&LogCapture::Sink, this); }
    ~LogCapture() { engine::Log::SetSink(nullptr, nullptr); }
    int Count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
    static void Sink(engine::LogLevel, std::string_view line, void* user) {
        static_cast<LogCapture*>(user)->lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

// A sprite over a white texture of w x h pixels (uploads later: no renderer in these tests).
inline engine::Sprite WhiteSprite(int w, int h, const std::string& name = "white") {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto tex = engine::Texture::FromSurface(s, name);
    SDL_FreeSurface(s);
    engine::Sprite sprite = engine::Sprite::FromTexture(tex);
    sprite.name = name;
    return sprite;
}

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetGlobalsForTests();
        engine::Graphics::Set(&graphics);
        engine::UISystem::Install();
        // Keep the mouse's hover pointer away from every widget.
        engine::Input::SetMousePosition({-1000.0f, -1000.0f});
    }
    void TearDown() override {
        engine::ResetGlobalsForTests();
        engine::Graphics::Set(nullptr);
    }

    // One 1/60 s frame; `feed` runs after Input::BeginFrame, like the backend's event pump.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        engine::World::Get().Step(engine::Time::kFixedStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Down(glm::vec2 p, int finger = 0) {
        Frame([&] { engine::Input::TouchDown(finger, p); });
    }
    void Move(glm::vec2 p, int finger = 0) {
        Frame([&] { engine::Input::TouchMove(finger, p); });
    }
    void Up(glm::vec2 p, int finger = 0) {
        Frame([&] { engine::Input::TouchUp(finger, p); });
    }
    // Down and up at `p` in two frames, then one more so the ended touch is dropped.
    void Tap(glm::vec2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
        Frame();
    }
    // Pressed at `from`, dragged to `to` in `steps` frames, released there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int finger = 0) {
        Down(from, finger);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps), finger);
        Up(to, finger);
    }

    engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rect under `parent` with its anchors, pivot, position and size (reference units).
    engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 pos, glm::vec2 size,
                                    glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* rt = engine::RectTransform::Create(name, parent ? parent->transform() : nullptr);
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A centred image of `size` at `pos` from the parent's centre.
    engine::Image* MakeImage(engine::Component* parent, const std::string& name, glm::vec2 pos,
                             glm::vec2 size) {
        auto* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return rt->gameObject()->AddComponent<engine::Image>();
    }

    RecordingGraphics graphics{1920, 1080};
};

// Screen point (pixels) of a point given in reference units from the screen centre, y up, at 1920x1080.
inline glm::vec2 At(float x, float y) {
    return {960.0f + x, 540.0f - y};
}

}  // namespace uitest
