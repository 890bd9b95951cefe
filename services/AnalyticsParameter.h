/*
 * Gives event parameters one value type, with a constructor for each kind of argument that settles
 * which alternative is stored.
 */
#pragma once
// One parameter of an analytics event: a name with a text, integer or floating-point value.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    // A null text is stored as an empty string, since building a std::string from null is
    // undefined.
    AnalyticsParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
    AnalyticsParameter(std::string parameterName, int64_t number)
        : name(std::move(parameterName)), value(number) {}
    // Without this overload a plain int would be ambiguous between int64_t and double.
    AnalyticsParameter(std::string parameterName, int number)
        : name(std::move(parameterName)), value(static_cast<int64_t>(number)) {}
    AnalyticsParameter(std::string parameterName, double number)
        : name(std::move(parameterName)), value(number) {}

    // The stored type counts too: integer 1 and floating-point 1.0 differ.
    bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;
