#pragma once
// Named animation clips played on one object, built from tweens (engine/tween):
//
//   auto* anim = closeButton->AddComponent<Animation>();
//   anim->AddClip("ButtonClose_MoveDown", Animation::MoveFrom({0, 250}, 0.35f, Ease::OutBack));
//   anim->AddClip("ButtonClose_MoveUp", Animation::MoveTo({0, 250}, 0.25f, Ease::InBack));
//   anim->Play("ButtonClose_MoveDown");
//
// A clip builder makes a fresh sequence each time the clip plays. The ready-made builders work from
// the object's rest pose (its local position, scale and CanvasGroup alpha when a clip first plays;
// CaptureRestPose() takes it again): "From" clips jump to the offset pose and tween back to
// rest, "To" clips tween from wherever the object is to the pose. Positions are the Transform's
// local x/y, i.e. the RectTransform's anchored position, in reference units (y up).
//
// Playing a clip stops the one playing (without finishing it). Clips run on unscaled time by default,
// so popups animate while the game is paused. A clip stops with the object's deactivation; a clip that
// reaches its end raises onFinished(name).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {

class Animation : public Component {
public:
    using ClipBuilder = std::function<Sequence(Animation& animation)>;

    bool unscaledTime = true;
    // Played whenever the object becomes active and enabled (entry animations); empty: none.
    std::string playOnEnable;
    Event<const std::string&> onFinished;

    // Adds or replaces a clip.
    void AddClip(const std::string& name, ClipBuilder builder);
    bool HasClip(const std::string& name) const;
    // Starts a clip from its beginning; false (and one log line per name) when there is no such clip.
    bool Play(const std::string& name);
    // Stops the clip where it is; onFinished is not raised.
    void Stop();
    // Jumps the playing clip to its end (onFinished is raised).
    void Finish();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // The clip playing, or the last one played.
    const std::string& clipName() const { return m_clip; }

    void CaptureRestPose();
    glm::vec3 restPosition() const { return m_restPosition; }
    glm::vec3 restScale() const { return m_restScale; }
    float restAlpha() const { return m_restAlpha; }

    // --- ready-made clips (durations in seconds, distances in reference units) ---
    static ClipBuilder MoveFrom(glm::vec2 offset, float seconds, Ease ease = Ease::OutQuad);
    static ClipBuilder MoveTo(glm::vec2 offset, float seconds, Ease ease = Ease::OutQuad);
    // Scales are factors of the rest scale.
    static ClipBuilder ScaleFrom(float factor, float seconds, Ease ease = Ease::OutBack);
    static ClipBuilder ScaleTo(float factor, float seconds, Ease ease = Ease::OutQuad);
    // Alpha of the object's CanvasGroup (added when missing), 0..1.
    static ClipBuilder FadeFrom(float alpha, float seconds, Ease ease = Ease::Linear);
    static ClipBuilder FadeTo(float alpha, float seconds, Ease ease = Ease::Linear);
    static ClipBuilder Wait(float seconds);
    // Clips side by side / one after another.
    static ClipBuilder Together(std::vector<ClipBuilder> clips);
    static ClipBuilder InOrder(std::vector<ClipBuilder> clips);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, ClipBuilder> m_clips;
    Sequence m_playing;
    std::string m_clip;
    bool m_restCaptured = false;
    glm::vec3 m_restPosition{0.0f};
    glm::vec3 m_restScale{1.0f};
    float m_restAlpha = 1.0f;
    std::vector<std::string> m_reportedMissing;
};

}  // namespace engine
