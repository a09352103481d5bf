#pragma once
#include <memory>
#include <string>

#include "engine/ResourceLocator.h"

namespace engine {

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

// What one asynchronous operation of the content facility has come to. It is
// written on the main thread only.
struct AsyncOperationState {
    bool Valid = true;  // false once released
    bool Done = false;
    AsyncOperationStatus Status = AsyncOperationStatus::None;
    std::string Exception;                     // why it failed; empty otherwise
    std::string Text;                          // the result of a text asset load
    std::shared_ptr<ResourceLocator> Locator;  // the result of a catalogue load
};

// The caller's view of one operation. Copies share the operation; after
// Addressables::Release every copy is invalid and reads as not done.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperationState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state && _state->Valid; }
    bool IsDone() const { return IsValid() && _state->Done; }
    AsyncOperationStatus Status() const { return IsValid() ? _state->Status : AsyncOperationStatus::None; }
    // Empty when there is no failure to tell.
    std::string OperationException() const { return IsValid() ? _state->Exception : std::string(); }
    // The loaded text; empty unless a text asset load succeeded.
    std::string Text() const { return IsDone() ? _state->Text : std::string(); }
    std::shared_ptr<ResourceLocator> Locator() const { return IsDone() ? _state->Locator : nullptr; }

    const std::shared_ptr<AsyncOperationState>& State() const { return _state; }

private:
    std::shared_ptr<AsyncOperationState> _state;
};

}  // namespace engine
