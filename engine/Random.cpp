/*
 * Draws numbers from two separate kinds of generator. The Random calls share one engine kept in
 * StaticState, so a draw, NewGuid's two included, shifts what later calls get. A RandomStream
 * advances only its own 64-bit state, so draws elsewhere cannot disturb its replay.
 */
#include "engine/Random.h"

#include <random>

#include "engine/Statics.h"

namespace engine {
namespace {
// The order of the fields matters: gen is initialised from seed, so seed must be declared first.
struct State {
    uint64_t seed = std::random_device{}();
    std::mt19937_64 gen{seed};
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void Random::Seed(uint64_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}
uint64_t Random::CurrentSeed() { return S().seed; }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Draw in [0, 1] inclusive so both ends can come out.
    const double t = static_cast<double>(S().gen()) / static_cast<double>(std::mt19937_64::max());
    return static_cast<float>(min + (max - min) * t);
}

int Random::Range(int min, int max) {
    // An empty range returns before any draw, leaving the sequence where it was.
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(S().gen);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::string Random::NewGuid() {
    uint64_t hi = S().gen();
    uint64_t lo = S().gen();
    // Clears bits 12-15 and sets them to 4, which becomes the first digit of the third group.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    auto put = [&](uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(hex[(v >> (i * 4)) & 0xF]);
    };
    put(hi >> 32, 8);
    out.push_back('-');
    put((hi >> 16) & 0xFFFF, 4);
    out.push_back('-');
    put(hi & 0xFFFF, 4);
    out.push_back('-');
    put(lo >> 48, 4);
    out.push_back('-');
    put(lo & 0xFFFFFFFFFFFFull, 12);
    return out;
}

// The + 1 keeps stream 0 from multiplying to zero, which would leave the seed unmixed.
RandomStream::RandomStream(uint64_t seed, uint64_t stream) : _state(seed ^ (stream + 1) * 0x9E3779B97F4A7C15ull) {}

// SplitMix64: the same numbers on every platform and standard library, which
// a distribution of the standard library does not promise.
uint64_t RandomStream::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float RandomStream::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The top 53 bits fit a double exactly, so the largest draw divides to exactly 1.
    const double t = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * t);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps a wide range from overflowing int; -5 to 5 gives span 10, so
    // results run -5 to 4.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomStream::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
