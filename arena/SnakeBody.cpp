/*
 * Moves a whole snake for one frame: the head first, then each piece toward a point behind the
 * part in front of it. Load copies the pieces into arrays after a change, and Move works on those
 * arrays and writes the results back to the pieces. Each step hands its new position and forward
 * vector to the next, so the pass has to run from front to tail.
 */
#include "arena/SnakeBody.h"

#include <algorithm>

#include "arena/Piece.h"
#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

// Entry i of the arrays belongs to part i + 1, since the head is not packed. A false return may
// leave the arrays half filled; Move then ignores them and calls DoUpdate on each part until the
// next MarkChanged.
bool SnakeBody::Load(const Snake& snake) {
    const auto& parts = snake.snakePieces;
    const size_t n = parts.size() > 1 ? parts.size() - 1 : 0;
    m_position.resize(n);
    m_rotation.resize(n);
    m_markerLocal.resize(n);
    m_blend.resize(n);
    m_firstFrame.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const auto* piece = dynamic_cast<const Piece*>(parts[i + 1].get());
        // Move takes the previous index as the part in front, so a piece that refers to any other
        // part cannot be packed.
        if (!piece || !piece->myTransform || piece->reference() != parts[i].get() ||
            piece->myTransform->parent() != snake.transform())
            return false;
        glm::vec3 marker(1.0f, 0.0f, 0.0f);
        if (const engine::GameObject* right = piece->rightMarker()) {
            const engine::Transform* t = right->transform();
            if (t->parent() != piece->myTransform) return false;
            marker = t->localPosition();
        }
        m_position[i] = piece->currentPosition;
        m_rotation[i] = piece->currentRotation;
        m_markerLocal[i] = marker;
        m_blend[i] = piece->m_mOVlerpTime;
        m_firstFrame[i] = piece->m_firstFrame ? 1 : 0;
    }
    return true;
}

void SnakeBody::Move(Snake& snake, bool updateScale, float deltaTime) {
    auto& parts = snake.snakePieces;
    if (m_changed) {
        m_packed = Load(snake);
        m_changed = false;
        m_glowSettled = false;
    }
    if (!m_packed) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (SnakeBase* part = parts[i].get()) part->DoUpdate(updateScale, deltaTime);
        return;
    }
    SnakeBase* head = parts.empty() ? nullptr : parts[0].get();
    if (!head) return;
    head->DoUpdate(updateScale, deltaTime);

    const float reference = snake.referenceScale;
    const float a = deltaTime * 12.0f * snake.speedMultiplier;
    // With a frame of 0.02 seconds and a multiplier of 1, a is 0.24 and blend is 0.3 + 0.65 * 0.24
    // = 0.456. The clamp keeps blend between 0.3 and 0.95 however long the frame is.
    const float blend = 0.3f + 0.65f * std::clamp(a, 0.0f, 1.0f);
    const float turn = snake.rotatingSpeed * a;
    const float glowTarget =
        snake.speedMultiplier != snake.speedUpMultiplier ? Snake::MAX_COLOR : Snake::MIN_COLOR;
    // A new target means the glows have to step again, even if they had all settled on the old
    // one.
    if (glowTarget != m_glowTarget) {
        m_glowTarget = glowTarget;
        m_glowSettled = false;
    }
    bool glowSettled = true;

    glm::vec3 frontPosition = head->currentPosition;
    glm::vec3 frontForward = head->right();
    for (size_t i = 0; i < m_position.size(); ++i) {
        Piece* piece = static_cast<Piece*>(parts[i + 1].get());
        if (!piece) {
            // Gone from outside the list: read the body in again next frame.
            m_changed = true;
            return;
        }
        glm::vec3& position = m_position[i];
        glm::quat& rotation = m_rotation[i];
        bool setScale = updateScale;
        const bool first = m_firstFrame[i] != 0;
        // A new piece starts on the part in front, keeping its own z and rotation, and takes its
        // scale at once instead of waiting for an updateScale frame.
        if (first) {
            position.x = frontPosition.x;
            position.y = frontPosition.y;
            m_firstFrame[i] = 0;
            piece->m_firstFrame = false;
            setScale = true;
        } else {
            m_blend[i] = blend;
            glm::vec3 follow = frontPosition - frontForward * reference;
            follow.z = position.z;
            const glm::vec2 d(frontPosition.x - position.x, frontPosition.y - position.y);
            // The turn uses the offset from before the move below; when both parts coincide there
            // is no direction, so the rotation stays.
            if (glm::dot(d, d) >= 1e-10f) rotation = SnakeBase::Blend(rotation, SnakeBase::TurnZ(d), turn);
            position += (follow - position) * std::clamp(blend, 0.0f, 1.0f);
            piece->m_mOVlerpTime = blend;
            piece->m_frameRateCorrection = a;
        }
        piece->currentPosition = position;
        piece->currentRotation = rotation;
        piece->ApplyPlacement();
        if (first) {
            glowSettled = false;  // its glow steps from its next frame on
        } else if (!m_glowSettled) {
            if (engine::SpriteRenderer* halo = piece->glow.get()) {
                SnakeBase::StepGlowTo(halo, glowTarget, deltaTime);
                if (halo->color.a != glowTarget) glowSettled = false;
            }
        }
        // Scale has to be set before the forward vector is read below, because the marker's world
        // offset grows with it.
        if (setScale) piece->myTransform->SetLocalScale(glm::vec3(reference));
        frontPosition = position;
        // As SnakeBase::right reads it: through the placement just written, so the follow rule
        // sees bit for bit what it saw piece by piece.
        frontForward = piece->myTransform->TransformPoint(m_markerLocal[i]) - position;
    }
    m_glowSettled = glowSettled;
}
