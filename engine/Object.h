#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Base of every engine object (game objects, components, assets that can be
// destroyed). It carries an instance id and a life token: code that must not
// touch an object after its destruction (a tween, a callback, a routine) keeps
// a Tracked<T> and checks it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _instanceId; }
    std::weak_ptr<const bool> LifeToken() const { return _life; }

protected:
    // Ends the object's life for its Tracked<> holders before its memory is
    // freed (an object destroyed while code up the stack may still use it).
    void EndLife() { _life.reset(); }

private:
    uint64_t _instanceId;
    std::shared_ptr<const bool> _life;
};

// A non-owning pointer that knows whether its object still lives.
template <class T>
class Tracked {
public:
    Tracked() = default;
    Tracked(T* object) : _ptr(object), _life(object ? object->LifeToken() : std::weak_ptr<const bool>()) {}
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    const void* Key() const { return _ptr; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const bool> _life;
};

}  // namespace engine
