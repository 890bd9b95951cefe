/*
 * Gives each object the next number from one global counter, starting at 1.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_alive(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace engine
