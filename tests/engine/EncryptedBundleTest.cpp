// Scrambled bundles end to end on the engine floor: the pad and the descrambler, the request queue, the
// provider's downloads from files and from a loopback server (retries, permanent errors, stalls), bad
// bundles failing cleanly, the shared cache, unload and reload, and the bounded blocking wait.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ContentLogCapture.h"
#include "GlobalsTestKit.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/BundleBuilder.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/EncryptedBundleProvider.h"
#include "engine/content/EncryptedBundleResource.h"
#include "engine/content/EncryptedBundleUtils.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "engine/net/WebRequestResult.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kPatienceSeconds = 20;  // only a bound for a broken build, never a speed check
// Make and Start both use this pad unless told otherwise, so a bundle made and loaded with the
// defaults opens. The failing cases hand Make a different one.
const std::string kPad = EncryptedBundleUtils::Pad("org.example.bundles");

// Hex text to bytes.
std::string FromHex(const std::string& hex) {
    // Takes two digits at a time, so "900150" becomes three bytes and an odd last digit is
    // dropped. A pair such as "zz" makes std::stoi throw.
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A scrambled bundle file written by hand (not through the content build), with its options.
struct MadeBundle {
    std::string path;
    BundleRequestOptions options;
};

// The server's handlers run on threads of their own while the test thread steps the world, so the
// members both sides touch during a test are atomic.
class EncryptedBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalsForTests();
        WebRequestQueue::Reset();
        WebRequests::InstallFrameHook();
        // The process id keeps test processes running at the same time out of each other's
        // folders, and the removal clears what an earlier process with the same id may have left.
        m_folder = fs::temp_directory_path() / ("snake-bundle-test-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);

        m_server.set_keep_alive_max_count(1);  // no idle connection holds the server's stop
        // A file written to the test folder can be read both ways: b.bundle is also
        // /files/b.bundle on the server.
        m_server.set_mount_point("/files", m_folder.string());
        // Counts attempts on the server's side, so a test can tell how many requests really
        // arrived and not just what the client reports.
        m_server.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // Holds the answer until the test releases it, or for 4000 waits of 5 ms, about 20
        // seconds, so a test that fails early cannot block the server for good.
        m_server.Get(R"(/hold/(\d+))", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 4000 && !m_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("held", "text/plain");
        });
        // Sends a first piece, then nothing more until released.
        m_server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    // The first call has offset 0 and sends ten bytes; the next one comes with
                    // offset 10 and waits. Returning false ends the transfer as broken, not as a
                    // finished body.
                    if (offset == 0) return sink.write("0123456789", 10);
                    for (int i = 0; i < 4000 && !m_release; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    return false;
                });
        });
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts makes the port known to Url right away.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        // Listening blocks until the server is stopped, hence the thread. The wait below it makes
        // sure that requests are answered and that a later stop finds a running server.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // Release comes first: handlers still in a hold or stall loop would otherwise keep the
        // requests, the stop and the join waiting.
        m_release = true;
        WebRequests::WaitAll(kPatienceSeconds);
        m_server.stop();
        // The thread is not joinable if SetUp gave up at the port check. A started one has to be
        // joined here, because destroying a joinable std::thread ends the process.
        if (m_thread.joinable()) m_thread.join();
        WebRequestQueue::Reset();
        ResetGlobalsForTests();
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not disturb the result.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Packs entries into a scrambled file `name`.bundle in the test folder.
    MadeBundle Make(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::string& pad = kPad) {
        std::string bytes, error;
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a bundle does not allow.
        EXPECT_TRUE(BundleArchive::Pack(entries, bytes, error)) << error;
        MadeBundle made;
        made.options.bundleName = name;
        // The order matters: the CRC is taken from the plain archive, while the hash and the size
        // below describe the scrambled bytes as they lie in the file.
        made.options.crc = EncryptedBundleUtils::Crc32(bytes);
        // XOR with the same pad is its own inverse, so the descrambling call also does the
        // scrambling.
        EncryptedBundleUtils::DecryptXOR(bytes, pad);
        made.options.hash = EncryptedBundleUtils::Md5Hex(bytes);
        made.options.bundleSize = static_cast<int64_t>(bytes.size());
        made.path = (m_folder / (name + ".bundle")).string();
        EXPECT_TRUE(WriteTextFileAtomic(made.path, bytes));
        return made;
    }

    // What a finished load leaves behind: `done` is set for success and failure alike, and
    // `failure` has a value only for the latter.
    struct Load {
        std::shared_ptr<EncryptedBundleResource> resource = std::make_shared<EncryptedBundleResource>();
        bool done = false;
        std::optional<RemoteProviderException> failure;
    };
    static std::shared_ptr<Load> Start(const std::string& address,
                                       std::optional<BundleRequestOptions> options,
                                       const std::string& pad = kPad) {
        auto load = std::make_shared<Load>();
        // The callback gets a plain pointer because the load owns the resource that is given the
        // callback; a shared pointer there could keep both alive for ever. The caller must hold
        // the returned load until it is done.
        Load* raw = load.get();
        load->resource->Start(
            BundleLocation{address, options},
            [raw](EncryptedBundleResource&, const RemoteProviderException* failure) {
                raw->done = true;
                // The exception arrives as a pointer, null on success, and is copied so that the
                // test can read it after the callback has returned.
                if (failure) raw->failure = *failure;
            },
            pad);
        return load;
    }
    // Steps frames (and lets the loopback server answer) until `done` holds; bounded by wall time.
    template <class Done>
    static bool StepUntil(Done done) {
        // A steady clock is not moved by changes to the system time, so the bound stays a true
        // length of waiting.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatienceSeconds);
        // The condition is tested before the first frame, so one that already holds costs no step.
        // When time runs out the result is false and the caller's ASSERT ends the test.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Game time grows by a full step each round, whatever the real time between rounds, so
            // limits counted in game time pass at their own rate.
            World::Get().Step(Time::kFixedStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static std::string Entry(const std::shared_ptr<Load>& load, const std::string& key) {
        auto bundle = load->resource->GetAssetBundle();
        const std::string* bytes = bundle ? bundle->Find(key) : nullptr;
        return bytes ? *bytes : std::string("<none>");
    }

    fs::path m_folder;
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_release{false};
    std::atomic<int> m_hits{0};
    int m_port = 0;
};

TEST(EncryptedBundleUtilsTest, ThePadIsTheUpperCaseHexOfTheIdentifiersMd5) {
    // MD5 digests worked out independently of the code under test.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"com.studio.snake", "5B9E1DD0DB79E9C95CBAD546E34FE287"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
    };
    for (const auto& [identifier, hex] : cases) {
        SCOPED_TRACE(identifier);
        // The pad is the hex text itself, 32 characters long, and not the 16 bytes that the text
        // stands for. An empty identifier is accepted as well.
        EXPECT_EQ(EncryptedBundleUtils::Pad(identifier), hex);
        EXPECT_EQ(EncryptedBundleUtils::Pad(identifier).size(), EncryptedBundleUtils::PAD_BYTES);
    }
}

