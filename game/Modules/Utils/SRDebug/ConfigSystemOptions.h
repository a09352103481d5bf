#pragma once

namespace quorlin {

// The debug console's "Config System" options: each logs what the
// configuration, the remote configuration or the A/B tests hold now.
//   DebugConfigValues         every configuration key and its answer
//   DebugRemoteDetails        the "remote_details" text every event carries
//   DebugRemoteConfigDetails  fetch times, status, locker and each document's source
//   DebugAbTests              each A/B test held and its stored random number
class ConfigSystemOptions {
public:
    static void AddToConsole();
};

}  // namespace quorlin
