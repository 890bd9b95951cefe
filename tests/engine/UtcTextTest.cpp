// The wall-clock texts of the log and of the event records.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/UtcText.h"

namespace {

TEST(UtcText, EachStyleHasItsShapeToTheMillisecond) {
    struct Case {
        engine::UtcStyle style;
        const char* shape;
    };
    const Case cases[] = {
        {engine::UtcStyle::Readable, R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"},
        {engine::UtcStyle::Iso8601, R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"},
    };
    for (const Case& c : cases) {
        const std::string text = engine::UtcNowText(c.style);
        EXPECT_TRUE(std::regex_match(text, std::regex(c.shape))) << text;
    }
}

}  // namespace
