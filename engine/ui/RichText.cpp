/*
 * Turns label markup into runs of text that share one style. Parse scans for bracketed tags; when
 * one is valid it emits the text before it in the current style, updates the stack of open tags
 * and rebuilds the style from the base. That order matters, because emitting reads the current
 * style. A rejected tag just stays in the pending text, which goes out with the next emit or at
 * the end.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips one pair of matching quotes. The length check keeps a lone quote character from counting
// as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves the text out and compares sizes exactly, which works because sizes are copied from the
// base or a tag, not computed.
bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.bold == b.bold && a.italic == b.italic && a.size == b.size;
}

enum class TagKind { Bold, Italic, Color, Size };
}  // namespace

// A leading # selects hex digits in either case; anything else must match a name in full. Spaces
// are not trimmed, so " red" is refused.
std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int d[8] = {};
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        // Multiplying by 17 doubles the digit: F gives 15 * 17 = 255 and 8 gives 136, the same as
        // 88 in the long form.
        if (hex.size() == 3) return Color(d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1.0f);
        // Joins digit pair i into one channel: 80 gives 8 * 16 + 0 = 128, about 0.5.
        auto byte = [&](int i) { return (d[2 * i] * 16 + d[2 * i + 1]) / 255.0f; };
        return Color(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f);
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    // Names must be lower case here, as they are compared with the lowered value.
    static const Named kNames[] = {
        {"red", 0xFF0000},     {"green", 0x008000},    {"blue", 0x0000FF},      {"white", 0xFFFFFF},
        {"black", 0x000000},   {"yellow", 0xFFFF00},   {"cyan", 0x00FFFF},      {"magenta", 0xFF00FF},
        {"orange", 0xFFA500},  {"grey", 0x808080},     {"gray", 0x808080},      {"purple", 0x800080},
        {"brown", 0xA52A2A},   {"lime", 0x00FF00},     {"silver", 0xC0C0C0},    {"maroon", 0x800000},
        {"navy", 0x000080},    {"olive", 0x808000},    {"teal", 0x008080},      {"aqua", 0x00FFFF},
        {"fuchsia", 0xFF00FF}, {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    };
    const std::string lower = Lower(value);
    for (const Named& n : kNames)
        if (lower == n.name) return Color::Hex(n.rgb);
    return std::nullopt;
}

// The text held in base is ignored; only its style is used. Empty input gives no runs at all, even
// with rich off, so callers can't count on a first run.
std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base, bool rich) {
    std::vector<TextRun> runs;
    TextRun current = base;
    current.text.clear();
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        // Merging matters when tags cancel out: "a<b></b>c" becomes the single run "ac".
        if (!runs.empty() && SameStyle(runs.back(), current)) {
            runs.back().text.append(s);
        } else {
            TextRun r = current;
            r.text.assign(s);
            runs.push_back(std::move(r));
        }
    };
    if (!rich) {
        emit(text);
        return runs;
    }
    // Open tags, outermost first; the style is the base with each applied in order, so closing any
    // of them (even out of order) restores exactly what the others still say.
    struct Open {
        TagKind kind;
        Color color;
        float size = 0.0f;
    };
    std::vector<Open> stack;
    // Later entries overwrite earlier ones, so the innermost tag wins: in
    // "<size=20>a<size=40>b</size>c</size>" b gets 40 and c returns to 20.
    auto restyle = [&] {
        current = base;
        current.text.clear();
        for (const Open& o : stack) {
            switch (o.kind) {
                case TagKind::Bold:
                    current.bold = true;
                    break;
                case TagKind::Italic:
                    current.italic = true;
                    break;
                case TagKind::Color:
                    current.color = o.color;
                    break;
                case TagKind::Size:
                    current.size = o.size;
                    break;
            }
        }
    };

    size_t i = 0;
    // Start of the text not yet emitted. It moves only past an accepted tag, while i may run ahead
    // over plain text and rejected brackets.
    size_t textStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        // With no ">" left, no later tag can be complete either, so the rest is emitted as text
        // after the loop.
        if (close == std::string_view::npos) break;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        bool handled = false;
        // Another "<" inside means this one is stray. In "a < b <i>x</i>" the first body is " b
        // <i"; rejecting it lets the scan reach the real <i>.
        if (body.find('<') == std::string_view::npos && !body.empty()) {
            if (body.front() == '/') {
                const std::string name = Lower(body.substr(1));
                std::optional<TagKind> kind;
                if (name == "b")
                    kind = TagKind::Bold;
                else if (name == "i")
                    kind = TagKind::Italic;
                else if (name == "color")
                    kind = TagKind::Color;
                else if (name == "size")
                    kind = TagKind::Size;
                if (kind) {
                    // Searches from the innermost tag outward and removes the nearest of the same
                    // kind, even beneath others: in "<b><i>x</b>y</i>" x is bold italic and y is
                    // still italic. With no match the tag stays as text.
                    for (size_t k = stack.size(); k-- > 0;) {
                        if (stack[k].kind != *kind) continue;
                        emit(text.substr(textStart, i - textStart));
                        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                        restyle();
                        handled = true;
                        break;
                    }
                }
            } else {
                const size_t eq = body.find('=');
                // Without "=", eq is npos and substr returns the whole body as the name.
                const std::string name = Lower(body.substr(0, eq));
                const bool hasValue = eq != std::string_view::npos;
                const std::string_view value = hasValue ? body.substr(eq + 1) : std::string_view();
                std::optional<Open> tag;
                if (name == "b" && !hasValue) {
                    tag = Open{TagKind::Bold, {}, 0.0f};
                } else if (name == "i" && !hasValue) {
                    tag = Open{TagKind::Italic, {}, 0.0f};
                } else if (name == "color" && hasValue) {
                    if (auto c = ParseColor(value)) tag = Open{TagKind::Color, *c, 0.0f};
                } else if (name == "size" && hasValue) {
                    const std::string_view v = Unquote(value);
                    float size = 0.0f;
                    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
                    // The number must use up the whole value, so "12px" is refused. The range
                    // check also drops zero, negative, infinite and NaN sizes.
                    if (ec == std::errc() && ptr == v.data() + v.size() && size > 0.0f && size < 10000.0f)
                        tag = Open{TagKind::Size, {}, size};
                }
                if (tag) {
                    emit(text.substr(textStart, i - textStart));
                    stack.push_back(*tag);
                    restyle();
                    handled = true;
                }
            }
        }
        if (handled) {
            i = close + 1;
            textStart = i;
        } else {
            // Steps past the "<" alone, not to the ">", so that a tag starting inside the rejected
            // span is still found.
            ++i;
        }
    }
    // Flushes the tail in the current style, so an unclosed tag holds to the end: "<b>hi" gives a
    // bold "hi".
    emit(text.substr(textStart));
    return runs;
}

}  // namespace engine
