#pragma once
// Lists and pairs of integers kept as one text in the persistent key-value store.
//
// Text form: decimal elements joined by the separator, nothing before the first or after the last
// ("3,12,7"); a pair is "a,b". An empty list is never written as an empty text: the caller's default
// text is written instead, and on reading, a text equal to the default means the empty list. So a
// one-element list that prints as the default ("1" with default "1") reads back empty: that is the
// format profiles on devices already use, so it stays.
//
// Every call takes the store to use as its last argument (tests pass a temporary one); by default it is
// the process store. Nothing here flushes the store: the caller does.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

// Element types the codec can store: integers, written as plain decimal digits.
template <typename T>
concept PrefsElement = std::integral<T> && !std::same_as<T, bool>;

class PrefsExtension {
public:
    // Writes the list joined by `special` under `key`; an absent (null) or empty list writes
    // `defaultValues` instead.
    template <PrefsElement T>
    static void SetListExtension(const std::vector<T>* iList, const std::string& key, char special,
                                 const std::string& defaultValues,
                                 engine::KeyValueStore& store = engine::KeyValueStore::Main());
    template <PrefsElement T>
    static void SetListExtension(const std::vector<T>& iList, const std::string& key, char special,
                                 const std::string& defaultValues,
                                 engine::KeyValueStore& store = engine::KeyValueStore::Main()) {
        SetListExtension(&iList, key, special, defaultValues, store);
    }

    // A new list read from `key`. A missing key, or a stored text equal to `defaultValues` (exact
    // comparison), gives the empty list; so does a text with a piece that is not an integer of T
    // (logged), since only this codec writes these keys.
    template <PrefsElement T>
    static std::vector<T> GetListExtension(const std::string& key, char special,
                                           const std::string& defaultValues,
                                           engine::KeyValueStore& store = engine::KeyValueStore::Main());

    // Writes "first<special>second" under `key`. Integer items are always present, so `defaultValues`
    // is never the text written; it is kept so writer and reader name the same default.
    template <PrefsElement T1, PrefsElement T2>
    static void SetTupleExtension(const std::pair<T1, T2>& values, const std::string& key, char special,
                                  const std::string& defaultValues,
                                  engine::KeyValueStore& store = engine::KeyValueStore::Main());

    // The pair read from `key`; a missing key gives the pair `defaultValues` spells, so a pair default
    // must contain the separator ("1,1"). Pieces after the second are ignored. A text without two integer
    // pieces reads as the default's pair (logged); a malformed default reads as (0, 0) (logged).
    template <PrefsElement T1, PrefsElement T2>
    static std::pair<T1, T2> GetTupleExtension(const std::string& key, char special,
                                               const std::string& defaultValues,
                                               engine::KeyValueStore& store = engine::KeyValueStore::Main());

    // The text of one element: decimal digits with a leading '-' when negative, no grouping.
    template <PrefsElement T>
    static std::string ElementText(T value) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    // The ordinary decimal parse of one piece: surrounding white space and one leading sign allowed;
    // false for anything else, for an empty piece and for a value outside T's range.
    template <PrefsElement T>
    static bool ParseElement(std::string_view piece, T& out);

    // Splits at every separator, keeping empty pieces ("" gives one empty piece).
    static std::vector<std::string_view> Split(std::string_view text, char special);

private:
    static bool ParseSigned(std::string_view piece, int64_t& out);
    static bool ParseUnsigned(std::string_view piece, uint64_t& out);
    static void LogBadList(const std::string& key, std::string_view text, std::string_view piece);
    static void LogBadPair(const std::string& key, std::string_view text, bool defaultIsBad);
};

template <PrefsElement T>
bool PrefsExtension::ParseElement(std::string_view piece, T& out) {
    if constexpr (std::is_signed_v<T>) {
        int64_t value = 0;
        if (!ParseSigned(piece, value)) return false;
        if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            value > static_cast<int64_t>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(value);
    } else {
        uint64_t value = 0;
        if (!ParseUnsigned(piece, value)) return false;
        if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(value);
    }
    return true;
}

template <PrefsElement T>
void PrefsExtension::SetListExtension(const std::vector<T>* iList, const std::string& key, char special,
                                      const std::string& defaultValues, engine::KeyValueStore& store) {
    if (iList == nullptr || iList->empty()) {
        store.SetString(key, defaultValues);
        return;
    }
    std::string text;
    for (const T& element : *iList) {
        text += ElementText(element);
        text += special;
    }
    text.pop_back();
    store.SetString(key, text);
}

template <PrefsElement T>
std::vector<T> PrefsExtension::GetListExtension(const std::string& key, char special,
                                                const std::string& defaultValues,
                                                engine::KeyValueStore& store) {
    const std::string text = store.GetString(key, defaultValues);
    std::vector<T> list;
    if (text == defaultValues) return list;
    for (std::string_view piece : Split(text, special)) {
        T element{};
        if (!ParseElement(piece, element)) {
            LogBadList(key, text, piece);
            return {};
        }
        list.push_back(element);
    }
    return list;
}

template <PrefsElement T1, PrefsElement T2>
void PrefsExtension::SetTupleExtension(const std::pair<T1, T2>& values, const std::string& key, char special,
                                       [[maybe_unused]] const std::string& defaultValues,
                                       engine::KeyValueStore& store) {
    std::string text = ElementText(values.first);
    text += special;
    text += ElementText(values.second);
    store.SetString(key, text);
}

template <PrefsElement T1, PrefsElement T2>
std::pair<T1, T2> PrefsExtension::GetTupleExtension(const std::string& key, char special,
                                                    const std::string& defaultValues,
                                                    engine::KeyValueStore& store) {
    auto parse = [special](std::string_view text, std::pair<T1, T2>& out) {
        const std::vector<std::string_view> pieces = Split(text, special);
        return pieces.size() >= 2 && ParseElement(pieces[0], out.first) &&
               ParseElement(pieces[1], out.second);
    };
    const std::string text = store.GetString(key, defaultValues);
    std::pair<T1, T2> pair{};
    if (parse(text, pair)) return pair;
    pair = {};
    const bool defaultIsBad = !parse(defaultValues, pair);
    LogBadPair(key, text, defaultIsBad);
    if (defaultIsBad) pair = {};
    return pair;
}
