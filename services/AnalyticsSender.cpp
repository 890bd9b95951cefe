#include "services/AnalyticsSender.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/app/Runner.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/UtcText.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace {
constexpr double kExitFlushSeconds = 2.0;
constexpr uint64_t kCompactBytes = 64 * 1024;  // posted prefix worth rewriting the outbox for
constexpr size_t kMaxEventsAtExit = 1000;

// Never destroyed at exit on purpose: the files are always up to date, and a sender outliving the
// world and the request registry at static destruction would touch both after they are gone.
AnalyticsSender* g_analytics = nullptr;
AnalyticsSender* g_attribution = nullptr;

void FlushAtQuit() {
    AnalyticsSender::FlushOnExit(kExitFlushSeconds);
}

// Each stream has a collector of its own: analytics and attribution are separate services.
AnalyticsSender& Make(AnalyticsSender*& slot, const char* stream, const char* collectorSetting) {
    if (!slot) {
        static const engine::Subscription quitHook = engine::Runner::onQuitRequested.Add(&FlushAtQuit);
        slot = new AnalyticsSender(stream, engine::AppInfo::DataFolder(),
                                   engine::AppInfo::Setting(collectorSetting));
    }
    return *slot;
}

std::string WithStream(const std::string& url, const std::string& stream) {
    if (url.empty()) return url;
    const size_t hash = url.find('#');
    std::string base = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    base += base.find('?') == std::string::npos ? '?' : '&';
    return base + "stream=" + stream + fragment;
}

std::string HeaderLine(int64_t generation) {
    return engine::JsonToText(nlohmann::json{{"outbox", generation}});
}

double RealNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string RandomInstallText() {
    std::random_device device;
    uint64_t bits = (uint64_t{device()} << 32) ^ device();
    bits ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

bool IsInstallText(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

// The id of an outbox line written before events had ids: the same line at the same place gives the same id.
std::string DerivedId(std::string_view line, size_t offset) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("old-") + text + "-" + std::to_string(offset);
}

// A 4xx other than "timed out" and "too many requests" will not change on a retry.
bool RefusedForGood(long status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}
}  // namespace

AnalyticsSender& AnalyticsSender::Analytics() {
    return Make(g_analytics, "analytics", "SNAKE_ANALYTICS_URL");
}
AnalyticsSender& AnalyticsSender::Attribution() {
    return Make(g_attribution, "attribution", "SNAKE_ATTRIBUTION_URL");
}

void AnalyticsSender::CloseAll() {
    delete g_analytics;
    g_analytics = nullptr;
    delete g_attribution;
    g_attribution = nullptr;
}

std::string AnalyticsSender::NowText() {
    return engine::UtcNowText(engine::UtcStyle::Iso8601);
}

AnalyticsSender::AnalyticsSender(std::string stream, std::string folder, std::string collectorUrl)
    : m_stream(std::move(stream)),
      m_logPath(folder + "/" + m_stream + ".jsonl"),
      m_outboxPath(folder + "/" + m_stream + "-outbox.jsonl"),
      m_postedPath(folder + "/" + m_stream + "-outbox.posted"),
      m_refusedPath(folder + "/" + m_stream + ".refused.jsonl"),
      m_postUrl(WithStream(collectorUrl, m_stream)) {
    engine::WebRequests::InstallFrameHook();
    engine::World::Get().AddSystem(engine::FramePhase::EndOfFrame, this, [this] { Pump(); });
    LoadIdentity();
    // Without a collector the outbox a previous run left is kept as it is for a run that has one.
    if (!m_postUrl.empty()) LoadOutbox();
}

AnalyticsSender::~AnalyticsSender() {
    engine::World::Get().RemoveSystems(this);
    if (m_request) {
        m_request->SetOnComplete(nullptr);
        m_request->Abort();
    }
}

void AnalyticsSender::AppendLine(const std::string& path, const std::string& line, bool& reportedFailure) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        file = std::fopen(path.c_str(), "ab");
    }
    bool ok = file != nullptr;
    if (file) {
        ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok && !reportedFailure) {
        reportedFailure = true;
        engine::Log::Error("Analytics: cannot append to '" + path + "'");
    }
    if (ok) reportedFailure = false;
}

