/*
 * Reads and writes recorded badge paths as JSON and converts rotations between Euler angles and
 * quaternions. Parse walks the entries with one JsonReader that holds the first failure found; the
 * loops stop on it, and the whole result is dropped rather than returned in part. ToJson writes
 * the same keys that Parse reads. The conversions share one rotation order, so FromEuler and
 * ToEuler have to be changed together.
 */
#include "game/League/UI/BadgeMovementData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"

namespace quorlin {
namespace {
constexpr double kRadians = std::numbers::pi / 180.0;

struct Quaternion {
    double x, y, z, w;
    // Hamilton product: a * b is the rotation b followed by a, so the order of the factors
    // matters.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
};

// A unit quaternion holds the sine and cosine of half the angle, hence the division by 2.
Quaternion Axis(int axis, double degrees) {
    const double h = degrees * kRadians / 2;
    const double s = std::sin(h);
    return {axis == 0 ? s : 0, axis == 1 ? s : 0, axis == 2 ? s : 0, std::cos(h)};
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 degrees stays -90 there
// and becomes 270 by the addition.
float Degrees(double radians) {
    double d = std::fmod(radians / kRadians, 360.0);
    if (d < 0) d += 360.0;
    // fmod of a value just below 0 rounds to 360.
    return d >= 360.0 ? 0.0f : static_cast<float>(d);
}

// Serves both sample types: "w" is required just where T has such a member. On failure `out` may
// already hold earlier samples, which does no harm because Parse then discards the entry.
template <class T>
bool ReadSamples(engine::JsonReader& read, const nlohmann::json& entry, const char* key, std::vector<T>& out) {
    const nlohmann::json* list = read.Array(entry, key, true);
    if (!list) return false;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) return read.Fail(std::string(key) + " holds a sample that is no object");
        T sample;
        read.Required(item, "x", sample.x);
        read.Required(item, "y", sample.y);
        read.Required(item, "z", sample.z);
        if constexpr (requires { sample.w; }) read.Required(item, "w", sample.w);
        if (!read.Ok()) return false;
        out.push_back(sample);
    }
    return true;
}
}  // namespace

PositionW PositionW::FromEuler(engine::Vector3 degrees) {
    // z is applied first, then x, then y.
    const Quaternion q = Axis(1, degrees.y) * Axis(0, degrees.x) * Axis(2, degrees.z);
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

engine::Vector3 PositionW::ToEuler() const {
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    // A quaternion of length zero has no direction to normalise and would divide by zero; it
    // counts as no rotation.
    if (n <= 0) return {0, 0, 0};
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // The rotation matrix of y * x * z: m12 = -sin(x), m02 / m22 and m10 / m11 give y and z.
    const double m12 = 2 * (qy * qz - qw * qx);
    const double m02 = 2 * (qx * qz + qw * qy);
    const double m22 = 1 - 2 * (qx * qx + qy * qy);
    const double m10 = 2 * (qx * qy + qw * qz);
    const double m11 = 1 - 2 * (qx * qx + qz * qz);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    const double ax = std::asin(std::clamp(-m12, -1.0, 1.0));
    return {Degrees(ax), Degrees(std::atan2(m02, m22)), Degrees(std::atan2(m10, m11))};
}

std::optional<BadgeMovementDataList> BadgeMovementDataList::Parse(const std::string& text, std::string* error) {
    std::string why;
    // The format itself nests five levels, from the outer object down to a sample, and so fits the
    // depth limit of 8.
    const auto doc = engine::JsonReader::Parse(text, why, {.MaxBytes = 8u << 20, .MaxDepth = 8});
    engine::JsonReader read;
    BadgeMovementDataList out;
    if (!doc) {
        read.Fail(why);
    } else if (!doc->is_object()) {
        read.Fail("the text is no object");
    } else if (const nlohmann::json* list = read.Array(*doc, "badgeMovementData", true)) {
        for (size_t i = 0; i < list->size() && read.Ok(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            BadgeMovementData badge;
            if (!entry.is_object()) {
                read.Fail("entry " + std::to_string(i) + " is no object");
            } else if (ReadSamples(read, entry, "position", badge.position) &&
                       ReadSamples(read, entry, "rotation", badge.rotation)) {
                // A position and a rotation with the same index belong to one step, so lists of
                // different length cannot be paired.
                if (badge.position.size() != badge.rotation.size())
                    read.Fail("entry " + std::to_string(i) + " has " + std::to_string(badge.position.size()) +
                              " positions and " + std::to_string(badge.rotation.size()) + " rotations");
                else
                    out.badgeMovementData.push_back(std::move(badge));
            }
        }
    }
    if (!read.Ok()) {
        if (error) *error = "BadgeMovementData: " + read.Error();
        return std::nullopt;
    }
    return out;
}

std::string BadgeMovementDataList::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const BadgeMovementData& badge : badgeMovementData) {
        nlohmann::json positions = nlohmann::json::array();
        for (const Position& p : badge.position) positions.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
        nlohmann::json rotations = nlohmann::json::array();
        for (const PositionW& r : badge.rotation) rotations.push_back({{"x", r.x}, {"y", r.y}, {"z", r.z}, {"w", r.w}});
        list.push_back({{"position", std::move(positions)}, {"rotation", std::move(rotations)}});
    }
    return nlohmann::json{{"badgeMovementData", std::move(list)}}.dump();
}

}  // namespace quorlin
