#pragma once
// The wall clock now, in UTC to the millisecond: "2026-12-25 14:03:07.123" for people (the log),
// "2026-12-25T14:03:07.123Z" for machines (event records).
#include <string>

namespace engine {

enum class UtcStyle { Readable, Iso8601 };

std::string UtcNowText(UtcStyle style);

}  // namespace engine
