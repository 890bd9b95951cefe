/*
 * Serves content keys out of the bundles that one catalog.json lists. Initialize fetches that
 * catalog once, and ReadCatalog turns it into m_bundles and the key index, neither of which
 * changes afterwards. Provide then finds a key's bundle and answers at once when it is open;
 * otherwise it queues the callback and lets one EncryptedBundleResource fetch the bundle for
 * everybody waiting. Release just marks a bundle that has no held keys, and BundleUnloader closes
 * it at the end of the frame. LoadNow takes the same path while blocking. Late callbacks check a
 * weak reference to m_alive before they touch the provider.
 */
#include "engine/content/EncryptedBundleProvider.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/app/AssetPath.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Searching backwards from position 0 can match nowhere but at the start, so a long text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::shared_ptr<WebRequest> Fetch(const std::string& address) {
    return StartsWith(address, "file:///") ? WebRequest::GetFile(address) : WebRequest::Get(address, 30);
}

}  // namespace

// Unloads, at the end of each frame, the bundles whose last key was released during it.
class BundleUnloader {
public:
    // The raw pointer may be followed only while `alive` has not expired, since the list does not
    // own its providers and a provider does not remove itself.
    static void Track(EncryptedBundleProvider* provider, std::weak_ptr<bool> alive) {
        Install();
        List().emplace_back(provider, std::move(alive));
    }

private:
    using Entry = std::pair<EncryptedBundleProvider*, std::weak_ptr<bool>>;
    // Never torn down: providers held by other statics may outlive it at process exit.
    static std::vector<Entry>& List() {
        static auto* list = new std::vector<Entry>();
        return *list;
    }
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        // Its address serves as the owner tag for the system, so it must be static to stay valid
        // after Install returns.
        static const char owner = 0;
        World::Get().AddSystem(FramePhase::EndOfFrame, &owner, [] {
            auto& list = List();
            // Entries of destroyed providers are dropped here, before any pointer in the list is
            // followed.
            list.erase(
                std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.second.expired(); }),
                list.end());
            // Unloading may lead to providers being made or destroyed. The loop walks a copy so
            // that additions to the list do not invalidate it, and checks each entry again just
            // before use.
            auto snapshot = list;
            for (auto& [provider, alive] : snapshot)
                if (!alive.expired()) provider->UnloadReleased();
        });
    }
};

EncryptedBundleProvider::EncryptedBundleProvider(std::string baseAddress, std::string pad)
    : m_baseAddress(std::move(baseAddress)), m_pad(std::move(pad)) {
    while (m_baseAddress.size() > 1 && m_baseAddress.back() == '/') m_baseAddress.pop_back();
    BundleUnloader::Track(this, m_alive);
}

// Downloads still running are aborted by Unload, and callbacks still waiting are dropped without
// being called. m_alive is the last member declared and so the first destroyed, which makes the
// weak references held by callbacks and by BundleUnloader expire.
EncryptedBundleProvider::~EncryptedBundleProvider() {
    *m_alive = false;
    for (Bundle& bundle : m_bundles)
        if (bundle.resource) bundle.resource->Unload();
}

std::string EncryptedBundleProvider::Describe() const {
    return "bundles at '" + m_baseAddress + "'";
}

