#pragma once
// Splits a label's text into styled runs. Understood tags (case-insensitive names, optional quotes):
//   <b>..</b>  <i>..</i>  <size=N>..</size> (N in reference units)
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name>..</color>  (names: red, green, blue, white, black, yellow,
//   cyan, magenta, orange, grey/gray, purple, brown, lime, silver, maroon, navy, olive, teal, aqua,
//   fuchsia, darkblue, lightblue)
// Tags nest. Anything that is not a well-formed known tag (or a closing tag with nothing open) is
// kept as text, so a stray "<" never eats the rest of the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;  // reference units
};

class RichText {
public:
    // Runs of `text`; with rich off the whole text is one run in the base style. Adjacent runs of the
    // same style are merged.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base, bool rich = true);
    // A colour value as the tag takes it; nullopt when malformed.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
