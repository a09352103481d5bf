/*
 * Turns a boxed parameter value into text, JSON or a plain number according to the type the
 * variant holds. ToString and ToJson each visit the variant with one lambda per alternative, so a
 * new alternative needs a lambda in both. They differ on enums: the text form gives the name, the
 * JSON form the number.
 */
#include "game/Modules/Analytics/ParamValue.h"

#include <charconv>
#include <cmath>

namespace quorlin {
namespace {
// A template, so that a float is not widened first: 0.1f gives "0.1", while the same value as a
// double would give "0.10000000149011612".
template <class F>
std::string Shortest(F value) {
    // Handled before to_chars, which would spell these values "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // The invariant culture writes exponents as "E+20" / "E-05".
    if (auto e = text.find('e'); e != std::string::npos) {
        // For 1e20, to_chars gives "1e+20", which becomes "1E+20"; a sign is inserted only if the
        // exponent has none.
        text[e] = 'E';
        if (e + 1 < text.size() && text[e + 1] != '-' && text[e + 1] != '+') text.insert(e + 1, "+");
    }
    return text;
}

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;
}  // namespace

std::string FormatInvariant(double value) { return Shortest(value); }
std::string FormatInvariant(float value) { return Shortest(value); }

bool ParamValue::TryGetInteger(int64_t& out) const {
    // The comma expression assigns and then yields true; when no kind matches, out keeps the
    // caller's value.
    if (auto v = std::get_if<int>(&_v)) return out = *v, true;
    if (auto v = std::get_if<int64_t>(&_v)) return out = *v, true;
    if (auto v = std::get_if<EnumValue>(&_v)) return out = v->Value, true;
    return false;
}

bool ParamValue::TryGetNumber(double& out) const {
    int64_t i = 0;
    // Integers beyond 2^53 in size may be rounded here, as a double cannot hold them all.
    if (TryGetInteger(i)) return out = static_cast<double>(i), true;
    if (auto v = std::get_if<float>(&_v)) return out = *v, true;
    if (auto v = std::get_if<double>(&_v)) return out = *v, true;
    return false;
}

std::string ParamValue::ToString() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](int v) { return std::to_string(v); },
                          [](int64_t v) { return std::to_string(v); },
                          [](float v) { return Shortest(v); },
                          [](double v) { return Shortest(v); },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [](const std::string& v) { return v; },
                          [](TimeSpan v) { return v.ToString(); },
                          [](const EnumValue& v) { return v.Name; },
                          [](const nlohmann::ordered_json& v) { return v.dump(); },
                      },
                      _v);
}

nlohmann::ordered_json ParamValue::ToJson() const {
    using Json = nlohmann::ordered_json;
    // The JSON library stores a float as a double, so 0.1f is written with the longer digits here,
    // unlike in ToString.
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](int v) { return Json(v); },
                          [](int64_t v) { return Json(v); },
                          [](float v) { return Json(v); },
                          [](double v) { return Json(v); },
                          [](bool v) { return Json(v); },
                          [](const std::string& v) { return Json(v); },
                          [](TimeSpan v) { return Json(v.ToString()); },
                          [](const EnumValue& v) { return Json(v.Value); },
                          [](const Json& v) { return v; },
                      },
                      _v);
}

}  // namespace quorlin
