#pragma once
// Where the content system gets the bytes of a key from. The default reads files from the content
// folder; a bundle provider (download, descramble, unpack) plugs in through ContentSystem::SetProvider.
// Every callback is called exactly once, on the main thread, either inside the call or on a later
// frame; the content system itself never completes a load before the next frame.
#include <functional>
#include <string>

namespace engine {

struct BundleResult {
    bool ok = false;
    std::string bytes;  // the content when ok
    std::string error;  // why not, when !ok
};

class IBundleProvider {
public:
    using InitializeCallback = std::function<void(bool ok, const std::string& error)>;
    using ProvideCallback = std::function<void(BundleResult result)>;

    virtual ~IBundleProvider() = default;

    // Gets ready to provide (reading a catalog, say). The default is ready at once.
    virtual void Initialize(InitializeCallback done) { done(true, {}); }
    // Fetches the bytes of `key` ("data/AssetDataObject").
    virtual void Provide(const std::string& key, ProvideCallback done) = 0;
    // The content system holds nothing of `key` any more: drop what was kept for it.
    virtual void Release(const std::string& /*key*/) {}
    // Names the provider and its source in log lines.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
