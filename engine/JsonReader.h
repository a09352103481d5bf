#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Caps of a text from outside, checked before the parser sees it: refusing a
// deeply nested text costs the parser many times the text's own size, and a
// text far larger than any real document is refused unread.
struct JsonLimits {
    size_t MaxBytes = 1u << 20;
    int MaxDepth = 32;
};

// The one way JSON from outside the program (downloads, backend answers,
// settings files, stored records) is read. Nothing here throws: a text that is
// not JSON, a member of another type, a number outside the field's range and
// a fraction where a whole number is meant are refusals with a reason.
//
// Conversions: bool only from true or false; std::string only from a string;
// an integer type only from a whole number written as one and within its
// range (5.0 and 1e3 are refused, and so is 4294967297 for an int); float and
// double from any number within their range.
//
// The member readers keep the first refusal, so a record is read field by
// field and checked once at the end:
//     JsonReader read;
//     read.Required(doc, "level", entry.level);
//     read.Optional(doc, "moveCount", entry.moveCount);
//     if (!read.Ok()) return Refuse(read.Error());
// Fields are std::string, bool, an integer type, float, double, std::optional
// of one (set when the member is there), std::vector of one or a std::map
// from std::string to one.
class JsonReader {
public:
    // The whole text as JSON; none with the parser's own message (where it
    // stopped) or the cap that the text breaks.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error,
                                               const JsonLimits& limits = {});

    template <class T>
    static bool Convert(const nlohmann::json& value, T& out);
    // What Convert<T> takes, for messages: "an int", "a text", ...
    template <class T>
    static std::string Expectation();

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    // A refusal of the caller's own rule (a range, a cross-field check);
    // answers false so that it can end a read.
    bool Fail(const std::string& why);

    // A missing or null member keeps `field` as it is.
    template <class T>
    bool Optional(const nlohmann::json& object, std::string_view key, T& field) {
        return Member(object, key, field, false);
    }
    // A missing or null member is refused.
    template <class T>
    bool Required(const nlohmann::json& object, std::string_view key, T& field) {
        return Member(object, key, field, true);
    }
    // The member as an object or an array to read on; null when it is absent
    // (a refusal when required) or of another kind (a refusal).
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key, bool required);
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, bool required);

private:
    template <class T>
    struct Traits {
        static bool Read(const nlohmann::json& v, T& out, std::string& why) {
            if (Convert(v, out)) return true;
            why = "must be " + Expectation<T>();
            return false;
        }
    };
    template <class T>
    struct Traits<std::optional<T>> {
        static bool Read(const nlohmann::json& v, std::optional<T>& out, std::string& why) {
            T value{};
            if (!Traits<T>::Read(v, value, why)) return false;
            out = std::move(value);
            return true;
        }
    };
    template <class T>
    struct Traits<std::vector<T>> {
        static bool Read(const nlohmann::json& v, std::vector<T>& out, std::string& why) {
            if (!v.is_array()) {
                why = "must be a list of " + Plural(Expectation<T>());
                return false;
            }
            std::vector<T> items;
            items.reserve(v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                T item{};
                if (!Convert(v[i], item)) {
                    why = "[" + std::to_string(i) + "] must be " + Expectation<T>() + ", not " + Shown(v[i]);
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        }
    };
    template <class T>
    struct Traits<std::map<std::string, T>> {
        static bool Read(const nlohmann::json& v, std::map<std::string, T>& out, std::string& why) {
            if (!v.is_object()) {
                why = "must be an object of " + Plural(Expectation<T>());
                return false;
            }
            std::map<std::string, T> items;
            for (const auto& [name, item] : v.items()) {
                T value{};
                if (!Convert(item, value)) {
                    why = "[\"" + name + "\"] must be " + Expectation<T>() + ", not " + Shown(item);
                    return false;
                }
                items.emplace(name, std::move(value));
            }
            out = std::move(items);
            return true;
        }
    };

    enum class Found { Value, Absent, Refused };

    template <class T>
    bool Member(const nlohmann::json& object, std::string_view key, T& field, bool required) {
        const nlohmann::json* v = nullptr;
        switch (Find(object, key, required, v)) {
            case Found::Absent: return true;
            case Found::Refused: return false;
            case Found::Value: break;
        }
        std::string why;
        if (Traits<T>::Read(*v, field, why)) return true;
        // A wrong value is shown; a wrong entry of a list or map is named.
        if (why.front() == '[') return Fail("\"" + std::string(key) + "\"" + why);
        return Fail("\"" + std::string(key) + "\" " + why + ", not " + Shown(*v));
    }
    // The member; Absent for a missing or null one that is not required.
    Found Find(const nlohmann::json& object, std::string_view key, bool required, const nlohmann::json*& out);

    static std::string Plural(const std::string& expectation);
    // A short form of a refused value for the log.
    static std::string Shown(const nlohmann::json& value);

    std::string _error;
};

template <class T>
bool JsonReader::Convert(const nlohmann::json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // Compared in the type they were read as: a huge unsigned number read
        // as a signed one would come out negative and pass.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_integer()) {
            const auto v = value.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            } else {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        // Converting a double beyond the target's range is undefined.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        static_assert(!sizeof(T), "JsonReader reads bool, std::string, integer and floating-point fields");
    }
}

template <class T>
std::string JsonReader::Expectation() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a text";
    } else if constexpr (std::is_same_v<T, int>) {
        return "an int";
    } else if constexpr (std::is_integral_v<T>) {
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else {
        return "a number";
    }
}

}  // namespace engine
