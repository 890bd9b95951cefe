/*
 * Holds the parts of the list and pair codec that do not depend on the element type: cutting
 * stored text into pieces, parsing a piece strictly into 64 bits, and logging bad text.
 * ParseElement in the header picks ParseSigned or ParseUnsigned by the element type, then narrows
 * the 64-bit result itself. Pieces are views into the caller's text, so that text must outlive
 * them.
 */
#include "profile/PrefsExtension.h"

#include "engine/core/Log.h"

namespace {
// White space that the ordinary integer parse skips around the digits.
bool IsParseSpace(char c) {
    // The range from '\t' to '\r' also takes in newline, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsParseSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsParseSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <typename Int>
bool ParseWhole(std::string_view text, Int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first non-digit and still reports success, so "12x" is refused only
    // because ptr falls short of end.
    return error == std::errc() && ptr == end;
}
}  // namespace

std::vector<std::string_view> PrefsExtension::Split(std::string_view text, char special) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(special, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // After a trailing separator start equals the text's length, which find and substr both
        // accept, so "3," ends with an empty piece.
        start = at + 1;
    }
}

bool PrefsExtension::ParseSigned(std::string_view piece, int64_t& out) {
    piece = TrimSpace(piece);
    // from_chars takes '-' but not '+'; "+-5" must still fail.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') return false;
    }
    return ParseWhole(piece, out);
}

bool PrefsExtension::ParseUnsigned(std::string_view piece, uint64_t& out) {
    piece = TrimSpace(piece);
    // No check for "+-5" is needed here, since from_chars takes no '-' for an unsigned type.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    return ParseWhole(piece, out);
}

void PrefsExtension::LogBadList(const std::string& key, std::string_view text, std::string_view piece) {
    engine::Log::Warning("PrefsExtension: stored list \"" + key + "\" = \"" + std::string(text) +
                         "\" has a piece that is not an integer (\"" + std::string(piece) +
                         "\"); reading it as the empty list");
}

void PrefsExtension::LogBadPair(const std::string& key, std::string_view text, bool defaultIsBad) {
    engine::Log::Warning("PrefsExtension: stored pair \"" + key + "\" = \"" + std::string(text) +
                         "\" is not two integers; reading " +
                         (defaultIsBad ? std::string("(0, 0), the default is not a pair either")
                                       : std::string("the default pair")));
}
