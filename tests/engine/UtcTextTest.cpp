// The wall-clock texts of the log and of the event records.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/UtcText.h"

namespace {

// `shape`: '9' stands for any digit, every other character for itself.
bool HasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

TEST(UtcText, EachStyleHasItsShapeToTheMillisecond) {
    struct Case {
        engine::UtcStyle style;
        const char* shape;
    };
    const Case cases[] = {
        {engine::UtcStyle::Readable, "9999-99-99 99:99:99.999"},
        {engine::UtcStyle::Iso8601, "9999-99-99T99:99:99.999Z"},
    };
    for (const Case& c : cases) {
        const std::string text = engine::UtcNowText(c.style);
        EXPECT_TRUE(HasShape(text, c.shape)) << text;
    }
}

}  // namespace
