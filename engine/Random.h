#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The program's one source of randomness. Seedable, so that a randomised test
// can print its seed and replay it.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max): the maximum is excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value();
    // A version-4 GUID in lowercase 8-4-4-4-12 form.
    static std::string NewGuid();
};

}  // namespace engine
