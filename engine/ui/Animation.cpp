/*
 * Plays named clips on a UI object, each clip being a builder that creates a fresh sequence every
 * time it is played. Play stops the running clip, captures the rest pose if there is none yet,
 * runs the builder and wraps its result in an outer sequence that carries the time mode and the
 * finish event. The stock builders measure from the rest pose and not from the current one, so
 * replaying a clip does not add up offsets.
 */
#include "engine/ui/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
CanvasGroup* GroupOf(Animation& a) {
    CanvasGroup* g = a.GetComponent<CanvasGroup>();
    // Added only when a clip first needs alpha, so clips that just move or scale leave the object
    // without a group.
    return g ? g : a.gameObject()->AddComponent<CanvasGroup>();
}

TweenHandle AlphaTween(Animation& a, float alpha, float seconds) {
    CanvasGroup* g = GroupOf(a);
    // The target is the group and not the Animation, because the lambdas write through the group's
    // pointer.
    return Tweens::To<float>(
        g, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, alpha, seconds);
}
}  // namespace

void Animation::CaptureRestPose() {
    m_restCaptured = true;
    m_restPosition = transform()->localPosition();
    m_restScale = transform()->localScale();
    const CanvasGroup* g = GetComponent<CanvasGroup>();
    // Without a group the rest alpha is 1; reading it does not add one.
    m_restAlpha = g ? g->alpha : 1.0f;
}

void Animation::AddClip(const std::string& name, ClipBuilder builder) {
    if (!builder) {
        Log::Warning("Animation '" + gameObject()->name + "': clip '" + name + "' has no builder; ignored");
        return;
    }
    m_clips[name] = std::move(builder);
}

bool Animation::HasClip(const std::string& name) const {
    return m_clips.count(name) > 0;
}

bool Animation::Play(const std::string& name) {
    auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) == m_reportedMissing.end()) {
            m_reportedMissing.push_back(name);
            Log::Warning("Animation '" + gameObject()->name + "': no clip named '" + name + "'");
        }
        return false;
    }
    // Must come before the builder runs, since builders may pose the object at once and the old
    // clip would go on writing over it. An unknown name has returned above, so it leaves the
    // running clip alone.
    Stop();
    if (!m_restCaptured) CaptureRestPose();  // nothing has moved it yet: this is the authored pose
    m_clip = name;
    Sequence inner = it->second(*this);
    // The wrapper gives every clip the same time mode and event, whatever its builder returned.
    Sequence outer = Tweens::CreateSequence(this);
    if (inner.isActive()) outer.Append(inner);
    outer.SetUpdate(unscaledTime).OnComplete([this, name] { onFinished.Raise(name); });
    m_playing = outer;
    return true;
}

void Animation::Stop() {
    // Killing without completing skips OnComplete, so onFinished is not raised, and the object
    // stays in whatever pose it had reached.
    m_playing.Kill(false);
    m_playing = Sequence();
}

void Animation::Finish() {
    // Jumps to the end pose and raises onFinished through OnComplete.
    m_playing.Complete();
}

bool Animation::IsPlaying(const std::string& name) const {
    // m_clip keeps its name after the clip ends, so the name alone is not enough.
    return m_clip == name && m_playing.isActive();
}

bool Animation::isPlaying() const {
    return m_playing.isActive();
}

void Animation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void Animation::OnDisable() {
    Stop();
}

Animation::ClipBuilder Animation::MoveFrom(glm::vec2 offset, float seconds, Ease ease) {
    return [=](Animation& a) {
        Transform* t = a.transform();
        const glm::vec3 rest = a.restPosition();
        t->SetLocalPosition(rest + glm::vec3(offset, 0.0f));  // no frame at rest before the clip starts
        return Tweens::CreateSequence(&a).Append(Tweens::LocalMove(t, rest, seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::MoveTo(glm::vec2 offset, float seconds, Ease ease) {
    return [=](Animation& a) {
        Transform* t = a.transform();
        return Tweens::CreateSequence(&a).Append(
            Tweens::LocalMove(t, a.restPosition() + glm::vec3(offset, 0.0f), seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::ScaleFrom(float factor, float seconds, Ease ease) {
    return [=](Animation& a) {
        Transform* t = a.transform();
        // The tween reads its start scale when it begins, so the scale is set beforehand. With a
        // rest scale of 2 and a factor of 0.5 it grows from 1 back to 2.
        t->SetLocalScale(a.restScale() * factor);
        return Tweens::CreateSequence(&a).Append(Tweens::Scale(t, a.restScale(), seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::ScaleTo(float factor, float seconds, Ease ease) {
    return [=](Animation& a) {
        return Tweens::CreateSequence(&a).Append(
            Tweens::Scale(a.transform(), a.restScale() * factor, seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::FadeFrom(float alpha, float seconds, Ease ease) {
    return [=](Animation& a) {
        // The rest alpha was captured before the builder ran, so this write does not change the
        // value the fade returns to.
        GroupOf(a)->alpha = alpha;
        return Tweens::CreateSequence(&a).Append(AlphaTween(a, a.restAlpha(), seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::FadeTo(float alpha, float seconds, Ease ease) {
    return [=](Animation& a) {
        return Tweens::CreateSequence(&a).Append(AlphaTween(a, alpha, seconds).SetEase(ease));
    };
}

Animation::ClipBuilder Animation::Wait(float seconds) {
    return [=](Animation& a) { return Tweens::CreateSequence(&a).AppendInterval(seconds); };
}

Animation::ClipBuilder Animation::Together(std::vector<ClipBuilder> clips) {
    return [clips = std::move(clips)](Animation& a) {
        Sequence s = Tweens::CreateSequence(&a);
        for (const auto& c : clips)
            if (c) s.Insert(0.0f, c(a));
        return s;
    };
}

Animation::ClipBuilder Animation::InOrder(std::vector<ClipBuilder> clips) {
    return [clips = std::move(clips)](Animation& a) {
        Sequence s = Tweens::CreateSequence(&a);
        // All builders run now, not when their turn comes: in Wait(1) followed by FadeFrom(0),
        // alpha is already 0 during the wait.
        for (const auto& c : clips)
            if (c) s.Append(c(a));
        return s;
    };
}

}  // namespace engine
