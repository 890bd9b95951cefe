#pragma once
// One scrambled bundle being provided: fetched through the request queue (file:/// or http(s)), watched
// for stalls, retried, then descrambled and opened from memory with its CRC checked.
//
// Design note: a download whose bytes do not open (another pad, a truncated or damaged file, a CRC
// mismatch) is a failed load, never a success with nothing inside. Opened bundles are shared through a
// process-wide cache keyed by bundle name and hash; an entry dies with the last resource holding it.
// The blocking wait is bounded: it fails the load cleanly when its time-out passes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/BundleArchive.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/net/WebRequestResult.h"

namespace engine {

enum class LoadType { None = 0, Local = 1, Web = 2 };

// Supplied with each bundle location.
struct BundleRequestOptions {
    std::string hash;    // version hash of the bundle file (may be empty)
    uint32_t crc = 0;    // CRC-32 of the descrambled bytes (0: not checked)
    int timeout = 0;     // seconds without progress before the download is dropped (0: none)
    int retryCount = 0;  // retries of a failed download
    std::string bundleName;
    bool useWebRequestForLocalBundles = true;
    bool clearOtherCachedVersionsWhenLoaded = false;
    int64_t bundleSize = 0;  // size estimate for download status
};

struct BundleLocation {
    std::string internalId;  // file:///path, http(s)://..., or a plain path (made a file address)
    std::optional<BundleRequestOptions> data;
};

// The failure a bundle load reports.
struct RemoteProviderException {
    std::string message;
    std::string location;
    std::optional<WebRequestResult> webRequestResult;
    std::string innerError;
    bool badData = false;  // the bytes arrived but did not open: fetching them again would not help
    std::string ToString() const;
};

struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;
};

class EncryptedBundleResource : public std::enable_shared_from_this<EncryptedBundleResource> {
public:
    // Called once: success (failure null) or failure.
    using Completed = std::function<void(EncryptedBundleResource&, const RemoteProviderException* failure)>;
    static constexpr int k_WaitForWebRequestMainThreadSleep = 1;  // ms per step of a blocking wait
    static constexpr int DEFAULT_WAIT_TIMEOUT_MS = 10000;
    static constexpr int64_t MAX_BUNDLE_BYTES = int64_t{256} << 20;

    ~EncryptedBundleResource();

    // Starts a load; `pad` descrambles it (empty: the application's pad).
    void Start(BundleLocation location, Completed completed, std::string pad = {});
    // 0 before the request starts, then the request's share done, 1 when done.
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus();
    // The opened bundle, decoding the downloaded bytes on first use; null when none opened.
    std::shared_ptr<BundleArchive> GetAssetBundle();
    // Drops the bundle and everything read from it, the raw bytes and the request.
    void Unload();
    // Blocks (1 ms steps, polling the requests) until the load completes or the time-out passes; a load
    // that does not complete in time fails with "Timed out waiting ...". True once completed.
    bool WaitForCompletion(int millisecondsTimeout = DEFAULT_WAIT_TIMEOUT_MS);

    bool completed() const { return m_Completed; }
    bool succeeded() const { return m_Succeeded; }
    int retries() const { return m_Retries; }
    const std::string& address() const { return m_TransformedInternalId; }
    static LoadType LoadTypeOf(const std::string& address);
    // Live entries of the shared cache of opened bundles.
    static size_t CachedBundleCount();

private:
    friend class EncryptedBundleTicker;
    void BeginOperation();
    void BeginWebRequestOperation(const std::shared_ptr<WebRequest>& request);
    void WebRequestOperationCompleted();
    void Tick(float unscaledSeconds);
    bool TimedOut() const;
    void CompleteHandle(const RemoteProviderException* failure);
    void WatchStalls(bool on);
    std::string CacheKey() const;

    std::shared_ptr<BundleArchive> m_LoadedBundle;
    std::optional<std::string> m_downloadHandler;
    std::shared_ptr<WebRequest> m_RequestOperation;
    std::shared_ptr<WebRequestQueueOperation> m_WebRequestQueueOperation;
    Completed m_ProvideHandle;
    BundleLocation m_Location;
    std::optional<BundleRequestOptions> m_Options;
    std::string m_Pad;
    bool m_WebRequestCompletedCallbackCalled = false;
    int m_Retries = 0;
    int64_t m_BytesToDownload = -1;
    int64_t m_DownloadedBytes = 0;
    bool m_Completed = false;
    bool m_Succeeded = false;
    std::string m_TransformedInternalId;
    uint64_t m_LastDownloadedByteCount = 0;
    float m_TimeoutTimer = 0.0f;
    int m_TimeoutOverFrames = 0;
    std::string m_LastDecodeError;
};

}  // namespace engine
