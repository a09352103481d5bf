#pragma once
#include <string>
#include <vector>

#include "engine/ChangeCounter.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

// Position, rotation and scale of an object, and its place in the tree.
// Rotations are Euler angles in degrees, applied z first, then x, then y
// (the z angle turns a sprite in the plane; y is the heading of an object
// seen from above). World values compose the parents' transforms.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Tree.
    Transform* GetParent() const { return _parent; }
    // Moves the object under `parent` (null: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values are. A parent inside this object's own
    // subtree is refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const;  // null (logged) when out of range
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* GetRoot() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for the object itself
    // The descendant at a path of child names ("Panel/Title"), inactive
    // objects included; null when any step is missing.
    Transform* Find(const std::string& path) const;

    // Local values (relative to the parent).
    virtual Vector3 GetLocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 position) { ChangeCounter::Assign(_localPosition, position); }
    Vector3 GetLocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { ChangeCounter::Assign(_localScale, scale); }

    // World values.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Vector3 GetEulerAngles() const;  // each angle in [0, 360)
    void SetEulerAngles(Vector3 degrees);
    Vector3 GetLossyScale() const;

    // Directions of the object's own axes in the world.
    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;         // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;  // rotation only
    Vector3 TransformVector(Vector3 local) const;            // rotation and scale

    void Translate(Vector3 worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void Rotate(Vector3 localDegrees);  // adds to the local Euler angles

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

    // The full world matrix as 3 rows of (3x3 linear part | translation).
    struct Matrix {
        float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        Vector3 t;
        Vector3 Apply(Vector3 p) const;
        Vector3 ApplyLinear(Vector3 v) const;
        Matrix operator*(const Matrix& o) const;
        Matrix Inverse() const;
    };
    Matrix LocalToWorld() const;
    Matrix WorldToLocal() const { return LocalToWorld().Inverse(); }

protected:
    // The matrix of this transform alone (relative to its parent).
    Matrix LocalMatrix() const;

private:
    friend class GameObject;
    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
