// Tracking consent: nothing is asked on the platforms built for; the object only stays, once.
#include "services/AttPermissionRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

TEST(AttPermissionRequestTest, OnCreationItOnlyLogsAndStaysAcrossScenes) {
    engine::World::Get().Reset();
    std::vector<std::string> lines;
    // The lambda converts to a plain function pointer only because it captures nothing, so the
    // vector travels through the user argument. The sink is taken off again before the checks, as
    // lines is a local.
    engine::Log::SetSink(
        [](engine::LogLevel, std::string_view message, void* user) {
            static_cast<std::vector<std::string>*>(user)->emplace_back(message);
        },
        &lines);
    auto* first = engine::GameObject::Create("AttPermissionRequest")->AddComponent<AttPermissionRequest>();
    engine::GameObject::Create("AttPermissionRequest")->AddComponent<AttPermissionRequest>();
    engine::Log::SetSink(nullptr, nullptr);
    EXPECT_EQ(AttPermissionRequest::InstanceIfAny(), first);
    EXPECT_EQ(first->gameObject()->scene(), engine::World::Get().persistentScene());
    // Two objects were created but only one line is logged, so the duplicate stays silent as well
    // as leaving InstanceIfAny on the first.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[DEBUG] AttPermissionRequest", 0), 0u) << lines[0];
    engine::World::Get().Reset();
}

}  // namespace
