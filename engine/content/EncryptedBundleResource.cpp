/*
 * Downloads one bundle, descrambles and opens it, and reports the outcome once per Start through
 * the Completed handler. Start calls BeginOperation, which queues a web request;
 * BeginWebRequestOperation takes the request over when the queue has started it, and
 * WebRequestOperationCompleted opens the body, retries through BeginOperation or fails.
 * EncryptedBundleTicker meanwhile aborts downloads that stall. Opened archives are shared between
 * resources through a cache of weak references. A resource must be owned by a shared_ptr, since
 * its callbacks and the stall watch refer to it weakly.
 */
#include "engine/content/EncryptedBundleResource.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "engine/content/EncryptedBundleUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Opened bundles by "<name>#<hash>"; an entry dies with the last resource holding its bundle.
std::map<std::string, std::weak_ptr<BundleArchive>>& BundlesCache() {
    static auto* cache = new std::map<std::string, std::weak_ptr<BundleArchive>>();
    return *cache;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Drives the stall watch of every download that has a time-out, once per frame on real time.
class EncryptedBundleTicker {
public:
    static void Watch(const std::shared_ptr<EncryptedBundleResource>& resource) {
        Install();
        auto& list = Watched();
        // Each retry asks for the watch again; a second entry would make the stall timer run at
        // double speed.
        for (auto& weak : list)
            if (weak.lock() == resource) return;
        list.push_back(resource);
    }
    static void Forget(const EncryptedBundleResource* resource) {
        auto& list = Watched();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [resource](const std::weak_ptr<EncryptedBundleResource>& weak) {
                                      // When called from the resource's destructor the weak
                                      // reference can no longer be locked, so it is the `!locked`
                                      // test that removes the entry, together with those of other
                                      // dead resources.
                                      auto locked = weak.lock();
                                      return !locked || locked.get() == resource;
                                  }),
                   list.end());
    }

private:
    // Never torn down: providers held by other statics unload their bundles at process exit.
    static std::vector<std::weak_ptr<EncryptedBundleResource>>& Watched() {
        static auto* list = new std::vector<std::weak_ptr<EncryptedBundleResource>>();
        return *list;
    }
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        static const char owner = 0;
        World::Get().AddSystem(FramePhase::Input, &owner, [] {
            // A tick can abort a download, whose completion may call Forget or Watch and change
            // the list, so a copy is walked. Locking each entry keeps its resource alive during
            // the tick.
            auto snapshot = Watched();
            for (auto& weak : snapshot)
                if (auto resource = weak.lock()) resource->Tick(Time::unscaledDeltaTime);
        });
    }
};

std::string RemoteProviderException::ToString() const {
    std::string text = message;
    if (webRequestResult) text += "\n" + webRequestResult->ToString();
    if (!innerError.empty()) text += "\n" + innerError;
    return text;
}

EncryptedBundleResource::~EncryptedBundleResource() {
    EncryptedBundleTicker::Forget(this);
}

LoadType EncryptedBundleResource::LoadTypeOf(const std::string& address) {
    if (StartsWith(address, "file:///") || StartsWith(address, "http://") || StartsWith(address, "https://"))
        return LoadType::Web;
    return address.empty() ? LoadType::None : LoadType::Local;
}

size_t EncryptedBundleResource::CachedBundleCount() {
    size_t live = 0;
    // An expired entry stays in the map until its key is looked up again, so the map's size would
    // count too many.
    for (const auto& [key, weak] : BundlesCache()) live += weak.expired() ? 0 : 1;
    return live;
}

// Clears what an earlier run left, so one object can be started again. The retry count is reset
// here and not in BeginOperation, which also runs for each retry and would otherwise retry without
// end.
void EncryptedBundleResource::Start(BundleLocation location, Completed completed, std::string pad) {
    m_Retries = 0;
    m_LoadedBundle.reset();
    m_downloadHandler.reset();
    m_RequestOperation.reset();
    m_Completed = false;
    m_Succeeded = false;
    m_ProvideHandle = std::move(completed);
    m_Location = std::move(location);
    m_Options = m_Location.data;
    m_Pad = pad.empty() ? EncryptedBundleUtils::AppPad() : std::move(pad);
    // -1 means not worked out yet; GetDownloadStatus fills it in on its first call.
    m_BytesToDownload = -1;
    BeginOperation();
}

