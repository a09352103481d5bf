/*
 * Numbers objects atomically from 1, leaving 0 for none, and creates their life tokens.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<const bool>(true)) {}
Object::~Object() = default;

}  // namespace engine