TEST(EncryptedBundleUtilsTest, FortyBytesTakePadBytesZeroToThirtyOneThenZeroToSevenAndTwiceGivesThemBack) {
    const std::string pad = "5B9E1DD0DB79E9C95CBAD546E34FE287";
    std::string data;
    // The values climb by 7 from 3 and pass 255 at i = 37, where 262 is kept as 6, so bytes with
    // the top bit set are covered too.
    for (int i = 0; i < 40; ++i) data += static_cast<char>(i * 7 + 3);
    const std::string input = data;
    std::string& same = EncryptedBundleUtils::DecryptXOR(data, pad);
    EXPECT_EQ(&same, &data) << "descrambled in place";
    for (size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Both sides are cast because char may be signed and XOR widens to int. Byte 0 is 3 ^ '5'
        // (0x35) = 0x36; byte 32 is 0xE3 and meets pad byte 0 again, giving 0xD6.
        EXPECT_EQ(static_cast<unsigned char>(data[i]),
                  static_cast<unsigned char>(input[i] ^ pad[i < 32 ? i : i - 32]));
    }
    EncryptedBundleUtils::DecryptXOR(data, pad);
    EXPECT_EQ(data, input);
    std::string empty;
    EXPECT_EQ(EncryptedBundleUtils::DecryptXOR(empty, pad), "");
    // Both digests are turned into bytes first, so the check does not depend on whether Md5Hex
    // writes upper or lower case.
    EXPECT_EQ(FromHex(EncryptedBundleUtils::Md5Hex("abc")), FromHex("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(WebRequestResultTest, OnlyThePermanentErrorsAreNotRetried) {
    // The flag says whether a retry is expected. Retrying is the default: a text that is not among
    // the permanent ones, even an empty one, leaves it on.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"HTTP error 500", true},
        {"Request timeout", true},
        {"Couldn't connect to server", true},
        {"Request aborted", false},
        {"Unable to write data", false},
        {"Malformed URL", false},
        {"Out of memory", false},
        {"Encountered invalid redirect (missing Location header?)", false},
        {"Cannot modify request at this time", false},
        {"Unsupported Protocol", false},
        {"Destination host has an erroneous SSL certificate", false},
        {"Unable to load SSL Cipher for verification", false},
        {"SSL CA certificate error", false},
        {"Unrecognized content-encoding", false},
        {"Request already transmitted", false},
        {"Invalid HTTP Method", false},
        {"Header name contains invalid characters", false},
        {"Header value contains invalid characters", false},
        {"Cannot override system-specified headers", false},
        {"malformed url", true},  // exact texts only
    };
    for (const auto& [error, retry] : cases) {
        SCOPED_TRACE(error);
        WebRequestResult result;
        result.Error = error;
        EXPECT_EQ(result.ShouldRetryDownloadError(), retry);
    }
    WebRequestResult unused;
    // No request at all counts as one without errors.
    EXPECT_FALSE(WebRequestUtilities::RequestHasErrors(nullptr, unused));
}

TEST_F(EncryptedBundleTest, TheQueueRunsAtMostTheLimitAndStartsTheRestInOrder) {
    ContentLogCapture log;
    // A limit below 1 is refused with a log line and leaves the old limit in force.
    EXPECT_FALSE(WebRequestQueue::SetMaxConcurrentRequests(0));
    EXPECT_EQ(log.Count("maxRequests: MaxRequests must be 1 or greater."), 1u);
    EXPECT_EQ(WebRequestQueue::maxRequests(), WebRequestQueue::DEFAULT_MAX_REQUEST);
    ASSERT_TRUE(WebRequestQueue::SetMaxConcurrentRequests(2));

    std::vector<int> started;
    std::vector<std::shared_ptr<WebRequestQueueOperation>> entries;
    for (int i = 0; i < 5; ++i) {
        const std::string url = Url("/hold/" + std::to_string(i));
        // The queue takes a function that makes the request, so a waiting entry need not have a
        // request until its turn comes.
        entries.push_back(WebRequestQueue::QueueRequest([url] { return WebRequest::Get(url, 30); }));
        // Entries 0 and 1 got a slot inside QueueRequest, before this callback was added, so it is
        // not called for them. That is why the expected start order below is 2, 3, 4.
        entries.back()->OnComplete.push_back(
            [&started, i](const std::shared_ptr<WebRequest>&) { started.push_back(i); });
    }
    // IsDone here means that the entry has its request, not that the download is over: both
    // servers' answers are still being held.
    EXPECT_TRUE(entries[0]->IsDone());
    EXPECT_TRUE(entries[1]->IsDone());
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(entries[i]->IsDone()) << i;
    EXPECT_EQ(WebRequestQueue::ActiveCount(), 2u);
    EXPECT_EQ(WebRequestQueue::QueuedCount(), 3u);

    m_release = true;
    size_t mostActive = 0;
    ASSERT_TRUE(StepUntil([&] {
        // Sampled once a frame inside the condition, so the highest count seen over the whole run
        // is compared with the limit, not just the last one.
        mostActive = std::max(mostActive, WebRequestQueue::ActiveCount());
        return WebRequestQueue::ActiveCount() == 0 && WebRequestQueue::QueuedCount() == 0;
    }));
    EXPECT_LE(mostActive, 2u);
    EXPECT_EQ(started, (std::vector<int>{2, 3, 4}));
    for (auto& entry : entries) EXPECT_EQ(entry->Result->body(), "held");
}

TEST_F(EncryptedBundleTest, ARepeatedFailureIsRetriedTheCountOfTimesWithItsLinesThenFails) {
    ContentLogCapture log;
    BundleRequestOptions options;
    options.retryCount = 2;
    auto load = Start(Url("/fail"), options);
    ASSERT_TRUE(StepUntil([&] { return load->done; }));
    ASSERT_TRUE(load->failure);
    EXPECT_EQ(load->failure->message, "Unable to load asset bundle from : " + Url("/fail"));
    ASSERT_TRUE(load->failure->webRequestResult);
    EXPECT_EQ(load->failure->webRequestResult->ResponseCode, 500);
    EXPECT_EQ(load->failure->webRequestResult->Result, WebRequestOutcome::ProtocolError);
    // Two retries come on top of the first try, so three requests reach the server. The log
    // numbers them by retries already used, (0/2) and (1/2), and the last failure is reported
    // instead of logged as another retry.
    EXPECT_EQ(m_hits.load(), 3);
    EXPECT_EQ(load->resource->retries(), 2);
    EXPECT_EQ(log.Count("Web request failed, retrying (0/2)...\n"), 1u);
    EXPECT_EQ(log.Count("Web request failed, retrying (1/2)...\n"), 1u);
    EXPECT_EQ(log.Count("Web request failed, retrying (2/2)"), 0u);
    EXPECT_FALSE(load->resource->GetAssetBundle());
}

TEST_F(EncryptedBundleTest, AMalformedUrlFailsAtOnceWithoutARetry) {
    ContentLogCapture log;
    BundleRequestOptions options;
    options.retryCount = 2;
    // The opening bracket of the host has no partner, so the address cannot be parsed. This is one
    // of the permanent errors, and the two allowed retries stay unused.
    auto load = Start("http://[127.0.0.1:1/x", options);
    ASSERT_TRUE(StepUntil([&] { return load->done; }));
    ASSERT_TRUE(load->failure && load->failure->webRequestResult);
    EXPECT_EQ(load->failure->webRequestResult->Error, "Malformed URL");
    EXPECT_EQ(load->resource->retries(), 0);
    EXPECT_EQ(log.Count("retrying"), 0u);
}

TEST_F(EncryptedBundleTest, ADownloadThatStopsSendingIsDroppedAfterItsTimeOut) {
    ContentLogCapture log;
    BundleRequestOptions options;
    options.timeout = 1;
    // The server does send ten bytes first, so this covers a download that was under way and then
    // went quiet, not one that never connected.
    auto load = Start(Url("/stall"), options);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] {
        // Counts one call before the first step and one after each step, so it ends one above the
        // frames stepped.
        ++frames;
        return load->done;
    }));
    ASSERT_TRUE(load->failure && load->failure->webRequestResult);
    EXPECT_EQ(load->failure->webRequestResult->Error, "Request timeout");
    EXPECT_GE(frames, 60) << "a second of frames without progress";
    EXPECT_EQ(log.Count("made no progress"), 1u);
}

