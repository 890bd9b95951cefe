#pragma once
// The live leaderboard of a play scene: every `timeActive` seconds after the game is ready it ranks
// the population's snake list by points (the player, the AI snakes and the leaderboard-only names),
// fills the rows, records the player's rank (levelResult.rank, the rank bar's event) and pops a
// notice when the player reaches a new best rank in the top 9.
//
// Rows: N = objectUsers.size(). Rows 1 to N - 1 show the top of the ranking; the last row is the
// player's own line: hidden while the player is already among the rows above, else "You" with the
// player's rank. The player is the entry with the empty name, shown as "You".
//
// Ranks read between refreshes (GetUserRank, used at each death) are up to one period old.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class ItemUser;
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// One ranking entry.
struct User {
    int32_t rank = 0;  // not used
    std::string name;
    int32_t point = 0;
};

class UILeaderBoard : public engine::Component {
public:
    static constexpr const char* NOTI_TEXT_FORMAT = "You reach top {0}";
    static constexpr const char* TITLE_FORMAT = "Top player ({0} players)";
    static constexpr const char* PLAYER_NAME = "You";
    static constexpr int NOTICE_MAX_RANK = 9;
    static constexpr int DEFAULT_ROWS = 10;

    // The registered instance, else the first one found in the active scene; nullptr if none.
    static UILeaderBoard* Instance();

    engine::Ref<engine::Text> textTitle;
    std::vector<engine::Ref<ItemUser>> objectUsers;  // the rows, top first
    std::vector<User> userList;                      // the ranking of the last refresh
    std::string rowTemplate;                         // scene set-up; the ranking does not use it
    float timeActive = 5.0f;                         // refresh period, seconds

    // The notice label copied for each announcement (hidden on the first frame); its parent should
    // be the leaderboard's parent, where the copies are made.
    void SetNoticeTemplate(engine::Text* notice);
    engine::Text* noticeTemplate() const { return m_notiText.get(); }

    // Ready-event handler: (re)starts the refresh routine: two frames, then Sort, UpdateRank and
    // the title, every m_timeRefreshUI seconds of the game clock (none while the game is stopped).
    void OnReady();
    // Sort, then UpdateRank.
    void UpdateRankUI();
    // userList = the snake list's entries (destroyed snakes skipped), highest points first; equal
    // points keep the list's order. No population: an empty ranking.
    void Sort();
    // Fills the rows from userList (rows past its end hidden), then the player's line, rank record,
    // rank event and notice. Without a player entry nothing is changed (logged).
    void UpdateRank();
    // 1-based place of the first entry named exactly nameSnake in the last ranking; 0 when absent.
    int32_t GetUserRank(const std::string& nameSnake) const;
    // The notice for `rank`: only for a rank better than any noticed before in this game, unless
    // isTest. A copy of the template rises m_topOffset, falls back, rests, fades and is destroyed.
    void RankUpNotiTextAnimation(int32_t rank, bool isTest);
    // The notice for rank 5 whatever the best rank (to look at the animation).
    void RankUpAnimationTest();

    int32_t playerHighestRankReach() const { return m_playerHighestRankReach; }
    float timeRefreshUI() const { return m_timeRefreshUI; }
    // The notice copies made so far in this game (tests, tuning).
    int32_t noticeCount() const { return m_noticeCount; }
    // "Top player (136 players)".
    static std::string TitleText(size_t players);
    // `format` with "{0}" replaced by `value`.
    static std::string FormatOne(const std::string& format, const std::string& value);

    // Registers as the instance, subscribes to the ready event.
    void Awake() override;
    // Hides the notice template.
    void Start() override;
    void OnDestroy() override;

    // A leaderboard in the top-right corner of `parent` in the generated art: a dark translucent
    // panel with the title and `rows` rows (the player's row highlighted, a crown on rank 1), plus
    // the notice template at the top centre of `parent`. Lay it out through its RectTransform.
    static UILeaderBoard* Build(engine::RectTransform* parent, int rows = DEFAULT_ROWS);

private:
    engine::Routine RefreshRoutine();

    static inline engine::Ref<UILeaderBoard> s_instance;
    engine::Ref<engine::Text> m_notiText;
    float m_topOffset = 150.0f;
    float m_moveTopTime = 0.25f;
    float m_moveDownTime = 0.25f;
    float m_relaxTime = 0.5f;
    float m_fadingTime = 0.25f;
    int32_t m_playerHighestRankReach = INT32_MAX;
    float m_timeRefreshUI = 5.0f;
    engine::RoutineHandle m_refreshRoutine;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
    bool m_warnedNoPlayer = false;
    int32_t m_noticeCount = 0;
};
