/*
 * Shows a "+N" label that drifts upward for a set time and then goes back to the food manager's
 * pool, or just turns inactive without a manager. OnEnable refills the timer, so a reused label
 * gets its full time again.
 */
#include "arena/TextPoint.h"

#include <SDL2/SDL_ttf.h>

#include <glm/gtc/quaternion.hpp>

#include "arena/FoodManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "profile/GameConstant.h"

void TextPoint::SetPoint(int32_t point) {
    m_text = "+" + std::to_string(point);
    if (engine::SpriteRenderer* renderer = label.get()) {
        engine::Transform* labelTransform = renderer->transform();
        glm::vec3 euler = glm::eulerAngles(labelTransform->localRotation());
        // Turns the label against this object's own y angle, 30 degrees here giving -30 there,
        // while x and z stay.
        euler.y = -glm::eulerAngles(transform()->localRotation()).y;
        labelTransform->SetLocalRotation(glm::quat(euler));
    }
    Render();
}

void TextPoint::Render() {
    engine::SpriteRenderer* renderer = label.get();
    if (!renderer || m_text == m_renderedText) return;
    // Stored before drawing, so a failed text is not tried again until it changes, and a reused
    // label with the same number keeps its texture.
    m_renderedText = m_text;
    // A missing font has been logged by the library; the text then shows nothing.
    TTF_Font* font = engine::FontLibrary::Get(engine::FontLibrary::kBoldPath, FONT_PIXELS);
    if (!font) {
        renderer->sprite = {};
        return;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, m_text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        renderer->sprite = {};
        return;
    }
    m_texture = engine::Texture::FromSurface(surface, "text-point");
    SDL_FreeSurface(surface);
    renderer->sprite = engine::Sprite::FromTexture(m_texture, PIXELS_PER_UNIT);
}

void TextPoint::OnEnable() {
    timerActive = GameConstant::TIME_ACTIVE_TEXT_POINT;
}

void TextPoint::Update() {
    engine::Transform* t = transform();
    // Moves along the object's own up axis, scaled by frame time to keep the speed independent of
    // frame rate.
    t->Translate(t->up() * (SPEED * engine::Time::deltaTime));
    timerActive -= engine::Time::deltaTime;
    if (timerActive > 0.0f) return;
    if (FoodManager* manager = FoodManager::Instance())
        manager->AddTextToPool(this);
    else
        gameObject()->SetActive(false);
}