TEST_F(EncryptedBundleTest, ALocationWithoutOptionsFailsAsAnInvalidPath) {
    ContentLogCapture log;
    auto load = Start("file://" + (m_folder / "none.bundle").string(), std::nullopt);
    // The load has already failed when Start returns, without a frame being stepped. The file does
    // not exist either, but the message shows that the missing options are noticed first.
    EXPECT_TRUE(load->done);
    ASSERT_TRUE(load->failure);
    EXPECT_NE(load->failure->message.find("Invalid path in EncryptedBundleProvider"), std::string::npos);
}

TEST_F(EncryptedBundleTest, TwoBundlesOfTheSameLengthLoadSideBySide) {
    // Both words have five letters, so the two archives match in size and differ only in content.
    // Loaded at the same time, one from disk and one over HTTP, neither may end up with the
    // other's bytes.
    const MadeBundle a = Make("a", {{"data/Word", R"({"word":"APPLE"})"}});
    const MadeBundle b = Make("b", {{"data/Word", R"({"word":"LEMON"})"}});
    ASSERT_EQ(fs::file_size(a.path), fs::file_size(b.path)) << "the case needs equal lengths";
    auto loadA = Start("file://" + a.path, a.options);
    auto loadB = Start(Url("/files/b.bundle"), b.options);
    ASSERT_TRUE(StepUntil([&] { return loadA->done && loadB->done; }));
    ASSERT_FALSE(loadA->failure) << loadA->failure->ToString();
    ASSERT_FALSE(loadB->failure) << loadB->failure->ToString();
    EXPECT_EQ(Entry(loadA, "data/Word"), R"({"word":"APPLE"})");
    EXPECT_EQ(Entry(loadB, "data/Word"), R"({"word":"LEMON"})");
    EXPECT_EQ(EncryptedBundleResource::CachedBundleCount(), 2u);
}

