// Mock screens for the contact sheet: the sprites placed together the way the game shows them, to
// judge the set as a whole. Nothing here is written as a game asset.

#include <random>

#include "Groups.h"
#include "SpriteWriter.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

// A canvas that sprites are pasted onto by name. Each lookup goes through the writer, so a sprite
// must have been added there earlier, with images kept, before a scene can show it. A name that
// isn't found is skipped without a message, so a gap in a mock screen points to a missing or
// renamed sprite. Later calls cover earlier ones, which makes call order the layer order.
class Stage {
public:
    Stage(SpriteWriter& out, int w, int h) : m_out(out), m_img(w, h) {}
    Image& image() { return m_img; }

    // Draws a sprite with its pivot at pos, scaled, tinted and faded.
    void put(const std::string& name, Vec2 pos, float scale, Color tint = {1, 1, 1, 1}, float alpha = 1.0f) {
        SpriteWriter::Found f = m_out.find(name);
        if (!f.image) return;
        // Rounded to the nearest pixel, with a floor of one so that a small scale still asks
        // resized for a real size.
        int w = std::max(1, static_cast<int>(f.image->width() * scale + 0.5f));
        int h = std::max(1, static_cast<int>(f.image->height() * scale + 0.5f));
        Image s = f.image->resized(w, h);
        s.multiply(tint);
        int x = static_cast<int>(std::lround(pos.x - f.pivotX * w));
        // pivotY counts up from the bottom edge while y grows downward, hence the flip. A sprite
        // 100 px high with pivotY 0.25 placed at y 300 has its top at 300 - 0.75 * 100 = 225.
        int y = static_cast<int>(std::lround(pos.y - (1.0f - f.pivotY) * h));
        m_img.composite(s, x, y, alpha * tint.a);
    }

    void tile(const std::string& name, float scale) {
        SpriteWriter::Found f = m_out.find(name);
        if (!f.image) return;
        // The loops below step by this scaled size, so scale must leave at least one pixel each
        // way or they would not advance. The last column and row may overhang the canvas.
        Image t = f.image->resized(static_cast<int>(f.image->width() * scale),
                                   static_cast<int>(f.image->height() * scale));
        for (int y = 0; y < m_img.height(); y += t.height())
            for (int x = 0; x < m_img.width(); x += t.width()) m_img.composite(t, x, y);
    }