void AnalyticsSender::Send(const std::string& name, const nlohmann::json& params) {
    nlohmann::json event = nlohmann::json::object();
    event["id"] = m_idPrefix + std::to_string(m_nextSequence++);
    event["name"] = name;
    event["params"] = params.is_object() ? params : nlohmann::json::object();
    event["time"] = NowText();
    std::string line = engine::JsonToText(event);
    // A line cut short (a full disk, a kill) must not swallow this one: it is dropped first.
    if (!m_logTailChecked) {
        engine::DropTornLastLine(m_logPath);
        m_logTailChecked = true;
    }
    AppendLine(m_logPath, line, m_logFailureReported);
    if (m_logFailureReported) m_logTailChecked = false;
    if (m_postUrl.empty()) return;

    if (m_unposted.size() >= maxUnposted) GiveUpOldest();
    m_unposted.push_back(Pending{std::move(line), 0});
    AppendToOutbox(m_unposted.back());
}

void AnalyticsSender::GiveUpOldest() {
    // Only the oldest not in a post can go, and only from the front, so the posted offset stays a prefix.
    if (m_inFlight > 0 || m_unposted.empty()) return;
    if (!m_capReported) {
        m_capReported = true;
        engine::Log::Warning("Analytics: more than " + std::to_string(maxUnposted) + " " + m_stream +
                             " events wait for the collector; the oldest are given up (they stay in " +
                             m_logPath + ")");
    }
    m_postedOffset = m_unposted.front().end;
    m_unposted.pop_front();
    if (!m_outboxDirty) WritePosted();
}

void AnalyticsSender::AppendToOutbox(Pending& pending) {
    if (m_outboxDirty || m_outboxSize == 0) {
        Compact();
        return;
    }
    bool failed = false;
    AppendLine(m_outboxPath, pending.line, failed);
    if (failed) {
        // The file may now end in a torn line: rewrite it whole before anything else goes in.
        m_outboxDirty = true;
        if (!m_outboxFailureReported) {
            m_outboxFailureReported = true;
            engine::Log::Error("Analytics: outbox '" + m_outboxPath +
                               "' cannot be written; events are kept in memory");
        }
        return;
    }
    m_outboxSize += pending.line.size() + 1;
    pending.end = m_outboxSize;
}

bool AnalyticsSender::Compact() {
    const int64_t generation = m_generation + 1;
    std::string text = HeaderLine(generation) + "\n";
    const uint64_t headerSize = text.size();
    std::vector<uint64_t> ends;
    ends.reserve(m_unposted.size());
    for (const Pending& pending : m_unposted) {
        text += pending.line;
        text += '\n';
        ends.push_back(text.size());
    }
    if (!engine::WriteTextFileAtomic(m_outboxPath, text)) {
        m_outboxDirty = true;
        return false;
    }
    m_generation = generation;
    for (size_t i = 0; i < m_unposted.size(); ++i) m_unposted[i].end = ends[i];
    m_outboxSize = text.size();
    m_postedOffset = headerSize;
    m_outboxDirty = false;
    m_outboxFailureReported = false;
    WritePosted();
    return true;
}

bool AnalyticsSender::WritePosted() {
    nlohmann::json record{{"outbox", m_generation}, {"posted", m_postedOffset}};
    record["install"] = m_install;
    record["run"] = m_run;
    return engine::WriteTextFileAtomic(m_postedPath, engine::JsonToText(record) + "\n");
}

void AnalyticsSender::LoadIdentity() {
    // The install's prefix and a run count kept beside the posted position make every id unique
    // without writing anything per event.
    std::string text;
    nlohmann::json record;
    if (!engine::ReadTextFile(m_postedPath, text) || !engine::ParseJson(text, record) || !record.is_object())
        record = nlohmann::json::object();
    std::string install = IsInstallText(record.value("install", nlohmann::json()))
                              ? record["install"].get<std::string>()
                              : RandomInstallText();
    const uint64_t lastRun =
        record.contains("run") && record["run"].is_number_unsigned() ? record["run"].get<uint64_t>() : 0;
    uint64_t run = lastRun + 1;
    record["install"] = install;
    record["run"] = run;
    if (!engine::WriteTextFileAtomic(m_postedPath, engine::JsonToText(record) + "\n")) {
        // The count is not kept, so a later run could count the same: a fresh random prefix keeps
        // this run's ids apart anyway.
        engine::Log::Warning("Analytics: cannot keep the " + m_stream + " run count in '" + m_postedPath +
                             "'; this run's event ids use a random prefix");
        install = RandomInstallText();
        run = 1;
    }
    m_install = install;
    m_run = run;
    m_idPrefix = install + "-" + std::to_string(run) + "-";
}