TEST_F(EncryptedBundleTest, ABundleThatDoesNotOpenIsAFailedLoad) {
    const MadeBundle good = Make("good", {{"data/ModeConfig", std::string(3000, 'm')}});
    std::string scrambled;
    ASSERT_TRUE(ReadTextFile(good.path, scrambled));
    // Scrambled with a different pad than the one Start uses, so descrambling gives bytes that are
    // no archive.
    MadeBundle otherPad =
        Make("other", {{"data/ModeConfig", std::string(3000, 'm')}}, EncryptedBundleUtils::Pad("x"));
    otherPad.options.crc = 0;  // even without a CRC check it must not open
    MadeBundle otherPadChecked = Make("other2", {{"data/ModeConfig", "x"}}, EncryptedBundleUtils::Pad("x"));
    ASSERT_TRUE(
        WriteTextFileAtomic((m_folder / "cut.bundle").string(), scrambled.substr(0, scrambled.size() / 2)));
    ASSERT_TRUE(WriteTextFileAtomic((m_folder / "empty.bundle").string(), ""));
    BundleRequestOptions wrongCrc = good.options;
    // Flipping one bit guarantees a value that differs from the real CRC, while the file itself is
    // intact. The separate name gives this case its own identity.
    wrongCrc.crc ^= 1u;
    wrongCrc.bundleName = "wrongcrc";
    struct Case {
        const char* name;
        std::string file;
        BundleRequestOptions options;
    };
    BundleRequestOptions cut = good.options;
    cut.bundleName = "cut";
    // The hash was taken from the whole file and does not describe the cut one. The CRC and the
    // size are left as they were, and the empty case copies the same options.
    cut.hash.clear();
    BundleRequestOptions empty = cut;
    empty.bundleName = "empty";
    const std::vector<Case> cases = {
        {"another pad, no CRC", otherPad.path, otherPad.options},
        {"another pad", otherPadChecked.path, otherPadChecked.options},
        {"truncated", (m_folder / "cut.bundle").string(), cut},
        {"empty", (m_folder / "empty.bundle").string(), empty},
        {"CRC mismatch", good.path, wrongCrc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count of one below belongs to this load alone.
        ContentLogCapture log;
        auto load = Start("file://" + c.file, c.options);
        ASSERT_TRUE(StepUntil([&] { return load->done; }));
        ASSERT_TRUE(load->failure);
        EXPECT_EQ(load->failure->message, "Unable to open asset bundle from : file://" + c.file);
        EXPECT_FALSE(load->resource->succeeded());
        EXPECT_FALSE(load->resource->GetAssetBundle());
        EXPECT_EQ(log.Count("Unable to open asset bundle"), 1u) << "one clear line";
    }
    EXPECT_EQ(EncryptedBundleResource::CachedBundleCount(), 0u) << "nothing half-loaded is kept";
}

TEST_F(EncryptedBundleTest, AfterUnloadTheSameBundleDecodesAndLoadsAgain) {
    const MadeBundle made = Make("quests", {{"data/DailyQuestData", R"({"quests":[1,2,3]})"}});
    auto first = Start("file://" + made.path, made.options);
    // The address differs from the first load's but the options are the same, and both loads end
    // up with the same bundle object and one cache entry.
    auto second = Start(Url("/files/quests.bundle"), made.options);
    ASSERT_TRUE(StepUntil([&] { return first->done && second->done; }));
    ASSERT_FALSE(first->failure);
    ASSERT_FALSE(second->failure);
    EXPECT_EQ(first->resource->GetAssetBundle(), second->resource->GetAssetBundle()) << "one shared bundle";
    EXPECT_EQ(EncryptedBundleResource::CachedBundleCount(), 1u);

    // Each load gives up its own hold on the shared bundle; the cache is checked once both have
    // done so.
    first->resource->Unload();
    second->resource->Unload();
    EXPECT_FALSE(first->resource->GetAssetBundle());
    EXPECT_EQ(EncryptedBundleResource::CachedBundleCount(), 0u);

    // With the cache empty, this load has to read and descramble the file again, which would fail
    // if the first round had changed anything it depends on.
    auto again = Start("file://" + made.path, made.options);
    ASSERT_TRUE(StepUntil([&] { return again->done; }));
    ASSERT_FALSE(again->failure);
    EXPECT_EQ(Entry(again, "data/DailyQuestData"), R"({"quests":[1,2,3]})");
    EXPECT_EQ(EncryptedBundleResource::CachedBundleCount(), 1u);
}

TEST_F(EncryptedBundleTest, TheBlockingWaitCompletesOrFailsCleanlyWithinItsTimeOut) {
    ContentLogCapture log;
    const MadeBundle made = Make("spin", {{"data/LuckySpinData", "{}"}});
    auto fromFile = Start("file://" + made.path, made.options);
    // The limit is in milliseconds, here 20 * 1000. No frame is stepped by the test, so the wait
    // must drive the load to its end by itself.
    EXPECT_TRUE(fromFile->resource->WaitForCompletion(static_cast<int>(kPatienceSeconds * 1000)));
    EXPECT_TRUE(fromFile->done);
    EXPECT_FALSE(fromFile->failure);
    EXPECT_EQ(Entry(fromFile, "data/LuckySpinData"), "{}");

    // A stalled download, and one waiting behind it for a slot that never frees in time.
    ASSERT_TRUE(WebRequestQueue::SetMaxConcurrentRequests(1));
    // This takes the only slot, which leaves the next load queued without a request.
    auto stalled = Start(Url("/stall"), BundleRequestOptions{});
    auto waiting = Start(Url("/files/spin.bundle"), made.options);
    EXPECT_EQ(WebRequestQueue::QueuedCount(), 1u);
    // The queued load is waited for first, while the stalled one still holds the slot; the other
    // way round, giving up the stalled download could let the queued one start.
    for (auto* load : {&waiting, &stalled}) {
        // True means only that the load has come to an end. It is also returned after a time-out,
        // so a caller has to look at the failure to know whether there is a bundle.
        EXPECT_TRUE((*load)->resource->WaitForCompletion(100));
        EXPECT_TRUE((*load)->done);
        ASSERT_TRUE((*load)->failure);
        EXPECT_NE((*load)->failure->message.find("Timed out waiting 100 ms"), std::string::npos);
    }
    EXPECT_EQ(log.Count("Timed out waiting"), 2u);
}

TEST_F(EncryptedBundleTest, TheContentSystemReadsKeysFromBuiltBundlesOverFilesAndHttp) {
    const fs::path content = m_folder / "content";
    ASSERT_TRUE(WriteTextFileAtomic((content / "data" / "ModeConfig.json").string(), R"({"mode":1})"));
    ASSERT_TRUE(WriteTextFileAtomic((content / "data" / "LuckySpinData.json").string(), R"({"spin":2})"));
    ASSERT_TRUE(WriteTextFileAtomic((content / "store_config.json").string(), R"({"store":3})"));
    std::string error;
    // The build turns paths into keys without the extension: data/ModeConfig.json is read as
    // "data/ModeConfig" from the bundle "data", and the file at the top as "store_config".
    ASSERT_TRUE(BundleBuilder::Build(content.string(), (m_folder / "out").string(), kPad, error)) << error;

    // The same built folder is read twice, once straight from disk and once through the server,
    // and must behave alike.
    for (const std::string& base :
         {EncryptedBundleProvider::FileAddress((m_folder / "out").string()), Url("/files/out")}) {
        SCOPED_TRACE(base);
        ContentLogCapture log;
        auto provider = std::make_shared<EncryptedBundleProvider>(base, kPad);
        ContentSystem::SetProvider(provider);
        auto mode = ContentSystem::LoadAssetAsync("data/ModeConfig");
        auto spin = ContentSystem::LoadAssetAsync("data/LuckySpinData");
        // A key that is in no bundle must finish as a failure, not stay pending, while the two
        // good loads beside it succeed.
        auto missing = ContentSystem::LoadAssetAsync("data/Nothing");
        ASSERT_TRUE(StepUntil([&] { return mode->isDone && spin->isDone && missing->isDone; }));
        EXPECT_EQ(mode->text, R"({"mode":1})");
        EXPECT_EQ(spin->text, R"({"spin":2})");
        EXPECT_FALSE(missing->succeeded);
        EXPECT_TRUE(provider->IsBundleLoaded("data"));
        ContentSystem::Release(mode);
        EXPECT_TRUE(provider->IsBundleLoaded("data")) << "another key of it is still held";
        ContentSystem::Release(spin);
        EXPECT_TRUE(provider->IsBundleLoaded("data")) << "kept to the end of the frame for the next key";
        // Releasing the last key only marks the end of use. The bundle goes at the end of the
        // frame, so dropping one key and asking for another within a frame does not load it again.
        World::Get().Step(Time::kFixedStep);
        EXPECT_FALSE(provider->IsBundleLoaded("data")) << "unloaded after its last key";

        std::string store;
        // Fills the text before returning, without the test stepping a frame, over HTTP as well.
        ASSERT_TRUE(provider->LoadNow("store_config", store));
        EXPECT_EQ(store, R"({"store":3})");
        // Drops this round's provider, so the next address starts with nothing loaded.
        ContentSystem::Reset();
    }
}

TEST_F(EncryptedBundleTest, AMissingOrMalformedCatalogLeavesTheContentSystemUnready) {
    ASSERT_TRUE(WriteTextFileAtomic((m_folder / "bad" / "catalog.json").string(), "{ not json"));
    // Three ways to have no usable catalog: a folder that is not there, a file that is not JSON,
    // and a path the server does not have.
    for (const std::string& base :
         {EncryptedBundleProvider::FileAddress((m_folder / "none").string()),
          EncryptedBundleProvider::FileAddress((m_folder / "bad").string()), Url("/files/none")}) {
        SCOPED_TRACE(base);
        ContentLogCapture log;
        ContentSystem::SetProvider(std::make_shared<EncryptedBundleProvider>(base, kPad));
        auto init = ContentSystem::Initialize();
        // Asked for before initialising has finished, so the load must be failed along with it
        // instead of waiting for a catalog that never comes.
        auto load = ContentSystem::LoadAssetAsync("data/ModeConfig");
        ASSERT_TRUE(StepUntil([&] { return init->isDone && load->isDone; }));
        EXPECT_FALSE(init->succeeded);
        EXPECT_FALSE(load->succeeded);
        // Initialising and loading may each report it, so only the presence of the line is fixed.
        EXPECT_GE(log.Count("Content system not ready"), 1u);
        ContentSystem::Reset();
    }
}

TEST(EncryptedBundleProviderTest, OnlyHttpAndHttpsAddressesWithAHostAreTaken) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://127.0.0.1:8080/bundles", true},
        {"https://cdn.example.com/b", true},
        {"ftp://host/b", false},
        {"file:///tmp/b", false},
        {"http://", false},
        {"http:///path", false},
        {"http://host/with space", false},
        {"HTTP://host", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(EncryptedBundleProvider::IsValidWebAddress(url), ok);
    }
}

}  // namespace

