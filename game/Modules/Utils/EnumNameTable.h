#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorlin {

// Names of an enumeration numbered 0..N-1, in value order: the text forms of
// its values and the exact, case-sensitive reverse look-up.
template <class Enum, size_t N>
class EnumNameTable {
public:
    constexpr explicit EnumNameTable(std::array<std::string_view, N> names) : _names(names) {}

    constexpr std::string_view Name(Enum value) const {
        const auto index = static_cast<long long>(value);
        if (index < 0 || index >= static_cast<long long>(N)) return {};
        return _names[static_cast<size_t>(index)];
    }
    constexpr std::optional<Enum> Parse(std::string_view name) const {
        for (size_t i = 0; i < N; ++i)
            if (_names[i] == name) return static_cast<Enum>(i);
        return std::nullopt;
    }

private:
    std::array<std::string_view, N> _names;
};

}  // namespace quorlin
