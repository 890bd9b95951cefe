#pragma once
// What an AI snake wants, as its head reads it every frame: a heading, whether that heading comes from
// a contact (and must be followed even near the edge of the field), and a sprint wish. The component
// sits on a sensor object under the head; the steering that fills these fields lives with it.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class AI : public engine::Component {
public:
    glm::vec3 direction{0.0f};  // wanted heading; x and y are used, a zero vector keeps the heading
    bool sprint = false;
    bool smart = false;        // reacts to threats far more often
    bool isDirection = false;  // set by a chase or an escape, cleared when a contact leaves
};