// A document of the wrong shape fails the whole catalog, while a bad entry is logged and skipped
// so that the other bundles stay usable. An empty list succeeds and gives a provider with no keys.
bool EncryptedBundleProvider::ReadCatalog(const std::string& text, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        error = "the bundle catalog is not a JSON object with a \"bundles\" list";
        return false;
    }
    const auto& list = doc["bundles"];
    if (list.size() > MAX_BUNDLES) {
        Log::Warning("The bundle catalog lists " + std::to_string(list.size()) + " bundles; only the first " +
                     std::to_string(MAX_BUNDLES) + " are used");
    }
    m_bundles.clear();
    m_bundleOfKey.clear();
    for (size_t i = 0; i < list.size() && i < MAX_BUNDLES; ++i) {
        const auto& item = list[i];
        // A missing field reads as a null value here, so one type test covers both absent and
        // wrongly typed fields.
        if (!item.is_object() || !item.value("file", nlohmann::json()).is_string() ||
            !item.value("keys", nlohmann::json()).is_array()) {
            Log::Warning("Bundle catalog entry " + std::to_string(i) + " has no file or keys; skipped");
            continue;
        }
        Bundle bundle;
        BundleRequestOptions options;
        // Inside the loop `text` means this reader and hides the parameter with the catalog text.
        // A missing or non-string field gives an empty string.
        auto text = [&](const char* name) {
            auto it = item.find(name);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // A missing value takes the fallback silently, a non-integer one takes it with a warning,
        // and one out of range is moved to the nearer bound. For "retries", 2.5 gives 2, 50 gives
        // 10 and -1 gives 0.
        auto number = [&](const char* name, int64_t fallback, int64_t low, int64_t high) {
            auto it = item.find(name);
            if (it == item.end()) return fallback;
            if (!it->is_number_integer()) {
                Log::Warning(std::string("Bundle catalog value '") + name + "' is not an integer; using " +
                             std::to_string(fallback));
                return fallback;
            }
            const int64_t value = it->get<int64_t>();
            if (value < low || value > high) {
                Log::Warning(std::string("Bundle catalog value '") + name + "' is out of range; bounded");
                return value < low ? low : high;
            }
            return value;
        };
        options.bundleName = text("name");
        options.hash = text("hash");
        // The bounds given to `number` also keep the narrowing casts below from losing bits; widen
        // a range only together with its type.
        options.crc = static_cast<uint32_t>(number("crc", 0, 0, 0xFFFFFFFFll));
        options.bundleSize = number("size", 0, 0, EncryptedBundleResource::MAX_BUNDLE_BYTES);
        options.timeout = static_cast<int>(number("timeout", 30, 0, 600));
        options.retryCount = static_cast<int>(number("retries", 2, 0, 10));
        const std::string file = text("file");
        // A bundle file sits in the catalog's own folder.
        if (file.empty() || file[0] == '.' || file.find_first_of("/\\?#") != std::string::npos) {
            Log::Warning("Bundle catalog entry " + std::to_string(i) + " names the file '" + file +
                         "', which is not a plain file name; skipped");
            continue;
        }
        // The name ends up in error messages, in IsBundleLoaded and in the key of the
        // opened-bundle cache, so it must not stay empty.
        if (options.bundleName.empty()) options.bundleName = file;
        bundle.location.internalId = m_baseAddress + "/" + file;
        // Each stored bundle gets its options here, which is why the other methods dereference
        // location.data without a check.
        bundle.location.data = options;
        for (const auto& key : item["keys"]) {
            // Keys that are not strings, or that exceed the archive's entry limit, are left out
            // without a log line.
            if (!key.is_string() || bundle.keys.size() >= BundleArchive::MAX_ENTRIES) continue;
            bundle.keys.push_back(key.get<std::string>());
        }
        // The index counts stored bundles, not catalog entries: if entry 0 was skipped, entry 1 is
        // stored at index 0. For a key listed by several bundles, emplace keeps the first one.
        const size_t index = m_bundles.size();
        for (const auto& key : bundle.keys) m_bundleOfKey.emplace(key, index);
        m_bundles.push_back(std::move(bundle));
    }
    return true;
}

void EncryptedBundleProvider::Initialize(InitializeCallback done) {
    // The outcome is final for this provider: after a failed catalog, later calls get the same
    // error and nothing is fetched again.
    if (m_initFinished) {
        done(m_ready, m_initError);
        return;
    }
    // Calls made while the catalog is on its way join this list, and the first one alone starts
    // the request.
    m_initWaiting.push_back(std::move(done));
    if (m_catalogEntry) return;
    const std::string address = m_baseAddress + "/" + CATALOG_FILE;
    m_catalogEntry = WebRequestQueue::QueueRequest([address] { return Fetch(address); });
    std::weak_ptr<bool> alive = m_alive;
    m_catalogEntry->onRequestFinished = [this, alive, address](WebRequest& request) {
        if (alive.expired() || m_initFinished) return;
        m_initFinished = true;
        if (!request.ok()) {
            m_initError = "bundle catalog '" + address + "' could not be fetched: " + request.error();
        } else if (ReadCatalog(request.body(), m_initError)) {
            m_ready = true;
            Log::Info("Bundle catalog '" + address + "' lists " + std::to_string(m_bundles.size()) +
                      " bundles");
        }
        // The list is moved out before the calls, so a callback may call Initialize again; as
        // m_initFinished is already set, that call is answered directly.
        auto waiting = std::move(m_initWaiting);
        m_initWaiting.clear();
        for (auto& callback : waiting) callback(m_ready, m_initError);
    };
}

