/*
 * Turns fields of a JSON object into typed values, and typed values back into JSON. A reader
 * returns the fallback silently when the key is missing; a value that is there but cannot be used
 * is logged and replaced by the fallback. The vector readers and ParseColor share Numbers, and
 * enumerations are read as strings before their name is looked up. No state is kept between calls,
 * so their order does not matter.
 */
#include "engine/TemplateFields.h"

#include <cstdio>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace engine {
namespace {
// A null context reads as "template". A bad fontSize in a Text logs: Text: field "fontSize" is not
// a whole number; using the default.
void Bad(const char* context, const char* key, const char* expected) {
    Log::Error(std::string(context ? context : "template") + ": field \"" + key + "\" is not " + expected +
               "; using the default");
}

bool Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
    // out must have room for maxCount floats. Slots past the end of a shorter array keep what the
    // caller put there, which is how a missing z or alpha gets its value.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!JsonReader::Convert(v[i], out[i])) return false;
    }
    return true;
}
}  // namespace

float TemplateFields::Float(const nlohmann::json& data, const char* key, float fallback, const char* context) {
    // The const operator[] of the JSON library requires the key to exist, so this test must come
    // before data[key].
    if (!data.is_object() || !data.contains(key)) return fallback;
    float value = fallback;
    if (!JsonReader::Convert(data[key], value)) {
        Bad(context, key, "a number");
        return fallback;
    }
    return value;
}

int TemplateFields::Int(const nlohmann::json& data, const char* key, int fallback, const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    int value = fallback;
    if (!JsonReader::Convert(data[key], value)) {
        Bad(context, key, "a whole number");
        return fallback;
    }
    return value;
}

bool TemplateFields::Bool(const nlohmann::json& data, const char* key, bool fallback, const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    const auto& v = data[key];
    // No conversion is tried: 0, 1, "true" and null are reported and give the fallback.
    if (!v.is_boolean()) {
        Bad(context, key, "true or false");
        return fallback;
    }
    return v.get<bool>();
}

std::string TemplateFields::String(const nlohmann::json& data, const char* key, const std::string& fallback,
                                   const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    const auto& v = data[key];
    if (!v.is_string()) {
        Bad(context, key, "a text");
        return fallback;
    }
    return v.get<std::string>();
}

Vector2 TemplateFields::Vec2(const nlohmann::json& data, const char* key, Vector2 fallback, const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    float n[2];
    if (!Numbers(data[key], 2, 2, n)) {
        Bad(context, key, "[x, y]");
        return fallback;
    }
    return {n[0], n[1]};
}

Vector3 TemplateFields::Vec3(const nlohmann::json& data, const char* key, Vector3 fallback, const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    // Two numbers are enough: [4, 5] reads as (4, 5, 0), with z taken from this initializer and
    // not from the fallback.
    float n[3] = {0, 0, 0};
    if (!Numbers(data[key], 2, 3, n)) {
        Bad(context, key, "[x, y, z]");
        return fallback;
    }
    return {n[0], n[1], n[2]};
}

bool TemplateFields::ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float channels[4] = {0, 0, 0, 255};
        // Each pass reads two hex digits, s[1 + i] and s[2 + i], into channel i / 2. "#FF8000"
        // gives 255, 128 and 0, so out becomes about (1, 0.5, 0), with alpha 1 from the initial
        // 255.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            unsigned value = 0;
            for (size_t k = 1 + i; k < 3 + i; ++k) {
                const char c = s[k];
                unsigned d;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (c >= 'a' && c <= 'f')
                    d = 10 + c - 'a';
                else if (c >= 'A' && c <= 'F')
                    d = 10 + c - 'A';
                else
                    return false;
                value = value * 16 + d;
            }
            channels[i / 2] = static_cast<float>(value);
        }
        out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
        return true;
    }
    float n[4] = {1, 1, 1, 1};
    // Array values are taken as they are, without clamping to 0..1; three numbers leave alpha at
    // 1.
    if (!Numbers(v, 3, 4, n)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

Color TemplateFields::Colour(const nlohmann::json& data, const char* key, Color fallback, const char* context) {
    if (!data.is_object() || !data.contains(key)) return fallback;
    Color c;
    if (!ParseColor(data[key], c)) {
        Bad(context, key, "a colour");
        return fallback;
    }
    return c;
}

int TemplateFields::EnumIndex(const nlohmann::json& data, const char* key, int fallback, const char* const* names,
                              size_t count, const char* context) {
    // String needs the fallback as a name. A fallback outside the table must not index names, so
    // it becomes the empty name instead.
    const std::string fallbackName =
        (fallback >= 0 && static_cast<size_t>(fallback) < count) ? names[fallback] : std::string();
    const std::string name = String(data, key, fallbackName, context);
    // The match is exact, including case, and the first equal name wins.
    for (size_t i = 0; i < count; ++i)
        if (name == names[i]) return static_cast<int>(i);
    Log::Error(std::string(context ? context : "template") + ": unknown " + key + " \"" + name + "\"");
    return fallback;
}

nlohmann::json TemplateFields::Write(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json TemplateFields::Write(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json TemplateFields::Write(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace engine
