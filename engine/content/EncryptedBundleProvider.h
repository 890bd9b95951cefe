#pragma once
// Provides content from scrambled bundles. A bundle folder (file:///... or http(s)://...) holds
// catalog.json, listing each bundle's file, name, hash, CRC, size, time-out, retries and the content
// keys it carries, beside the scrambled bundle files the content build wrote. A key's load fetches its
// whole bundle once (EncryptedBundleResource); the bundle stays open while any of its keys is held.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/EncryptedBundleResource.h"
#include "engine/content/IBundleProvider.h"

namespace engine {

class EncryptedBundleProvider : public IBundleProvider {
public:
    static constexpr size_t MAX_BUNDLES = 256;
    static constexpr const char* CATALOG_FILE = "catalog.json";

    // `baseAddress`: file:///folder or http(s)://host/path (no trailing slash needed). `pad`: the
    // descrambling pad (empty: the application's).
    explicit EncryptedBundleProvider(std::string baseAddress, std::string pad = {});
    ~EncryptedBundleProvider() override;

    // Fetches and reads the catalog; fails on a missing or malformed one.
    void Initialize(InitializeCallback done) override;
    void Provide(const std::string& key, ProvideCallback done) override;
    // Once no key of a bundle is held any more, the bundle is unloaded at the end of the frame (so
    // keys of one bundle loaded one after another share one download).
    void Release(const std::string& key) override;
    std::string Describe() const override;

    // Loads a key at once, blocking at most `millisecondsTimeout` in all (catalog and bundle). False
    // with a log line when it cannot.
    bool LoadNow(const std::string& key, std::string& bytes,
                 int millisecondsTimeout = EncryptedBundleResource::DEFAULT_WAIT_TIMEOUT_MS);

    bool ready() const { return m_ready; }
    bool IsBundleLoaded(const std::string& bundleName) const;
    const std::string& baseAddress() const { return m_baseAddress; }

    // $SNAKE_BUNDLES_DIR when set, else <assets folder>/bundles.
    static std::string DefaultBundleFolder();
    // file:///<absolute folder>.
    static std::string FileAddress(const std::string& folder);
    // True for an http:// or https:// address with a host.
    static bool IsValidWebAddress(const std::string& url);
    // Installs the game's content provider: the bundles at $SNAKE_BUNDLE_URL (http/https only) or in
    // the bundle folder; plain files when $SNAKE_CONTENT_DIR is set or no bundles are found (logged).
    // True when content comes from bundles.
    static bool InstallForGame();

private:
    struct Bundle {
        BundleLocation location;
        std::vector<std::string> keys;
        std::shared_ptr<EncryptedBundleResource> resource;
        std::vector<std::pair<std::string, ProvideCallback>> waiting;
        std::set<std::string> held;
        bool unloadPending = false;
        std::string badData;  // why its bytes did not open; they are not fetched again
    };
    friend class BundleUnloader;
    void UnloadReleased();
    bool ReadCatalog(const std::string& text, std::string& error);
    void StartBundle(Bundle& bundle);
    void Answer(Bundle& bundle);
    static BundleResult AnswerFor(Bundle& bundle, const std::string& key);
    Bundle* BundleOf(const std::string& key);

    std::string m_baseAddress;
    std::string m_pad;
    std::vector<Bundle> m_bundles;
    std::map<std::string, size_t> m_bundleOfKey;
    std::shared_ptr<WebRequestQueueOperation> m_catalogEntry;
    std::vector<InitializeCallback> m_initWaiting;
    bool m_ready = false;
    bool m_initFinished = false;
    std::string m_initError;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