EncryptedBundleProvider::Bundle* EncryptedBundleProvider::BundleOf(const std::string& key) {
    auto it = m_bundleOfKey.find(key);
    return it == m_bundleOfKey.end() ? nullptr : &m_bundles[it->second];
}

// Marks the key as held only when its bytes are found, because a failed load has nothing to keep
// the bundle open for. The bytes are copied, so the answer outlives the bundle. `held` is a set: a
// key answered twice is let go by one Release.
BundleResult EncryptedBundleProvider::AnswerFor(Bundle& bundle, const std::string& key) {
    BundleResult result;
    auto archive = bundle.resource ? bundle.resource->GetAssetBundle() : nullptr;
    const std::string& name = bundle.location.data->bundleName;
    if (!archive) {
        result.error = "bundle '" + name + "' did not load";
    } else if (const std::string* bytes = archive->Find(key)) {
        result.ok = true;
        result.bytes = *bytes;
        bundle.held.insert(key);
    } else {
        result.error = "bundle '" + name + "' has no '" + key + "'";
    }
    return result;
}

void EncryptedBundleProvider::Answer(Bundle& bundle) {
    // A callback may ask for another key of this bundle at once. Moving the list out first puts
    // such a request on a fresh list instead of changing the one being walked.
    auto waiting = std::move(bundle.waiting);
    bundle.waiting.clear();
    for (auto& [key, callback] : waiting) callback(AnswerFor(bundle, key));
}

void EncryptedBundleProvider::StartBundle(Bundle& bundle) {
    bundle.resource = std::make_shared<EncryptedBundleResource>();
    std::weak_ptr<bool> alive = m_alive;
    // The pointer stays valid because m_bundles is filled before m_ready is set and does not grow
    // or shrink later. Code that changes the list while downloads run would leave it dangling.
    Bundle* target = &bundle;
    bundle.resource->Start(
        bundle.location,
        [alive, target, this](EncryptedBundleResource&, const RemoteProviderException* failure) {
            if (alive.expired()) return;
            // The resource has logged the failure; the content system logs each key it leaves empty.
            if (failure && failure->badData) target->badData = failure->innerError;
            // badData must be recorded before this call: a callback that asks again then fails at
            // once in Provide instead of starting another download. Plain download failures leave
            // it empty and may be tried anew.
            Answer(*target);
        },
        m_pad);
}

void EncryptedBundleProvider::Provide(const std::string& key, ProvideCallback done) {
    Bundle* bundle = m_ready ? BundleOf(key) : nullptr;
    if (!bundle) {
        BundleResult result;
        result.error = m_ready ? "no bundle holds '" + key + "'" : "the bundle catalog is not loaded";
        done(std::move(result));
        return;
    }
    if (!bundle->badData.empty()) {
        BundleResult result;
        result.error =
            "bundle '" + bundle->location.data->bundleName + "' does not open (" + bundle->badData + ")";
        done(std::move(result));
        return;
    }
    if (bundle->resource && bundle->resource->completed() && bundle->resource->succeeded()) {
        done(AnswerFor(*bundle, key));
        return;
    }
    // Queued before the start, because a resource can complete inside Start and Answer serves only
    // what is already waiting.
    bundle->waiting.emplace_back(key, std::move(done));
    // A bundle whose download failed earlier is fetched anew for a later load.
    if (!bundle->resource || bundle->resource->completed()) StartBundle(*bundle);
}

void EncryptedBundleProvider::Release(const std::string& key) {
    Bundle* bundle = BundleOf(key);
    if (!bundle) return;
    bundle->held.erase(key);
    // Unloading waits for the end of the frame, so a key loaded before then fills `held` again and
    // the open bundle is kept.
    bundle->unloadPending = bundle->held.empty();
}

void EncryptedBundleProvider::UnloadReleased() {
    for (Bundle& bundle : m_bundles) {
        if (!bundle.unloadPending) continue;
        // The mark is cleared even when the bundle has to stay, for example because a load is
        // waiting; the next Release sets it again.
        bundle.unloadPending = false;
        if (bundle.held.empty() && bundle.waiting.empty() && bundle.resource) {
            bundle.resource->Unload();
            bundle.resource.reset();
        }
    }
}

