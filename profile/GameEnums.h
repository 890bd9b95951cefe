#pragma once
// The small integer enumerations shared by every subsystem. Their integer values travel through the
// stored profile and the event hubs, so the numbering is fixed: never reorder or renumber a member.
//
// Each enumeration has a name table (EnumNames<E>) so that the generic helpers below can name a value
// (asset look-up, analytics, logs) and check an integer read from storage before it becomes a value.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

enum class SceneType : int32_t {
    Infinity = 0,
    Treasure = 1,
    Collection = 2,
};

enum class BoosterType : int32_t {
    SpeedUp = 0,
    Magnet = 1,
    Multipliper = 2,
    Zoom = 3,
    Maneuverability = 4,
    Rada = 5,
    Accelerate = 6,
};

enum class PopupType : int32_t {
    Select = 0,
    OnceTime = 1,
    LoseUI = 2,
    Revival = 3,
    UpgradeBooster = 4,
    LuckySpin = 5,
    PiggyBank = 6,
    Gifts = 7,
    Setting = 8,
    FreeCoins = 9,
    DailyQuest = 10,
    FreeTimeCollection = 11,
    WinCollection = 12,
    LoseCollection = 13,
    ProcessRank = 14,
    OfflineReward = 15,
    BoosterInfo = 16,
    DailyReward = 17,
    UnlockSkinProgress = 18,
    Pause = 19,
};

enum class GoToType : int32_t {
    Unknown = 0,
    StoreColor = 1,
    StoreFace = 2,
    Spin = 3,
};

enum class SoundType : int32_t {
    MusicInfinity = 0,
    MusicTreasure = 1,
    MusicMenu = 2,
    MusicWin = 3,
    MusicLose = 4,
    SoundDie = 5,
    SoundAccelerate = 6,
    SoundBooster = 7,
    SoundCoin = 8,
    SoundFruit = 9,
    AudioClick = 10,
    AudioConfirm = 11,
    AudioReward = 12,
    AudioSpin = 13,
    AudioStartGame = 14,
    AudioEatCoin = 15,
};

enum class TabSelect : int32_t {
    Skins = 0,
    Customizes = 1,
    Faces = 2,
    Cultivate = 3,
};

enum class QuestType : int32_t {
    Top = 0,
    Online = 1,
    Login = 2,
    Spin = 3,
    Recive1IdleChest = 4,
    X2Lenght = 5,
    Upgrade = 6,
    Play2Mode = 7,
    Kill20Snake = 8,
    RecivePiggyBank = 9,
};

enum class RewardType : int32_t {
    Magnet = 0,
    SpeedUp = 1,
    Zoom = 2,
    Coin = 3,
    Lenght = 4,
};

enum class RewardCollectionType : int32_t {
    FreeColor = 0,
    FreeFace = 1,
    Coin = 2,
    Spin = 3,
    ReviveTicker = 4,
    IncreaseSize = 5,
};

enum class IdleChestRewardType : int32_t {
    Coin = 0,
    RandomBooster = 1,
    CoinAndRandomBooster = 2,
};

// Ordinal of a super-star appearance: first to fifth, then every later one.
enum class ShowSuperStarState : int32_t {
    First = 0,
    Second = 1,
    Third = 2,
    Four = 3,
    Five = 4,
    OtherTimes = 5,
};

// Member names in value order; entry k names the member whose value is k (every enumeration here
// runs 0, 1, 2, ... without gaps).
template <typename E>
struct EnumNames;

template <>
struct EnumNames<SceneType> {
    static constexpr std::array<std::string_view, 3> names{"Infinity", "Treasure", "Collection"};
};
template <>
struct EnumNames<BoosterType> {
    static constexpr std::array<std::string_view, 7> names{"SpeedUp",         "Magnet", "Multipliper", "Zoom",
                                                           "Maneuverability", "Rada",   "Accelerate"};
};
template <>
struct EnumNames<PopupType> {
    static constexpr std::array<std::string_view, 20> names{"Select",
                                                            "OnceTime",
                                                            "LoseUI",
                                                            "Revival",
                                                            "UpgradeBooster",
                                                            "LuckySpin",
                                                            "PiggyBank",
                                                            "Gifts",
                                                            "Setting",
                                                            "FreeCoins",
                                                            "DailyQuest",
                                                            "FreeTimeCollection",
                                                            "WinCollection",
                                                            "LoseCollection",
                                                            "ProcessRank",
                                                            "OfflineReward",
                                                            "BoosterInfo",
                                                            "DailyReward",
                                                            "UnlockSkinProgress",
                                                            "Pause"};
};
template <>
struct EnumNames<GoToType> {
    static constexpr std::array<std::string_view, 4> names{"Unknown", "StoreColor", "StoreFace", "Spin"};
};
template <>
struct EnumNames<SoundType> {
    static constexpr std::array<std::string_view, 16> names{
        "MusicInfinity",   "MusicTreasure", "MusicMenu",      "MusicWin",    "MusicLose",  "SoundDie",
        "SoundAccelerate", "SoundBooster",  "SoundCoin",      "SoundFruit",  "AudioClick", "AudioConfirm",
        "AudioReward",     "AudioSpin",     "AudioStartGame", "AudioEatCoin"};
};
template <>
struct EnumNames<TabSelect> {
    static constexpr std::array<std::string_view, 4> names{"Skins", "Customizes", "Faces", "Cultivate"};
};
template <>
struct EnumNames<QuestType> {
    static constexpr std::array<std::string_view, 10> names{
        "Top",      "Online",  "Login",     "Spin",        "Recive1IdleChest",
        "X2Lenght", "Upgrade", "Play2Mode", "Kill20Snake", "RecivePiggyBank"};
};
template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 5> names{"Magnet", "SpeedUp", "Zoom", "Coin", "Lenght"};
};
template <>
struct EnumNames<RewardCollectionType> {
    static constexpr std::array<std::string_view, 6> names{"FreeColor", "FreeFace",     "Coin",
                                                           "Spin",      "ReviveTicker", "IncreaseSize"};
};
template <>
struct EnumNames<IdleChestRewardType> {
    static constexpr std::array<std::string_view, 3> names{"Coin", "RandomBooster", "CoinAndRandomBooster"};
};
template <>
struct EnumNames<ShowSuperStarState> {
    static constexpr std::array<std::string_view, 6> names{"First", "Second", "Third",
                                                           "Four",  "Five",   "OtherTimes"};
};

// One of the shared enumerations above (has a name table).
template <typename E>
concept GameEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names.size();
};

// The integer that is stored or passed through a hub for `value`.
template <GameEnum E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

// Number of members; also one past the highest value.
template <GameEnum E>
constexpr int32_t EnumCount() {
    return static_cast<int32_t>(EnumNames<E>::names.size());
}

// True when `value` is one of the listed members (a value cast from a bad stored integer is not).
template <GameEnum E>
constexpr bool IsDefined(E value) {
    return ToInt(value) >= 0 && ToInt(value) < EnumCount<E>();
}

// The member's name as written in code ("Kill20Snake"); the empty text for a value outside the list.
template <GameEnum E>
constexpr std::string_view ToString(E value) {
    return IsDefined(value) ? EnumNames<E>::names[static_cast<size_t>(ToInt(value))] : std::string_view{};
}

// The member with this integer value, or nothing when no member has it.
template <GameEnum E>
constexpr std::optional<E> EnumFromInt(int64_t value) {
    if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(value);
}

// The member with exactly this name (case-sensitive), or nothing.
template <GameEnum E>
constexpr std::optional<E> EnumFromString(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
