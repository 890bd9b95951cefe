// Letter badges A-Z for the collection mode, and the small letters its mini-map shows.

#include "Glyphs.h"
#include "Groups.h"
#include "SpriteWriter.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

Color letterColour(int i) {
    // Walk the hue wheel in steps that keep neighbours apart.
    float h = std::fmod(i * 0.381966f, 1.0f);
    return hsv(h, 0.72f, 0.98f);
}

}  // namespace

void drawLetterSprites(SpriteWriter& out, Text& text) {
    out.setGroup("letters");
    nlohmann::json letters = nlohmann::json::array();
    for (int i = 0; i < 26; ++i) {
        const std::string ch(1, static_cast<char>('A' + i));
        Image badge(128, 128);
        Vec2 c{64, 64};
        roundBadge(badge, c, 56, letterColour(i));
        Image g(128, 128);
        glyph::label(g, text, ch, c + Vec2{0, 1}, 25, palette::kWhite);
        badge.composite(styledGlyph(g, 3.5f, withAlpha(darken(letterColour(i), 0.7f), 0.9f)), 0, 0);
        out.add("letter_" + ch, badge);

        const std::string lower(1, static_cast<char>('a' + i));
        Image mini(48, 48);
        Image m(48, 48);
        glyph::label(m, text, ch, {24, 24}, 15, palette::kWhite);
        mini.composite(outlined(m, 3.0f, withAlpha(darken(letterColour(i), 0.75f), 1.0f)), 0, 0);
        out.add("letter_mini_" + lower, mini);
        letters.push_back({{"letter", ch}, {"sprite", "letter_" + ch}, {"miniMap", "letter_mini_" + lower}});
    }
    // The empty cell of a word not collected yet.
    Image blank(128, 128);
    roundBadge(blank, {64, 64}, 56, rgb(0x4a5070), rgb(0xb8bfd8));
    Image q(128, 128);
    glyph::label(q, text, "?", {64, 65}, 24, withAlpha(palette::kWhite, 0.55f));
    blank.composite(q, 0, 0);
    out.add("letter_blank", blank);
    out.extra()["letters"] = letters;
}

}  // namespace art
