#pragma once
// Whole runs of the game as `snake --headless --autoplay` plays them, in-process: a fresh data folder,
// the runner's input phase, the bot, the game's seed, an ad network of its own for the run, the
// runner's bootstrap, and fixed 1/60 s frames. A watcher reads what a player could see after every
// frame (deaths, points, boosters, finishes, toasts) without touching the game.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneTestKit.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/app/AppInfo.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "play/UIProcessRankInGame.h"
#include "profile/RemoteConfig.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"
#include "services/HouseAdNetwork.h"
#include "services/IAdNetwork.h"
#include "services/IAppOpenAdNetwork.h"
#include "services/TrackingManager.h"

class PlayLoopTest : public SceneTest {
protected:
    struct RunOptions {
        uint32_t seed = 1;
        double adsFill = 1.0;
        std::optional<AutoplayBot::Habits> habits;  // empty: the bot's own
        // Values put into the empty profile before the boot (key, integer).
        std::vector<std::pair<std::string, int64_t>> profile;
    };

    // What the watcher saw, counted since the run began.
    struct Watch {
        int frames = 0;
        int gamesStarted = 0;  // onInitEvent
        int revivals = 0;
        int restarts = 0;
        int playerDeaths = 0;
        int aiDeaths = 0;
        int pointRises = 0;       // frames on which the living player's points went up
        int playerBoosters = 0;   // booster events for the player's snake
        int32_t coinCounter = 0;  // the last game coin total the hub announced
        struct Finish {
            int frame = 0;
            int32_t levelCoin = 0;
            int32_t totalCoinBefore = 0;
        };
        std::vector<Finish> finishes;
        std::vector<std::string> notices;
        // Bookkeeping of the edges.
        engine::Ref<Snake> player;
        bool playerDying = false;
        int32_t lastPoints = 0;
        engine::Ref<Population> population;
        std::vector<char> aiDying;  // by snake list index
    };

    void SetUp() override {
        SceneTest::SetUp();
        m_previousDataFolder = engine::AppInfo::DataFolder();
    }
    void TearDown() override {
        EndRun();
        engine::AppInfo::SetDataFolder(m_previousDataFolder);
        SceneTest::TearDown();
    }

    // Ends the run in progress, if any, and boots a new one with everything back at process start.
    void BeginRun(const RunOptions& options) {
        EndRun();
        Clean();
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        MainModel::SetStore(nullptr);  // the game's own store, in the data folder

        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            std::filesystem::temp_directory_path() / ("snake-play-loop-" + std::to_string(::getpid()) + "-" +
                                                      test->name() + "-" + std::to_string(++m_runs));
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        std::filesystem::create_directories(m_folder);
        engine::AppInfo::SetDataFolder(m_folder.string());
        engine::KeyValueStore::OpenMain(ProfilePath());
        for (const auto& [key, value] : options.profile) engine::KeyValueStore::Main().SetInt(key, value);
        engine::KeyValueStore::Main().Flush();
        AnalyticsSender::CloseAll();

        m_ads = std::make_unique<HouseAdNetwork>(options.adsFill, options.seed);
        IAdNetwork::SetCurrent(m_ads.get());
        IAppOpenAdNetwork::SetCurrent(m_ads.get());

        // The runner's order: its input backend, then the bot, then the UI reading the touches.
        engine::Input::Reset();
        engine::UISystem::Uninstall();
        engine::World::Get().AddSystem(engine::FramePhase::Input, &m_inputOwner,
                                       [] { engine::Input::BeginFrame(); });
        AutoplayBot::Install(options.seed);
        if (options.habits) AutoplayBot::SetHabits(*options.habits);
        engine::Random::InitState(options.seed);

        m_watch = Watch{};
        Subscribe();
        Scenes::Bootstrap();
        m_running = true;
    }

    void EndRun() {
        if (!m_running) return;
        m_running = false;
        AutoplayBot::Uninstall();
        engine::World::Get().RemoveSystems(&m_inputOwner);
        engine::World::Get().Reset();
        Scenes::Shutdown();
        AnalyticsSender::CloseAll();
        IAdNetwork::SetCurrent(nullptr);
        IAppOpenAdNetwork::SetCurrent(nullptr);
        m_ads.reset();
        engine::Input::Reset();
        Clean();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // One frame, then the watcher's look.
    void Frame() {
        Step();
        Observe();
    }
    // Frames until `done` holds (checked before each frame) or `maxFrames` ran; true when it held.
    template <class Done>
    bool FramesUntil(int maxFrames, Done done) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void PlayFrames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    static Snake* Player() { return MainModel::snakePlayer.get(); }
    // The play scene runs with the player's snake on the field.
    static bool Playing() {
        Snake* p = Player();
        return ActiveName() == Scenes::GAME_SCENE && p && p->started() && !p->dieing;
    }
    // Leaves the rank stones out from here on: they stop the game and pay coins of their own (their
    // tests are in tests/play), so a run about the plain loop goes without them. The next games get
    // no stones and this game's bar goes.
    static void WithoutRankStones() {
        RemoteConfig::stoneProcessRankInGameJson = StoneProcessRankJSON{};
        if (auto* bar = FindShown<UIProcessRankInGame>()) engine::Destroy(bar->gameObject());
    }
    template <class T>
    static T* FindShown() {
        engine::Scene* scene = engine::World::Get().activeScene();
        if (!scene) return nullptr;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(); t && t->isActiveAndEnabled()) return t;
        return nullptr;
    }