void EncryptedBundleResource::BeginOperation() {
    m_DownloadedBytes = 0;
    m_TransformedInternalId.clear();
    LoadType loadType = LoadType::None;
    if (m_Options) {
        m_TransformedInternalId = m_Location.internalId;
        if (LoadTypeOf(m_TransformedInternalId) == LoadType::Local &&
            m_Options->useWebRequestForLocalBundles) {
            std::error_code ec;
            m_TransformedInternalId =
                "file://" + std::filesystem::absolute(m_TransformedInternalId, ec).string();
        }
        loadType = LoadType::Web;
    }
    // Reached when the location carries no options. No request exists then, so the load fails
    // directly and uses no retry.
    if (loadType != LoadType::Web) {
        m_RequestOperation.reset();
        RemoteProviderException failure{
            "Invalid path in EncryptedBundleProvider : '" + m_Location.internalId + "'.",
            m_Location.internalId,
            std::nullopt,
            {}};
        Log::Error(failure.message);
        CompleteHandle(&failure);
        return;
    }
    // Rearmed for every attempt; left set, it would make the completion of a retry be ignored and
    // the load would never finish.
    m_WebRequestCompletedCallbackCalled = false;
    const std::string address = m_TransformedInternalId;
    auto entry = WebRequestQueue::QueueRequest([address] {
        auto request =
            StartsWith(address, "file:///") ? WebRequest::GetFile(address) : WebRequest::Get(address, 0);
        request->SetMaxBodyBytes(MAX_BUNDLE_BYTES);
        return request;
    });
    m_WebRequestQueueOperation = entry;
    std::weak_ptr<EncryptedBundleResource> weak = weak_from_this();
    entry->onRequestFinished = [weak](WebRequest& done) {
        auto self = weak.lock();
        // Compares against the current request, so the late end of an earlier attempt cannot
        // complete the present one.
        if (self && self->m_RequestOperation.get() == &done) self->WebRequestOperationCompleted();
    };
    // If the queue has started the request already, it is taken over directly; otherwise
    // OnComplete does it later. By then the resource may be gone, completed or on another entry,
    // and the request is aborted.
    if (!entry->IsDone()) {
        std::weak_ptr<WebRequestQueueOperation> weakEntry = entry;
        entry->OnComplete.push_back([weak, weakEntry](const std::shared_ptr<WebRequest>& request) {
            auto self = weak.lock();
            if (!self || self->m_Completed || self->m_WebRequestQueueOperation != weakEntry.lock()) {
                if (request) request->Abort();  // nobody waits for it any more
                return;
            }
            self->BeginWebRequestOperation(request);
        });
    } else {
        BeginWebRequestOperation(entry->Result);
    }
}

void EncryptedBundleResource::BeginWebRequestOperation(const std::shared_ptr<WebRequest>& request) {
    m_RequestOperation = request;
    // Cleared per attempt, so each retry gets the full time-out.
    m_LastDownloadedByteCount = 0;
    m_TimeoutTimer = 0.0f;
    m_TimeoutOverFrames = 0;
    // A request that ended before it was stored in m_RequestOperation was ignored by the identity
    // check in onRequestFinished, so its completion has to be picked up here.
    if (!request || request->isDone()) {
        WebRequestOperationCompleted();
        return;
    }
    if (m_Options && m_Options->timeout > 0) WatchStalls(true);
}

void EncryptedBundleResource::WatchStalls(bool on) {
    if (on) {
        EncryptedBundleTicker::Watch(shared_from_this());
    } else {
        EncryptedBundleTicker::Forget(this);
    }
}

// The time-out limits silence, not total time: any change in the byte count starts the timer
// afresh, so a slow download that keeps moving is not dropped.
void EncryptedBundleResource::Tick(float unscaledSeconds) {
    if (!m_RequestOperation || m_RequestOperation->isDone() || !m_Options || m_Options->timeout <= 0) return;
    const auto bytes = static_cast<uint64_t>(m_RequestOperation->downloadedBytes());
    if (bytes == m_LastDownloadedByteCount) {
        m_TimeoutTimer += unscaledSeconds;
        if (TimedOut()) {
            Log::Warning("Bundle download '" + m_TransformedInternalId + "' made no progress for " +
                         std::to_string(m_Options->timeout) + " s; dropping it");
            // The counters stay above their limits during the abort, which lets the completion
            // code recognise a time-out and name it as the error.
            m_RequestOperation->Abort();
        }
        ++m_TimeoutOverFrames;
    } else {
        m_TimeoutTimer = 0.0f;
        m_TimeoutOverFrames = 0;
        m_LastDownloadedByteCount = bytes;
    }
}

