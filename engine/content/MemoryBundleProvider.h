#pragma once
// Provides content held in memory (tests, generated content). Answers can be held back for a number of
// frames to behave like a slow download.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/IBundleProvider.h"

namespace engine {

class MemoryBundleProvider : public IBundleProvider {
public:
    MemoryBundleProvider();
    ~MemoryBundleProvider() override;

    void Set(const std::string& key, std::string bytes);
    void Remove(const std::string& key);
    // Answers come this many frames after the request (0: inside the call).
    void SetDelayFrames(int frames) { m_delayFrames = frames < 0 ? 0 : frames; }
    // Keys asked for, in request order.
    const std::vector<std::string>& requests() const { return m_requests; }
    const std::vector<std::string>& releases() const { return m_releases; }

    void Provide(const std::string& key, ProvideCallback done) override;
    void Release(const std::string& key) override;
    std::string Describe() const override { return "memory"; }

private:
    struct Delayed {
        int64_t dueFrame;
        BundleResult result;
        ProvideCallback done;
    };
    void Pump();

    std::map<std::string, std::string> m_items;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_releases;
    std::vector<Delayed> m_delayed;
    int m_delayFrames = 0;
};

}  // namespace engine
