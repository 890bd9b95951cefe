#pragma once
// A content catalog for arena tests: the data records are put in place by hand (nothing is read from
// disk; the catalog's own loading finds nothing in an empty memory provider and leaves them alone).
#include <memory>
#include <string>

#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/SceneManager.h"
#include "profile/AssetGameManager.h"

namespace skinkit {

inline engine::Sprite Named(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = 16;
    s.height = 16;
    return s;
}

inline Bone MakeBone(const std::string& sprite, engine::Color color) {
    return Bone{Named(sprite), color};
}

// Call after the world is fresh; the catalog lives in the keep-across-scenes root until World::Reset.
inline AssetGameManager* InstallCatalog(std::shared_ptr<const AssetDataObject> data,
                                        std::shared_ptr<const ModeConfig> modes = nullptr) {
    engine::SceneManager::Clear();
    engine::ContentSystem::Reset();
    engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
    engine::SpriteCatalog::Get().Clear();
    engine::SpriteCatalog::Get().SetLoadTextures(false);
    AssetGameManager* catalog = AssetGameManager::Instance();
    catalog->dataObjects = std::move(data);
    catalog->modeConfig = std::move(modes);
    return catalog;
}

inline void RemoveCatalog() {
    engine::ContentSystem::Reset();
    engine::SpriteCatalog::Get().Clear();
}

}  // namespace skinkit
