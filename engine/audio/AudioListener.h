#pragma once
// Where the ears are. The game puts the main camera's position here every frame; positional
// sources fade and pan relative to it.
#include <glm/vec3.hpp>

namespace engine {

struct AudioListener {
    static inline glm::vec3 position{0.0f};
};

}  // namespace engine