bool EncryptedBundleProvider::IsBundleLoaded(const std::string& bundleName) const {
    for (const Bundle& bundle : m_bundles)
        if (bundle.location.data->bundleName == bundleName)
            return bundle.resource && bundle.resource->succeeded();
    return false;
}

bool EncryptedBundleProvider::LoadNow(const std::string& key, std::string& bytes, int millisecondsTimeout) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers catalog and bundle together: of 5000 ms, a catalog that takes 1200
    // leaves about 3800 for the bundle.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, millisecondsTimeout));
    auto left = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    };
    if (!m_initFinished) {
        // The callback captures nothing, so it may still run after a time-out has made this call
        // return.
        Initialize([](bool, const std::string&) {});
        WebRequestQueue::WaitForRequestToBeActive(m_catalogEntry, left());
        while (!m_initFinished && left() > 0) {
            WebRequests::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!m_ready) {
        Log::Warning(
            "Content '" + key + "' could not be loaded at once: " +
            (m_initFinished ? m_initError : std::string("the bundle catalog did not arrive in time")));
        return false;
    }
    bool answered = false;
    BundleResult result;
    // An open bundle, or an unknown key, answers inside this call, and then there is nothing to
    // wait for.
    Provide(key, [&](BundleResult r) {
        result = std::move(r);
        answered = true;
    });
    if (!answered) {
        if (Bundle* bundle = BundleOf(key); bundle && bundle->resource)
            bundle->resource->WaitForCompletion(left());
    }
    if (!answered || !result.ok) {
        Log::Warning("Content '" + key + "' could not be loaded at once: " +
                     (answered ? result.error : std::string("no answer in time")));
        return false;
    }
    bytes = std::move(result.bytes);
    return true;
}

std::string EncryptedBundleProvider::DefaultBundleFolder() {
    if (const char* env = std::getenv("SNAKE_BUNDLES_DIR"); env && *env) return env;
    return AssetsDirectory() + "/bundles";
}

std::string EncryptedBundleProvider::FileAddress(const std::string& folder) {
    std::error_code ec;
    return "file://" + std::filesystem::absolute(folder, ec).lexically_normal().string();
}

bool EncryptedBundleProvider::IsValidWebAddress(const std::string& url) {
    size_t schemeEnd = 0;
    if (StartsWith(url, "http://")) {
        schemeEnd = 7;
    } else if (StartsWith(url, "https://")) {
        schemeEnd = 8;
    } else {
        return false;
    }
    if (url.size() <= schemeEnd || url[schemeEnd] == '/' || url[schemeEnd] == ':') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\') return false;
    return true;
}

bool EncryptedBundleProvider::InstallForGame() {
    // The order is the precedence: plain files by SNAKE_CONTENT_DIR, then the web address, then
    // the bundle folder. A variable set to an empty string counts as unset, and a malformed web
    // address falls through to the folder.
    if (const char* files = std::getenv("SNAKE_CONTENT_DIR"); files && *files) {
        Log::Info("SNAKE_CONTENT_DIR is set: content comes from plain files");
        ContentSystem::SetProvider(nullptr);
        return false;
    }
    if (const char* url = std::getenv("SNAKE_BUNDLE_URL"); url && *url) {
        if (IsValidWebAddress(url)) {
            ContentSystem::SetProvider(std::make_shared<EncryptedBundleProvider>(url));
            Log::Info(std::string("Content comes from bundles at '") + url + "'");
            return true;
        }
        Log::Warning(std::string("SNAKE_BUNDLE_URL '") + url +
                     "' is not an http:// or https:// address; using the bundle files");
    }
    const std::string folder = DefaultBundleFolder();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / CATALOG_FILE, ec)) {
        Log::Warning("No content bundles in '" + folder + "'; content comes from plain files");
        ContentSystem::SetProvider(nullptr);
        return false;
    }
    ContentSystem::SetProvider(std::make_shared<EncryptedBundleProvider>(FileAddress(folder)));
    Log::Info("Content comes from bundles in '" + folder + "'");
    return true;
}

}  // namespace engine
