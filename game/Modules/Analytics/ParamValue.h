#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/Modules/Utils/TimeSpan.h"

namespace quorlin {

// An enum value boxed together with its name, so that it reads as the name.
struct EnumValue {
    int64_t Value = 0;
    std::string Name;
    bool operator==(const EnumValue&) const = default;
};

// One boxed value of an event's parameter dictionary. It keeps the exact type
// the caller put in (destinations type their parameters from it) and gives
// the system's text form: bools as "True"/"False", enums by name, time spans
// as "[-][d.]hh:mm:ss[.fffffff]", floating-point numbers in the invariant
// culture (shortest text that reads back the same value), structured values
// as compact JSON. A default-built
// value is null: a parameter whose value is missing.
class ParamValue {
public:
    enum class Kind { Null, Int, Long, Float, Double, Bool, String, TimeSpan, Enum, Json };

    ParamValue() = default;
    ParamValue(bool v) : _v(v) {}
    // Integers of 32 bits or fewer are ints; wider ones (and unsigned 32-bit) are longs.
    template <std::integral T>
    requires(!std::same_as<T, bool>) ParamValue(T v) {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
            _v = static_cast<int>(v);
        else
            _v = static_cast<int64_t>(v);
    }
    ParamValue(float v) : _v(v) {}
    ParamValue(double v) : _v(v) {}
    ParamValue(std::string v) : _v(std::move(v)) {}
    ParamValue(std::string_view v) : _v(std::string(v)) {}
    ParamValue(const char* v) : _v(std::string(v ? v : "")) {}
    ParamValue(TimeSpan v) : _v(v) {}
    ParamValue(EnumValue v) : _v(std::move(v)) {}
    // A structured value that a destination writes as a nested JSON value.
    static ParamValue Json(nlohmann::ordered_json value) {
        ParamValue p;
        p._v = std::move(value);
        return p;
    }
    template <class E>
    requires std::is_enum_v<E>
    static ParamValue Enum(E value, std::string_view name) {
        return ParamValue(EnumValue{static_cast<int64_t>(value), std::string(name)});
    }

    Kind GetKind() const { return static_cast<Kind>(_v.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_v);
    }
    // The value when it holds exactly T, else null.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_v);
    }
    // Ints, longs and enums as a 64-bit integer; false for any other kind.
    bool TryGetInteger(int64_t& out) const;
    // Any number (and enums) as a double; false for any other kind.
    bool TryGetNumber(double& out) const;

    // The system's text form; null gives an empty text.
    std::string ToString() const;
    // The value in its own JSON type, as the JSON serializer writes it:
    // numbers and bools as such, enums by number, time spans and texts as
    // texts, structured values as they are, null as null.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const ParamValue&) const = default;

private:
    std::variant<std::monostate, int, int64_t, float, double, bool, std::string, TimeSpan, EnumValue,
                 nlohmann::ordered_json>
        _v;
};

// Invariant-culture texts of floating-point numbers, shared by every
// destination that turns numbers into text.
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);

}  // namespace quorlin