    // 9-slice stretch of a bordered sprite to w x h at top-left (x, y).
    void panel(const std::string& name, int x, int y, int w, int h, int border, float alpha = 1.0f) {
        SpriteWriter::Found f = m_out.find(name);
        if (!f.image) return;
        const Image& s = *f.image;
        int sw = s.width(), sh = s.height(), b = border;
        // Cut lines in the source, then the matching lines in the target. Corners are border px in
        // both, so they keep their size while the edges and middle stretch. The source must be
        // larger than twice the border each way to have a middle.
        int xs[4] = {0, b, sw - b, sw}, ys[4] = {0, b, sh - b, sh};
        int xd[4] = {x, x + b, x + w - b, x + w}, yd[4] = {y, y + b, y + h - b, y + h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Image part = s.cropped(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
                int dw = xd[i + 1] - xd[i], dh = yd[j + 1] - yd[j];
                // A target smaller than two borders has no middle. The coin counter is 54 high
                // with a border of 28, so its middle row is 42 - 44 = -2 high and is left out, and
                // the corners overlap by 2 px.
                if (dw <= 0 || dh <= 0) continue;
                m_img.composite(part.resized(dw, dh), xd[i], yd[j], alpha);
            }
    }

    void text(Text& t, const std::string& s, Vec2 pos, int size, Color c, bool centred = false) {
        Image mask = t.render(s, size);
        if (mask.empty()) return;
        Image outline = t.render(s, size, 2);
        outline.multiply(rgb(0x1b1433));
        mask.multiply(c);
        Vec2 at = centred ? pos - Vec2{mask.width() * 0.5f, mask.height() * 0.5f} : pos;
        // The outline image is larger than the plain one, so it moves back by half the difference
        // to stay centred behind the letters. It goes down first so the fill covers its inside.
        m_img.composite(outline, static_cast<int>(at.x) - (outline.width() - mask.width()) / 2,
                        static_cast<int>(at.y) - (outline.height() - mask.height()) / 2);
        m_img.composite(mask, static_cast<int>(at.x), static_cast<int>(at.y));
    }

private:
    SpriteWriter& m_out;
    Image m_img;
};

// A snake heading up its path; pieces are drawn tail first so nearer ones overlap.
void snake(Stage& st, const std::vector<Vec2>& path, const std::vector<std::pair<std::string, Color>>& bones,
           const std::string& headFace, const std::string& eyes, const std::string& mouth, bool glowing,
           float k) {
    // Stops at 1 because path[0] belongs to the head. Both path and bones must hold at least one
    // element.
    for (int i = static_cast<int>(path.size()) - 1; i >= 1; --i) {
        // The bone pattern repeats along the body. With two bones, piece 1 takes bones[1], piece 2
        // takes bones[0], and so on.
        const auto& [sprite, colour] = bones[i % bones.size()];
        if (glowing) st.put("body_glow", path[i], k * 1.0f, colour, 0.5f);
        st.put(sprite, path[i], k, colour);
    }
    Vec2 h = path[0];
    // With no face sprite the head is stacked from layers at one point, back to front, tinted with
    // the first bone's colour. A named face is drawn alone and untinted, and eyes and mouth are
    // then ignored.
    if (headFace.empty()) {
        st.put("head_glow", h, k, bones[0].second, glowing ? 0.6f : 0.25f);
        st.put("head_generic", h, k, bones[0].second);
        st.put(eyes, h, k);
        st.put(mouth, h, k);
    } else {
        st.put(headFace, h, k);
    }
}

// Lists points from the head backwards against dir, swaying along the normal n. dir must have unit
// length for spacing to be in pixels.
std::vector<Vec2> wavyPath(Vec2 head, Vec2 dir, int pieces, float spacing, float wobble, float phase) {
    std::vector<Vec2> v;
    Vec2 n{-dir.y, dir.x};
    for (int i = 0; i < pieces; ++i) {
        float t = i * spacing;
        // The sway fades in over the first 120 px, so point 0 lies exactly on head and the neck
        // stays nearly straight. At spacing 18, piece 3 has t = 54 and gets 0.45 of the wobble;
        // from piece 7 on (t = 126) it gets all of it. One full wave takes 2 * pi / 0.02, about
        // 314 px.
        v.push_back(head - dir * t + n * (std::sin(t * 0.02f + phase) * wobble * std::min(1.0f, t / 120.0f)));
    }
    return v;
}

}  // namespace

