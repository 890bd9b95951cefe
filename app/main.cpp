// The snake runner: parses the command line and runs the program in a window or headless.
// Until the game is wired in, it shows a small sample scene.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

// Bobs its object around where it started, each with its own phase.
class Wobble : public engine::Component {
public:
    float phase = 0.0f;
    void Start() override { m_home = transform()->position(); }
    void Update() override {
        const float t = static_cast<float>(engine::Time::time) * 1.5f + phase;
        transform()->SetPosition(m_home + glm::vec3(std::cos(t) * 0.15f, std::sin(t * 1.3f) * 0.15f, 0.0f));
        transform()->SetEulerZ(std::sin(t) * 20.0f);
    }

private:
    glm::vec3 m_home{0.0f};
};

void BuildSample(engine::Scene&) {
    using namespace engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Color::Hex(0x14202B);

    Sprite disc = Sprite::FromTexture(Texture::SoftCircle(64, "sample-disc"), 80.0f);
    const int cols = 13, rows = 7;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            GameObject* dot = GameObject::Create("Dot");
            dot->transform()->SetPosition(
                {(col - (cols - 1) * 0.5f) * 1.25f, (row - (rows - 1) * 0.5f) * 1.25f, 0});
            auto* sr = dot->AddComponent<SpriteRenderer>();
            sr->sprite = disc;
            const float hue = static_cast<float>(col) / cols;
            sr->color =
                Color(0.5f + 0.5f * std::cos(6.2832f * hue), 0.5f + 0.5f * std::cos(6.2832f * (hue - 0.33f)),
                      0.5f + 0.5f * std::cos(6.2832f * (hue - 0.67f)), 0.6f + 0.4f * row / (rows - 1));
            sr->sortingOrder = row;
            dot->AddComponent<Wobble>()->phase = col * 0.6f + row * 0.9f;
        }

    GameObject* fountain = GameObject::Create("Sparks");
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->burstCount = 40;
    ps->emissionRate = 60.0f;
    ps->lifetime = 1.5f;
    ps->startSpeedMin = 1.0f;
    ps->startSpeedMax = 3.0f;
    ps->gravity = {0.0f, -2.0f};
    ps->startSize = 0.35f;
    ps->endSize = 0.05f;
    ps->startColor = Color::Hex(0xFFE08A);
    ps->endColor = Color::Hex(0xFF6A3D, 0.0f);
    ps->sortingOrder = 100;
    ps->playOnStart = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::RunnerOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "snake: %s\n%s", error.c_str(), engine::RunnerOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", engine::RunnerOptions::Usage().c_str());
        return 0;
    }
    return engine::Runner::Run(*options, [] {
        engine::SceneManager::RegisterScene("Sample", BuildSample);
        engine::SceneManager::LoadSceneImmediate("Sample");
    });
}