// Needs both enough seconds and more than five still frames counted before the current one. A
// single 40 s hitch with a 30 s time-out therefore does not drop the download; the seventh still
// tick in a row is the earliest that can.
bool EncryptedBundleResource::TimedOut() const {
    return m_Options && m_Options->timeout > 0 && m_TimeoutTimer >= static_cast<float>(m_Options->timeout) &&
           m_TimeoutOverFrames > 5;
}

void EncryptedBundleResource::WebRequestOperationCompleted() {
    // Lets one completion through per attempt. Unload and WaitForCompletion set the flag
    // themselves before aborting, so that their abort is not taken for a failed download and
    // retried.
    if (m_WebRequestCompletedCallbackCalled) return;
    m_WebRequestCompletedCallbackCalled = true;
    WatchStalls(false);
    // This copy keeps the request alive and identifiable while the member is reset or replaced
    // below.
    const std::shared_ptr<WebRequest> request = m_RequestOperation;
    WebRequestResult result;
    const bool failed = !request || WebRequestUtilities::RequestHasErrors(request.get(), result);
    if (!failed) {
        m_downloadHandler = request->body();
        m_DownloadedBytes = static_cast<int64_t>(m_downloadHandler->size());
        m_RequestOperation.reset();
        // Opened now, so that bytes which do not open are reported as a failed load.
        if (GetAssetBundle()) {
            CompleteHandle(nullptr);
        } else {
            // No retry is spent on bytes that arrived but do not open. The final `true` is
            // badData, which makes the provider stop fetching this bundle.
            RemoteProviderException failure{"Unable to open asset bundle from : " + m_TransformedInternalId,
                                            m_Location.internalId, std::nullopt, m_LastDecodeError, true};
            Log::Error(failure.message + " (" + m_LastDecodeError + ")");
            CompleteHandle(&failure);
        }
        return;
    }
    if (!request) result.Error = "Request could not be started";
    // Replaces the error left by the abort with the actual cause.
    if (TimedOut()) result.Error = "Request timeout";
    if (result.Url.empty()) result.Url = m_TransformedInternalId;
    m_downloadHandler.reset();
    const int retryCount = m_Options ? m_Options->retryCount : 0;
    // Built before the count goes up, so with two retries the log shows (0/2) and then (1/2), and
    // the third failed attempt ends the load.
    const std::string line = "Web request failed, retrying (" + std::to_string(m_Retries) + "/" +
                             std::to_string(retryCount) + ")...\n" + result.ToString();
    if (m_Retries < retryCount && result.ShouldRetryDownloadError()) {
        ++m_Retries;
        Log::Warning(line);
        BeginOperation();
    } else {
        RemoteProviderException failure{"Unable to load asset bundle from : " + m_TransformedInternalId,
                                        m_Location.internalId,
                                        result,
                                        {}};
        Log::Error(failure.ToString());
        CompleteHandle(&failure);
    }
    // BeginOperation may have stored the next attempt's request already, so the member is cleared
    // only if it still holds the finished one.
    if (m_RequestOperation == request) m_RequestOperation.reset();
}

std::string EncryptedBundleResource::CacheKey() const {
    const std::string name =
        m_Options && !m_Options->bundleName.empty() ? m_Options->bundleName : m_Location.internalId;
    std::string hash = m_Options ? m_Options->hash : std::string();
    // Without a hash in the options, the downloaded bytes identify the bundle. They are hashed as
    // they arrived, so this has to run before GetAssetBundle descrambles the buffer in place.
    if (hash.empty() && m_downloadHandler) hash = EncryptedBundleUtils::Md5Hex(*m_downloadHandler);
    return name + "#" + hash;
}