// Builds a play screen and a menu screen, each on its own Stage, and hands them to preview. Call
// it after the sprites have been added, since the scenes look them up by name.
void drawScenePreviews(SpriteWriter& out, Text& text) {
    out.setGroup("mock screens");
    {
        Stage st(out, 1280, 720);
        st.tile("theme_hex", 1.0f);
        // A fixed seed keeps the scatter the same from run to run, so two sheets can be compared.
        // Adding a draw from rng shifts everything drawn after it, the minimap dots included.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> ux(20, 1260), uy(20, 700);
        const char* foods[] = {"food_orbs_red",   "food_orbs_cyan",   "food_orbs_yellow",
                               "food_orbs_green", "food_orbs_purple", "food_orbs_pink"};
        // Three sizes, 0.22, 0.26 and 0.30. As 3 divides 6, a colour keeps one size: red and green
        // are the smallest, yellow and pink the largest.
        for (int i = 0; i < 90; ++i) st.put(foods[i % 6], {ux(rng), uy(rng)}, 0.22f + (i % 3) * 0.04f);
        st.put("item_Magnet", {980, 220}, 0.42f);
        st.put("item_SpeedUp", {330, 520}, 0.42f);
        st.put("coin_field", {700, 160}, 0.34f);
        st.put("coin_field", {740, 175}, 0.34f);
        st.put("chest_closed", {1080, 560}, 0.4f);

        const float k = 0.42f;
        snake(st, wavyPath({560, 330}, normalize(Vec2{0.3f, -1}), 38, 18, 40, 0.0f),
              {{"body_striped", rgb(0x39d0ff)}, {"body_plain", rgb(0x3b7bff)}}, "", "eyes_cute",
              "mouth_smile", true, k);
        snake(st, wavyPath({900, 420}, normalize(Vec2{-0.5f, -1}), 28, 18, 30, 1.5f),
              {{"body_dotted", rgb(0xffa03a)}, {"body_plain", rgb(0xffd04a)}}, "head_cat_icon", "", "", false,
              k);
        snake(st, wavyPath({250, 250}, normalize(Vec2{0.8f, -0.5f}), 22, 18, 25, 3.0f),
              {{"body_ringed", rgb(0xff5fa2)}, {"body_ringed", rgb(0xb04dff)}}, "", "eyes_angry",
              "mouth_fangs", false, k);
        // Same point as the first snake's head, and drawn after the snakes so the bubble lies over
        // it.
        st.put("shield_bubble", {560, 330}, 0.42f, {1, 1, 1, 1}, 0.8f);
        st.put("arrow", {600, 240}, 0.35f, rgb(0x9ff0ff), 0.85f);

        // HUD.
        st.put("joystick_base", {150, 570}, 0.8f);
        st.put("joystick_knob", {180, 550}, 0.8f);
        st.put("button_sprint", {1150, 590}, 0.8f);
        for (int i = 0; i < 3; ++i) {
            const char* icons[] = {"booster_Magnet", "booster_SpeedUp", "booster_Zoom"};
            // Runs right to left: x is 1000, 905, then 810.
            Vec2 at{1000.0f - i * 95.0f, 640};
            st.put(icons[i], at, 0.62f);
            st.put("icon_video_badge", at + Vec2{26, 26}, 0.45f);
        }
        st.panel("panel_inset", 20, 16, 210, 54, 28);
        st.put("icon_coin", {52, 43}, 0.62f);
        st.text(text, "1,250", {82, 29}, 26, rgb(0xffe27a));
        st.put("booster_Multipliper", {270, 43}, 0.42f);
        st.put("booster_Rada", {325, 43}, 0.42f);
        st.put("button_pause", {1230, 50}, 0.65f);
        st.panel("panel_inset", 1030, 90, 230, 230, 28, 0.9f);
        // Reuses the field's random ranges, scaled down to 190 px. x 20 to 1260 lands at about
        // 1053 to 1237, inside the panel's 1030 to 1260.
        for (int i = 0; i < 14; ++i)
            st.put("minimap_dot", {1050 + ux(rng) / 1280 * 190, 110 + uy(rng) / 720 * 190}, 0.55f,
                   hsv(i * 0.13f, 0.7f, 1.0f));
        // The middle of the 230 px panel, 1030 + 115 and 90 + 115, in the first snake's main
        // colour.
        st.put("minimap_dot", {1145, 205}, 0.8f, rgb(0x39d0ff));
        st.panel("panel", 20, 90, 250, 200, 44, 0.92f);
        const char* names[] = {"You", "Cleo", "Rex", "Nova", "Milo"};
        for (int i = 0; i < 5; ++i) {
            // Highlight and crown come before the row's text so that the text stays on top.
            if (i == 0) st.panel("row_highlight", 32, 104, 226, 34, 16);
            if (i == 0) st.put("icon_crown", {52, 121}, 0.32f);
            st.text(text, std::to_string(i + 1) + ".  " + names[i], {68, 110.0f + i * 35}, 17,
                    i == 0 ? rgb(0xffffff) : rgb(0xc8d0ff));
            st.text(text, std::to_string(12450 - i * 2130), {196, 110.0f + i * 35}, 17, rgb(0xffe27a));
        }
        out.preview("mock_play", st.image());
    }
    {
        Stage st(out, 1280, 720);
        st.tile("theme_space", 1.0f);
        st.put("logo", {640, 150}, 0.7f);
        st.panel("panel", 390, 300, 500, 300, 44);
        st.put("head_unicorn_icon", {520, 420}, 0.6f);
        st.put("head_devil_icon", {640, 410}, 0.6f);
        st.put("head_angel_icon", {760, 420}, 0.6f);
        st.panel("button_green", 520, 500, 240, 84, 40);
        // Centred on the button's middle x, 520 + 240 / 2 = 640, and 4 px above its middle y of
        // 542.
        st.text(text, "PLAY", {640, 538}, 34, rgb(0xffffff), true);
        st.put("button_round_blue", {300, 640}, 0.7f);
        st.put("icon_settings", {300, 636}, 0.6f);
        st.put("spin_wheel", {1100, 560}, 0.42f);
        st.put("spin_pointer", {1100, 466}, 0.42f);
        st.put("icon_gift", {160, 420}, 0.8f);
        st.put("badge_notify", {200, 380}, 0.8f);
        st.put("icon_piggy", {160, 560}, 0.55f);
        st.panel("panel_inset", 980, 16, 280, 56, 28);
        st.put("icon_coin", {1010, 44}, 0.65f);
        st.text(text, "18,400", {1042, 29}, 26, rgb(0xffe27a));
        st.put("button_close", {1240, 44}, 0.0f);
        out.preview("mock_menu", st.image());
    }
}

}  // namespace art
