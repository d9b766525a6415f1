// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and components.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The tag of an object that was given none.
inline constexpr const char* kUntaggedTag = "Untagged";

class BoxCollider;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] Ref<GameObject> SelfRef() { return Ref<GameObject>(shared_from_this()); }

    // Tag ------------------------------------------------------------------------------------------
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Activation -----------------------------------------------------------------------------------
    [[nodiscard]] bool activeSelf() const { return active_; }
    /// Active itself and every ancestor active.
    [[nodiscard]] bool activeInHierarchy() const;
    /// Deactivating disables this object's components and those of its active children, at once.
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

    // Hierarchy ------------------------------------------------------------------------------------
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    /// Makes this the last child of `parent` (none: a root). With worldPositionStays the world
    /// placement is kept; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    [[nodiscard]] bool IsDescendantOf(const GameObject* ancestor) const;

    // Transform ------------------------------------------------------------------------------------
    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return localEulerAngles_; }  ///< degrees
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    /// Each setter that changes a value marks this object's world matrix, and its descendants',
    /// as out of date.
    void SetLocalPosition(Vec3 position) { SetTransformField(localPosition_, position); }
    void SetLocalEulerAngles(Vec3 degrees) { SetTransformField(localEulerAngles_, degrees); }
    void SetLocalScale(Vec3 scale) { SetTransformField(localScale_, scale); }

    [[nodiscard]] Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localEulerAngles_, localScale_); }
    /// Local to world, made again only after this object or an ancestor moved or changed parent.
    [[nodiscard]] const Mat4& WorldMatrix() const { return worldStale_ ? MakeWorldMatrix() : world_; }
    /// Brings the world matrix up to date and says which one it is: the number changes each time
    /// the matrix is made again, and is never reused by another matrix of any object.
    [[nodiscard]] uint64_t WorldStamp() const {
        (void)WorldMatrix();
        return worldStamp_;
    }
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    /// World-space Euler angles, assuming parents are unrotated or rotate about one axis.
    [[nodiscard]] Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);

    // Components -----------------------------------------------------------------------------------
    /// Creates a component; on a live, active object its creation step and enabling run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// The T this object must carry, as a sibling its caller was built with. Checked in every build:
    /// without one the program stops, naming this object, the class and the caller's place (from the
    /// compilers' builtins: the web build's library has no std::source_location).
    template <class T>
    [[nodiscard]] T& Require(const char* file = __builtin_FILE(), int line = __builtin_LINE()) const {
        T* t = GetComponent<T>();
        if (!t) MissingComponent(ClassName<T>(), file, line);
        return *t;
    }
    template <class T>
    [[nodiscard]] Ref<T> GetComponentRef() const {
        for (const auto& c : components_)
            if (ComponentCast<T>(c.get())) return Ref<T>(std::static_pointer_cast<T>(c));
        return {};
    }
    /// This object or the nearest ancestor that has a T.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Depth-first: this object, then its children in order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const GameObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    /// The name of class T as the compiler spells it (e.g. "game::Box"), for Require's report.
    template <class T>
    [[nodiscard]] static std::string_view ClassName() {
        const std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = game::Box; ...]" or "... [T = game::Box]"
        const size_t from = f.find("T = ") + 4;
        return f.substr(from, f.find_first_of(";]", from) - from);
    }
    [[noreturn]] void MissingComponent(std::string_view className, const char* file, int line) const;

    friend class Scene;
    friend class Component;
    friend class FramePass;
    friend class BoxCollider;

    void Attach(std::shared_ptr<Component> c);
    void RefreshHierarchy();

    /// Marks the world matrix of this object and of every descendant out of date, and tells their
    /// colliders. A matrix out of date has every descendant's out of date too, so the walk stops at
    /// one already marked.
    void WorldMoved() {
        if (!worldStale_) MarkMoved();
    }
    void MarkMoved();
    /// Inline, so a caller's new value goes to the field in registers, not through the stack.
    void SetTransformField(Vec3& field, Vec3 value) {
        if (Unchanged(value, field)) return;
        field = value;
        WorldMoved();
    }
    const Mat4& MakeWorldMatrix() const;

    Vec3 localPosition_;
    Vec3 localEulerAngles_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable uint64_t worldStamp_ = 0;  ///< new each time world_ is made again
    mutable bool worldStale_ = true;
    /// The world matrix turns nothing: this object and its ancestors are unturned, so the matrix is
    /// a scale on the diagonal and a translation.
    mutable bool worldUnturned_ = false;
    std::vector<BoxCollider*> colliders_;  ///< the enabled ones on this object, whose kept bounds follow it

    Scene* scene_;
    uint64_t serial_ = 0;  ///< its place in the order its scene made objects
    std::string tag_ = kUntaggedTag;
    bool active_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;  ///< destroyed; its scene lets go of it at the end of the destroy pass
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