namespace {

TEST_F(EncryptedBundleTest, ACatalogEntryPointingOutOfItsFolderIsSkipped) {
    // The file the catalog points at really exists one folder up, so the load cannot fail merely
    // because nothing is there.
    ASSERT_TRUE(WriteTextFileAtomic((m_folder / "secret.bundle").string(), "not for the game"));
    ASSERT_TRUE(WriteTextFileAtomic(
        (m_folder / "cdn" / "catalog.json").string(),
        R"({"bundles":[{"name":"data","file":"../secret.bundle","keys":["data/ModeConfig"]}]})"));
    ContentLogCapture log;
    ContentSystem::SetProvider(std::make_shared<EncryptedBundleProvider>(
        EncryptedBundleProvider::FileAddress((m_folder / "cdn").string()), kPad));
    auto load = ContentSystem::LoadAssetAsync("data/ModeConfig");
    ASSERT_TRUE(StepUntil([&] { return load->isDone; }));
    EXPECT_FALSE(load->succeeded);
    // The whole entry is dropped when the catalog is read. Its key is then unknown, which is why
    // the load ends with the ordinary message for a key that no bundle holds.
    EXPECT_EQ(log.Count("which is not a plain file name; skipped"), 1u);
    EXPECT_EQ(log.Count("no bundle holds 'data/ModeConfig'"), 1u);
}

}  // namespace