    std::string ProfilePath() const { return (m_folder / "profile.db").string(); }
    std::string AnalyticsPath() const { return (m_folder / "analytics.jsonl").string(); }

    // The integer stored under `key` in the profile file itself (committed data only), or `missing`.
    int64_t StoredOnDisk(const std::string& key, int64_t missing = -12345) const {
        sqlite3* db = nullptr;
        int64_t value = missing;
        if (sqlite3_open_v2(ProfilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT ival FROM kv WHERE key = ?1", -1, &select, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
            }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return value;
    }

    // Frames until the analytics sender has nothing queued (bounded), then the names in the file.
    std::vector<std::string> AnalyticsNames() {
        FramesUntil(Frames(10.0), [] {
            TrackingManager* tracking = TrackingManager::Instance();
            return tracking->analyticsQueueCount() == 0;
        });
        std::vector<std::string> names;
        std::ifstream file(AnalyticsPath());
        std::string line;
        while (std::getline(file, line)) {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.contains("name") && event["name"].is_string())
                names.push_back(event["name"].get<std::string>());
        }
        return names;
    }

    // Whether `wanted` appears in `names` in this order (other names may come between).
    static bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
        size_t next = 0;
        for (const std::string& name : names)
            if (next < wanted.size() && name == wanted[next]) ++next;
        return next == wanted.size();
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
        return text;
    }

    Watch m_watch;
    std::filesystem::path m_folder;
    engine::Subscriptions m_listening;  // the watch's hub recorders

private:
    void Subscribe() {
        Watch* w = &m_watch;
        m_listening += GameController::onInitEvent.Add([w] { ++w->gamesStarted; });
        m_listening += GameController::onRevivalEvent.Add([w] { ++w->revivals; });
        m_listening += GameController::onRestartEvent.Add([w] { ++w->restarts; });
        m_listening += GameController::onUpdateCoinEvent.Add([w](int32_t coins) { w->coinCounter = coins; });
        // Heard before the mode scene pays: the balance before the game's coins.
        m_listening += GameController::onFinishEvent.Add([w] {
            w->finishes.push_back({w->frames, MainModel::levelResult.levelCoin, MainModel::totalCoin});
        });
        m_listening +=
            MainController::noticeEvent.Add([w](const std::string& text) { w->notices.push_back(text); });
        auto player = [w](Snake* snake) {
            if (snake && snake->isPlayer) ++w->playerBoosters;
        };
        m_listening +=
            GameController::onSpeedUpBoosterEvent.Add([player](Snake* s, float, float) { player(s); });
        m_listening += GameController::onMagnetBoosterEvent.Add([player](Snake* s, float) { player(s); });
        m_listening +=
            GameController::onMultiplierBoosterEvent.Add([player](Snake* s, float, float) { player(s); });
        m_listening += GameController::onManeuverabilityBoosterEvent.Add(
            [player](Snake* s, float, float) { player(s); });
        m_listening +=
            GameController::onViewBoosterEvent.Add([player](Snake* s, float, float) { player(s); });
        m_listening += GameController::onRadaBoosterEvent.Add([player](Snake* s, float) { player(s); });
        m_listening += GameController::onAccelerateBoosterEvent.Add([player](Snake* s, float) { player(s); });
    }

    void Observe() {
        Watch& w = m_watch;
        ++w.frames;
        Snake* p = Player();
        if (p != w.player.get()) {
            w.player = engine::Ref<Snake>(p);
            w.playerDying = p && p->dieing;
            w.lastPoints = p ? p->points() : 0;
        }
        if (p) {
            if (!p->dieing && p->points() > w.lastPoints) ++w.pointRises;
            if (p->dieing && !w.playerDying) ++w.playerDeaths;
            w.playerDying = p->dieing;
            w.lastPoints = p->points();
        }
        Population* population = Population::Instance();
        if (population != w.population.get()) {
            w.population = engine::Ref<Population>(population);
            w.aiDying.clear();
        }
        if (!population) return;
        const auto& list = population->snakeList;
        w.aiDying.resize(list.size(), 0);
        for (size_t i = 0; i < list.size(); ++i) {
            Snake* snake = list[i].get();
            if (!snake || snake->isPlayer) continue;
            if (snake->dieing && !w.aiDying[i]) ++w.aiDeaths;
            w.aiDying[i] = snake->dieing ? 1 : 0;
        }
    }

    std::string m_previousDataFolder;
    std::unique_ptr<HouseAdNetwork> m_ads;
    bool m_running = false;
    int m_runs = 0;
    const char m_inputOwner = 0;
};
