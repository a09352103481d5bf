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

// A stream of draws of its own, replayed exactly from its seed: what must
// come out the same after a restart (a race's bots, a run's drop-outs) is
// drawn from one of these, seeded from a value stored with the record, and
// leaves the global source untouched. `stream` tells apart several streams
// of one seed (a run's stages, say).
class RandomStream {
public:
    explicit RandomStream(uint64_t seed, uint64_t stream = 0);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An int in [min, max): the maximum is excluded; min when max <= min.
    int Range(int min, int max);
    // A float in [0, 1].
    float Value();

private:
    uint64_t Next();
    uint64_t _state;
};

}  // namespace engine