// Uses up the downloaded bytes: they are freed whether or not they open, so after a failure a
// further call returns null without a new attempt and m_LastDecodeError keeps the reason.
std::shared_ptr<BundleArchive> EncryptedBundleResource::GetAssetBundle() {
    if (m_LoadedBundle) return m_LoadedBundle;
    if (!m_downloadHandler) return nullptr;
    auto& cache = BundlesCache();
    const std::string key = CacheKey();
    auto cached = cache.find(key);
    // A live entry saves descrambling and opening the bundle again, not the download, which has
    // already taken place. The lock makes this resource an owner too.
    if (cached != cache.end()) m_LoadedBundle = cached->second.lock();
    if (!m_LoadedBundle) {
        if (cached != cache.end()) cache.erase(cached);
        EncryptedBundleUtils::DecryptXOR(*m_downloadHandler, m_Pad);
        m_LastDecodeError.clear();
        m_LoadedBundle =
            BundleArchive::Open(*m_downloadHandler, m_Options ? m_Options->crc : 0, m_LastDecodeError);
        if (m_LoadedBundle) cache[key] = m_LoadedBundle;
    }
    m_downloadHandler.reset();
    return m_LoadedBundle;
}

// Drops this resource's share of the archive, which lives on while another resource holds it. A
// running download is aborted without calling the Completed handler.
void EncryptedBundleResource::Unload() {
    m_LoadedBundle.reset();
    m_downloadHandler.reset();
    WatchStalls(false);
    if (m_RequestOperation && !m_RequestOperation->isDone()) {
        m_WebRequestCompletedCallbackCalled = true;
        m_RequestOperation->Abort();
    }
    m_RequestOperation.reset();
    // A request still waiting in the queue is aborted once it starts, because its OnComplete no
    // longer finds this entry here.
    m_WebRequestQueueOperation.reset();
}

void EncryptedBundleResource::CompleteHandle(const RemoteProviderException* failure) {
    if (m_Completed) return;
    m_Completed = true;
    m_Succeeded = failure == nullptr;
    // State is set and the handler moved out before the call, so the handler may call Start again
    // without its new handler being wiped. `failure` points to a local of the caller; whatever is
    // needed later must be copied during the call.
    Completed handle = std::move(m_ProvideHandle);
    m_ProvideHandle = nullptr;
    if (handle) handle(*this, failure);
}

float EncryptedBundleResource::PercentComplete() const {
    if (m_Completed) return 1.0f;
    if (!m_RequestOperation) return 0.0f;
    if (m_RequestOperation->isDone()) return 1.0f;
    // The size comes from the catalog and may differ from the real one, hence the cap below: with
    // a size of 1000, 250 bytes give 0.25, but 1000 bytes give 0.99 until the request is done.
    // Without a size, progress stays 0 until then.
    const int64_t size = m_Options ? m_Options->bundleSize : 0;
    if (size <= 0) return 0.0f;
    return std::min(0.99f,
                    static_cast<float>(m_RequestOperation->downloadedBytes()) / static_cast<float>(size));
}

DownloadStatus EncryptedBundleResource::GetDownloadStatus() {
    if (!m_Options) return {};
    if (m_BytesToDownload == -1) m_BytesToDownload = std::max<int64_t>(0, m_Options->bundleSize);
    // With no request, or one that has failed, the last stored count is kept; after a success that
    // is the size of the body.
    if (m_RequestOperation && m_RequestOperation->error().empty())
        m_DownloadedBytes = m_RequestOperation->downloadedBytes();
    return {m_BytesToDownload, m_DownloadedBytes, PercentComplete() >= 1.0f};
}

// Returns true once the load has completed, even if it failed or timed out, so callers must check
// succeeded(). False means that nothing was started. The limit covers retries as well.
bool EncryptedBundleResource::WaitForCompletion(int millisecondsTimeout) {
    if (m_Completed) return true;
    if (!m_RequestOperation && !m_WebRequestQueueOperation) return false;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, millisecondsTimeout));
    // Completions (and the retries they start) are delivered by Poll on this thread, so poll while waiting.
    while (!m_Completed) {
        WebRequests::Poll();
        if (m_Completed) break;
        // Tested after polling, so a result that has arrived is still taken at the deadline, and a
        // time-out of 0 polls once before failing.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_WebRequestCompletedCallbackCalled = true;
            WatchStalls(false);
            if (m_RequestOperation) m_RequestOperation->Abort();
            m_RequestOperation.reset();
            m_WebRequestQueueOperation.reset();
            RemoteProviderException failure{"Timed out waiting " + std::to_string(millisecondsTimeout) +
                                                " ms for asset bundle from : " + m_TransformedInternalId,
                                            m_Location.internalId,
                                            std::nullopt,
                                            {}};
            Log::Error(failure.message);
            CompleteHandle(&failure);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(k_WaitForWebRequestMainThreadSleep));
    }
    return true;
}

}  // namespace engine
