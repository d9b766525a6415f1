// Weak references to scene objects and components: they read as none once the target is destroyed.
#pragma once

#include "engine/core/check.h"

#include <memory>
#include <type_traits>

namespace engine {

/// A non-owning handle. The scene owns its objects; a Ref never keeps one alive and never dangles.
/// Scenes live on one thread, so a target that has not expired cannot go while it is read: Get
/// checks the count instead of taking a share of it (no atomic read-modify-write in a frame's reads).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.Weak()), raw_(other.Get()) {}

    /// The target, or nullptr once it has been destroyed.
    [[nodiscard]] T* Get() const { return target_.expired() ? nullptr : raw_; }
    [[nodiscard]] bool IsAlive() const { return !target_.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const {
        T* t = Get();
        SPELLRACE_ASSERT(t, "dereferencing a destroyed or empty Ref");
        return t;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        target_.reset();
        raw_ = nullptr;
    }
    [[nodiscard]] const std::weak_ptr<T>& Weak() const { return target_; }

    /// Identity: two Refs are equal when they name the same target (or both name none).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !target_.owner_before(o.Weak()) && !o.Weak().owner_before(target_);
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::weak_ptr<T> target_;
    T* raw_ = nullptr;  ///< the target's address, read only while target_ has not expired
};

/// Cast a Ref to a derived class; none when the target is of another class.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(std::dynamic_pointer_cast<To>(from.Weak().lock()));
}

}  // namespace engine
