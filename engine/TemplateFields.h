#pragma once
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// Reading and writing the fields of template entries. A reader returns the
// default when the key is missing; a value of the wrong shape is logged (with
// the component's type name as context) and the default is kept.
// Vectors are arrays [x, y(, z)]; colours are [r, g, b(, a)] in 0..1 or
// "#RRGGBB" / "#RRGGBBAA".
class TemplateFields {
public:
    static float Float(const nlohmann::json& data, const char* key, float fallback, const char* context);
    static int Int(const nlohmann::json& data, const char* key, int fallback, const char* context);
    static bool Bool(const nlohmann::json& data, const char* key, bool fallback, const char* context);
    static std::string String(const nlohmann::json& data, const char* key, const std::string& fallback,
                              const char* context);
    static Vector2 Vec2(const nlohmann::json& data, const char* key, Vector2 fallback, const char* context);
    static Vector3 Vec3(const nlohmann::json& data, const char* key, Vector3 fallback, const char* context);
    static Color Colour(const nlohmann::json& data, const char* key, Color fallback, const char* context);

    // An enumeration written by name: names[i] names the value i.
    template <class E, size_t N>
    static E Enum(const nlohmann::json& data, const char* key, E fallback, const std::array<const char*, N>& names,
                  const char* context) {
        return static_cast<E>(EnumIndex(data, key, static_cast<int>(fallback), names.data(), N, context));
    }
    template <class E, size_t N>
    static const char* EnumName(E value, const std::array<const char*, N>& names) {
        const auto i = static_cast<size_t>(value);
        return i < N ? names[i] : "";
    }
    static int EnumIndex(const nlohmann::json& data, const char* key, int fallback, const char* const* names,
                         size_t count, const char* context);

    static nlohmann::json Write(Vector2 v);
    static nlohmann::json Write(Vector3 v);
    static nlohmann::json Write(Color c);
    // Parses a colour value as above; false when it is not one.
    static bool ParseColor(const nlohmann::json& value, Color& out);
};

}  // namespace engine
