#pragma once
// Provides content from files under a root folder: key "data/ModeConfig" is the file
// <root>/data/ModeConfig, or <root>/data/ModeConfig.json when that does not exist.
// Keys that climb out of the root ("..", absolute paths) are refused.
#include <string>

#include "engine/content/IBundleProvider.h"

namespace engine {

class FileBundleProvider : public IBundleProvider {
public:
    explicit FileBundleProvider(std::string root);

    // The file a key names, or the empty text when the key is refused or no such file exists.
    std::string PathOf(const std::string& key) const;
    const std::string& root() const { return m_root; }

    // Fails when the root folder does not exist.
    void Initialize(InitializeCallback done) override;
    // Answers inside the call.
    void Provide(const std::string& key, ProvideCallback done) override;
    std::string Describe() const override;

private:
    std::string m_root;
};

}  // namespace engine
