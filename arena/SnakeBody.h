#pragma once
// The packed side of a snake's body: the placement, marker offset, follow blend and first-frame flag
// of every piece in contiguous arrays, so the per-frame follow rule runs as one pass by index without
// reading the pieces, their forward markers or the handles between them. The pieces (scene objects with
// their sprites and triggers) are written from the arrays in the same pass, so everything that reads
// a piece sees the same values as before.
//
// The arrays are the truth between two changes of the part list: AddNewPart, RemovePart and anything
// that may set a piece from outside (death, respawn, revival, a pause) call MarkChanged, and the next
// pass reads the pieces in again. A body whose marker is not a direct child of its piece is moved the
// old way, piece by piece.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Snake;

class SnakeBody {
public:
    void MarkChanged() { m_changed = true; }
    // The head's step, then every piece from front to tail (the rules of Piece::DoUpdate).
    void Move(Snake& snake, bool updateScale, float deltaTime);
    size_t size() const { return m_position.size(); }

private:
    // Reads the pieces (entries 1.. of snakePieces); false when one cannot be packed.
    bool Load(const Snake& snake);

    std::vector<glm::vec3> m_position;
    std::vector<glm::quat> m_rotation;
    std::vector<glm::vec3> m_markerLocal;  // the forward marker's local offset
    std::vector<float> m_blend;
    std::vector<uint8_t> m_firstFrame;
    bool m_changed = true;
    bool m_packed = false;       // the last Load could pack every piece
    bool m_glowSettled = false;  // every glow sat at m_glowTarget after the last pass
    float m_glowTarget = -1.0f;
};