void AnalyticsSender::LoadOutbox() {
    std::string text;
    if (!engine::ReadTextFile(m_outboxPath, text)) return;  // no outbox yet

    size_t start = 0;
    bool needsRewrite = false;
    int64_t generation = 0;
    const size_t firstEnd = text.find('\n');
    nlohmann::json header;
    if (firstEnd != std::string::npos && text.compare(0, 10, "{\"outbox\":") == 0 &&
        engine::ParseJson(std::string_view(text).substr(0, firstEnd), header) && header.is_object() &&
        header.contains("outbox") && header["outbox"].is_number_integer()) {
        generation = header["outbox"].get<int64_t>();
        start = firstEnd + 1;
    } else {
        needsRewrite = true;  // an outbox without its header: keep the events, give it one
    }
    const size_t headerEnd = start;

    std::string postedText;
    nlohmann::json posted;
    if (engine::ReadTextFile(m_postedPath, postedText) && engine::ParseJson(postedText, posted) &&
        posted.is_object() && posted.value("outbox", int64_t{-1}) == generation && !needsRewrite &&
        posted.contains("posted") && posted["posted"].is_number_unsigned()) {
        const uint64_t offset = posted["posted"].get<uint64_t>();
        if (offset >= headerEnd && offset <= text.size() &&
            (offset == headerEnd || text[offset - 1] == '\n')) {
            start = static_cast<size_t>(offset);
        } else {
            engine::Log::Warning("Analytics: posted record of '" + m_outboxPath +
                                 "' does not fit the outbox; posting all of it");
        }
    }
    if (start > headerEnd) needsRewrite = true;

    size_t dropped = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            ++dropped;  // torn last line of a run that stopped mid-write
            break;
        }
        const std::string_view line(text.data() + start, end - start);
        nlohmann::json event;
        if (!line.empty() && engine::ParseJson(line, event) && event.is_object() && event.contains("name")) {
            if (event.contains("id") && event["id"].is_string()) {
                m_unposted.push_back(Pending{std::string(line), end + 1});
            } else {
                // A line of an older run: it gets its id now and keeps it through the rewrite below.
                event["id"] = DerivedId(line, start);
                m_unposted.push_back(Pending{engine::JsonToText(event), end + 1});
                needsRewrite = true;
            }
        } else if (!line.empty()) {
            ++dropped;
        }
        if (line.empty()) needsRewrite = true;
        start = end + 1;
    }
    if (dropped > 0) {
        engine::Log::Warning("Analytics: dropped " + std::to_string(dropped) + " unreadable line(s) of '" +
                             m_outboxPath + "'");
        needsRewrite = true;
    }
    if (m_unposted.size() > maxUnposted) {
        const size_t excess = m_unposted.size() - maxUnposted;
        engine::Log::Warning("Analytics: " + std::to_string(excess) + " old " + m_stream +
                             " events in the outbox are given up (they stay in " + m_logPath + ")");
        m_unposted.erase(m_unposted.begin(), m_unposted.begin() + static_cast<std::ptrdiff_t>(excess));
        needsRewrite = true;
    }

    m_generation = generation;
    m_outboxSize = text.size();
    m_postedOffset = start;
    if (needsRewrite) Compact();
    if (!m_unposted.empty())
        engine::Log::Info("Analytics: " + std::to_string(m_unposted.size()) + " " + m_stream +
                          " events from an earlier run wait for the collector");
}

void AnalyticsSender::Pump() {
    if (m_postUrl.empty() || m_request || m_unposted.empty()) return;
    // Real time, not game time: a headless run's fast clock must not hurry the collector.
    if (RealNow() < m_nextTry) return;
    StartPost(std::min({m_unposted.size(), std::max<size_t>(1, maxBatchEvents), m_batchLimit}),
              CurrentTimeout());
}

double AnalyticsSender::CurrentTimeout() const {
    if (postTimeoutSeconds <= 0) return postTimeoutSeconds;
    return std::max(postTimeoutSeconds, std::min(maxPostTimeoutSeconds, postTimeoutSeconds * m_timeoutScale));
}

void AnalyticsSender::StartPost(size_t count, double timeoutSeconds) {
    std::string body = "[";
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        body += m_unposted[i].line;
    }
    body += ']';
    m_inFlight = count;
    m_request = engine::WebRequest::Post(m_postUrl, body, "application/json", timeoutSeconds);
    // A collector only acknowledges; nothing it could say needs more than this.
    m_request->SetMaxBodyBytes(int64_t{64} << 10);
    m_request->SetOnComplete([this](engine::WebRequest& request) {
        OnPosted(request.ok(), request.statusCode(), request.timedOut(), request.error());
    });
}

void AnalyticsSender::OnPosted(bool ok, long status, bool timedOut, const std::string& error) {
    m_request.reset();
    const size_t count = std::min(m_inFlight, m_unposted.size());
    m_inFlight = 0;
    // An exit post's time-out is the exit's budget, not a sign of a slow collector.
    timedOut = timedOut && !m_exitPost;
    m_exitPost = false;
    // A 2xx answer took the batch even when its body was cut short.
    if (ok || (status >= 200 && status < 300)) {
        m_retryDelay = 0;
        m_nextTry = 0;
        m_lastTimedOut = false;
        Accept(count);
        return;
    }
    if (status == 413 && count > 1) {
        // Too large for this collector: smaller batches, not a refusal of these events.
        m_batchLimit = std::max<size_t>(1, count / 2);
        engine::Log::Warning("Analytics: the collector found a batch of " + std::to_string(count) + " " +
                             m_stream + " events too large; posting at most " + std::to_string(m_batchLimit));
        return;
    }
    if (RefusedForGood(status)) {
        SetAside(count, status);
        return;
    }
    const double expiredTimeout = CurrentTimeout();
    m_lastTimedOut = timedOut;
    if (timedOut && expiredTimeout > 0 && expiredTimeout < maxPostTimeoutSeconds) m_timeoutScale *= 2;
    m_retryDelay = m_retryDelay <= 0 ? retryMinSeconds : std::min(retryMaxSeconds, m_retryDelay * 2);
    // After a time-out the collector may still be working on the batch: give it as long again
    // before the same events arrive once more.
    const double pause = timedOut ? std::max(m_retryDelay, expiredTimeout) : m_retryDelay;
    m_nextTry = RealNow() + pause;
    engine::Log::Warning("Analytics: post of " + std::to_string(count) + " " + m_stream + " events failed (" +
                         error + "); " + std::to_string(m_unposted.size()) + " wait, next try in " +
                         std::to_string(static_cast<int>(pause)) + " s");
}

void AnalyticsSender::SetAside(size_t count, long status) {
    bool failed = false;
    for (size_t i = 0; i < count; ++i) AppendLine(m_refusedPath, m_unposted[i].line, failed);
    engine::Log::Warning("Analytics: the collector refused " + std::to_string(count) + " " + m_stream +
                         " events for good (HTTP " + std::to_string(status) + "); " +
                         (failed ? "they could not be set aside (they stay in " + m_logPath + ")"
                                 : "they are set aside in " + m_refusedPath) +
                         " and later events go on");
    m_retryDelay = 0;
    m_nextTry = 0;
    m_lastTimedOut = false;
    Accept(count);
}

void AnalyticsSender::Accept(size_t count) {
    if (count == 0) return;
    m_postedOffset = m_unposted[count - 1].end;
    m_unposted.erase(m_unposted.begin(), m_unposted.begin() + static_cast<std::ptrdiff_t>(count));
    if (m_outboxDirty || m_unposted.empty() || m_postedOffset >= kCompactBytes) {
        Compact();
    } else {
        WritePosted();
    }
}

bool AnalyticsSender::FlushOnExit(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, maxSeconds)));
    std::vector<AnalyticsSender*> senders;
    bool allPostedBefore = true;
    for (AnalyticsSender* sender : {g_analytics, g_attribution}) {
        if (!sender || sender->m_postUrl.empty() || sender->m_unposted.empty()) continue;
        if (!sender->m_request && sender->m_lastTimedOut && RealNow() < sender->m_nextTry) {
            // The collector may still be on the last batch: no second copy of it now.
            engine::Log::Info("Analytics: " + std::to_string(sender->m_unposted.size()) + " " +
                              sender->m_stream + " events wait for the next start");
            allPostedBefore = false;
            continue;
        }
        senders.push_back(sender);
    }
    for (AnalyticsSender* sender : senders)
        if (!sender->m_request) {
            sender->m_exitPost = true;
            sender->StartPost(std::min({sender->m_unposted.size(), kMaxEventsAtExit, sender->m_batchLimit}),
                              std::max(0.05, maxSeconds));
        }
    for (AnalyticsSender* sender : senders) {
        std::shared_ptr<engine::WebRequest> request = sender->m_request;
        if (!request) continue;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left > 0) engine::WebRequests::PollUntilDone(request, left);
    }
    bool allPosted = allPostedBefore;
    for (AnalyticsSender* sender : senders) {
        if (sender->m_request) {
            // Out of time: the events stay in the outbox for the next start.
            std::shared_ptr<engine::WebRequest> request = sender->m_request;
            request->SetOnComplete(nullptr);
            request->Abort();
            sender->OnPosted(false, 0, false, "no answer before exit");
        }
        if (!sender->m_unposted.empty()) allPosted = false;
    }
    return allPosted;
}
