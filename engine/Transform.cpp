/*
 * Keeps the tree of transforms and converts local position, Euler angles and scale to world values
 * and back. World matrices are not stored: LocalToWorld multiplies the local matrices up the
 * parent chain on each call, so its cost grows with depth. World setters map the wanted value
 * through the parent and store a local one. A transform hangs in its parent's child list or in the
 * list of roots; SetParent moves it between them, keeps the world pose if asked, and then handles
 * activation and notifies the components.
 */
#include "engine/Transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

using M3 = float[3][3];

// Rotation of Euler angles applied z, then x, then y: R = Ry * Rx * Rz.
void RotationFromEuler(Vector3 e, M3 r) {
    // Matrices act on column vectors. With e = (0, 90, 0), r[0][2] is 1 and r[2][2] is 0, so the
    // direction (0, 0, 1) turns to (1, 0, 0).
    const float cx = std::cos(e.x * kDeg), sx = std::sin(e.x * kDeg);
    const float cy = std::cos(e.y * kDeg), sy = std::sin(e.y * kDeg);
    const float cz = std::cos(e.z * kDeg), sz = std::sin(e.z * kDeg);
    r[0][0] = cy * cz + sy * sx * sz;
    r[0][1] = -cy * sz + sy * sx * cz;
    r[0][2] = sy * cx;
    r[1][0] = cx * sz;
    r[1][1] = cx * cz;
    r[1][2] = -sx;
    r[2][0] = -sy * cz + cy * sx * sz;
    r[2][1] = sy * sz + cy * sx * cz;
    r[2][2] = cy * cx;
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 becomes 5.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise just under a full turn reads as 0, as a person expects.
    if (d > 359.9999f) d = 0;
    return d;
}

Vector3 EulerFromRotation(const M3 r) {
    // r[1][2] holds -sin x. The clamp keeps a rounding error just past 1 from making asin return
    // NaN.
    const float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    // cos x is a factor of all four elements used here. Beyond about 89.7 degrees it is so near 0
    // that atan2 would work on rounding noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r[0][2], r[2][2]);
        z = std::atan2(r[1][0], r[1][1]);
    } else {
        // Looking straight along y: the z angle folds into the heading.
        y = std::atan2(-r[2][0], r[0][0]);
        // With x at 90 only y - z can be recovered: (90, 30, 10) comes back as (90, 20, 0), which
        // is the same rotation.
        z = 0;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

// The rotation part of a matrix: its columns with the scale taken out.
void RotationOf(const Transform::Matrix& m, M3 r) {
    // A column of almost zero length has no direction left, so the matching identity column takes
    // its place instead of a division by zero.
    for (int c = 0; c < 3; ++c) {
        const float len = std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
        for (int row = 0; row < 3; ++row) r[row][c] = len > 1e-12f ? m.m[row][c] / len : (row == c ? 1.0f : 0.0f);
    }
}

Vector3 ColumnLengths(const Transform::Matrix& m) {
    // A length carries no sign, so a scale of -2 reads as 2.
    Vector3 s;
    float* out[3] = {&s.x, &s.y, &s.z};
    for (int c = 0; c < 3; ++c)
        *out[c] = std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
    return s;
}

std::string Fmt(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
}  // namespace

// ---------------------------------------------------------------------------
// Matrix

Vector3 Transform::Matrix::Apply(Vector3 p) const { return ApplyLinear(p) + t; }

Vector3 Transform::Matrix::ApplyLinear(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The product applies o first, then this matrix. Scale 2 with t = (1, 0, 0), times a plain shift
// by (3, 0, 0), gives t = (7, 0, 0).
Transform::Matrix Transform::Matrix::operator*(const Matrix& o) const {
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Apply(o.t);
    return r;
}

Transform::Matrix Transform::Matrix::Inverse() const {
    const auto& a = m;
    const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Matrix r;
    // A uniform scale of 1e-7 has a determinant of 1e-21 and already counts as flat.
    if (std::abs(det) < 1e-20f) {
        // A zero scale flattens the space; undo only the translation.
        r.t = -t;
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Solving q = M p + t for p gives M^-1 q - M^-1 t, so the linear part must be complete before
    // this line.
    r.t = -r.ApplyLinear(t);
    return r;
}

// ---------------------------------------------------------------------------
// Tree

Transform::Transform() = default;
Transform::~Transform() = default;

Transform* Transform::GetChild(size_t index) const {
    if (index >= _children.size()) {
        Log::Error(fmt::format("Transform::GetChild: index {} out of range on \"{}\" ({} children)", index, GetName(),
                               _children.size()));
        return nullptr;
    }
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    // Roots are counted among those of the same scene, in the order of AllRootObjects.
    if (!_parent) {
        const auto roots = GameObject::AllRootObjects();
        int i = 0;
        for (GameObject* r : roots) {
            if (r->GetScene() != GetGameObject()->GetScene()) continue;
            if (r == GetGameObject()) return i;
            ++i;
        }
        return 0;
    }
    const auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;  // roots keep their creation order
    auto& sib = _parent->_children;
    const auto before = std::find(sib.begin(), sib.end(), this) - sib.begin();
    std::erase(sib, this);
    // The index counts places after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // SetAsLastSibling passes the count from before the removal, so 3 is clamped to 2 here.
    const int clamped = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + clamped, this);
    // The order of siblings is the drawing order inside a canvas.
    if (clamped != before) ChangeCounter::VisibleChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : 0)); }

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse an object as its own parent. A null ancestor gives false.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    size_t start = 0;
    while (true) {
        // Each pass takes one part of the path and goes down one level. The first match wins and
        // is not reconsidered: if two children are called A and only the second holds B, "A/B"
        // gives null.
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty()) return nullptr;  // "A//B" and a trailing "/" name nothing
        const Transform* next = nullptr;
        for (Transform* c : at->_children) {
            if (c->GetName() == name && !c->GetGameObject()->IsBeingDestroyed()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) return const_cast<Transform*>(at);
        start = slash + 1;
    }
}

// Leaves the object in neither a child list nor the root list, so SetParent adds it to one right
// after.
void Transform::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else {
        GameObject::RemoveRoot(GetGameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    GameObject* go = GetGameObject();
    // A loop in the tree would keep walks up the parent chain, such as GetRoot, from ending.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: \"" + parent->GetName() + "\" is inside \"" + GetName() +
                   "\"; the parent was not changed");
        return;
    }
    if (parent && parent->GetGameObject()->_dismantling) {
        Log::Error("Transform::SetParent: the new parent of \"" + GetName() + "\" is being destroyed");
        return;
    }
    const bool wasActive = go->ActiveInHierarchy();
    // The world pose must be read before the move, as it is computed through the old parent chain.
    const Vector3 worldPos = GetPosition();
    M3 worldRot;
    RotationOf(LocalToWorld(), worldRot);
    const Vector3 worldScale = GetLossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        go->SetSceneRecursive(parent->GetGameObject()->_scene);
    } else {
        GameObject::AddRoot(go);
    }
    // Where an object hangs decides whether it is active and how it is drawn.
    ChangeCounter::HierarchyChanged();

    // Without this block the local values stay as they are, and the object shifts with its new
    // parent.
    if (worldPositionStays) {
        M3 local;
        if (parent) {
            M3 pr;
            RotationOf(parent->LocalToWorld(), pr);
            // local = pr^T * world (pr is orthonormal).
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    local[i][j] = pr[0][i] * worldRot[0][j] + pr[1][i] * worldRot[1][j] + pr[2][i] * worldRot[2][j];
            const Vector3 ps = parent->GetLossyScale();
            // World scale 2 under a parent scale of 4 gives 0.5; under a parent scale of 0 the
            // world value is kept.
            auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
            SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            std::copy(&worldRot[0][0], &worldRot[0][0] + 9, &local[0][0]);
            SetLocalScale(worldScale);
        }
        SetLocalEulerAngles(EulerFromRotation(local));
        SetPosition(worldPos);
    }

    // Compared after the pose is set, so that anything run by Activate finds the new parent and
    // final values. A move that leaves the state unchanged calls neither.
    const bool nowActive = go->ActiveInHierarchy();
    if (!wasActive && nowActive) go->Activate();
    if (wasActive && !nowActive) go->Deactivate();

    std::function<void(GameObject*)> notify = [&](GameObject* g) {
        // A callback may destroy the object or change its components, so alive and the count are
        // checked again on each round.
        Tracked<GameObject> alive(g);
        for (size_t i = 0; alive && i < g->ComponentCount(); ++i) g->GetComponentAt(i)->OnTransformParentChanged();
        if (!alive) return;
        const std::vector<Transform*> kids = g->GetTransform()->_children;
        for (Transform* k : kids) notify(k->GetGameObject());
    };
    notify(go);
}

// ---------------------------------------------------------------------------
// Values

Transform::Matrix Transform::LocalMatrix() const {
    Matrix m;
    RotationFromEuler(_localEuler, m.m);
    const Vector3 s = _localScale;
    // Scaling the columns puts the scale before the rotation: a point is scaled, then rotated,
    // then shifted by t.
    for (int r = 0; r < 3; ++r) {
        m.m[r][0] *= s.x;
        m.m[r][1] *= s.y;
        m.m[r][2] *= s.z;
    }
    m.t = GetLocalPosition();
    return m;
}

Transform::Matrix Transform::LocalToWorld() const {
    Matrix m = LocalMatrix();
    // Each ancestor goes on the left, so it acts after everything below it.
    for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
    return m;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) { ChangeCounter::Assign(_localEuler, degrees); }

Vector3 Transform::GetPosition() const {
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return _parent ? _parent->LocalToWorld().Apply(GetLocalPosition()) : GetLocalPosition();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->WorldToLocal().Apply(position) : position);
}

Vector3 Transform::GetEulerAngles() const {
    M3 r;
    RotationOf(LocalToWorld(), r);
    // The angles are recovered from the matrix and can differ from those set: -90 about y on a
    // root comes back as 270.
    return EulerFromRotation(r);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    if (!_parent) {
        SetLocalEulerAngles(degrees);
        return;
    }
    M3 world, pr, local;
    RotationFromEuler(degrees, world);
    RotationOf(_parent->LocalToWorld(), pr);
    // The transpose of the parent's rotation undoes it: a wanted heading of 100 under a parent
    // turned to 90 is stored as 10.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            local[i][j] = pr[0][i] * world[0][j] + pr[1][i] * world[1][j] + pr[2][i] * world[2][j];
    SetLocalEulerAngles(EulerFromRotation(local));
}

Vector3 Transform::GetLossyScale() const { return ColumnLengths(LocalToWorld()); }

Vector3 Transform::Right() const { return TransformDirection(Vector3::Right()); }
Vector3 Transform::Up() const { return TransformDirection(Vector3::Up()); }
Vector3 Transform::Forward() const { return TransformDirection(Vector3::Forward()); }

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }

Vector3 Transform::TransformDirection(Vector3 local) const {
    M3 r;
    // Scale is taken out here, while TransformVector keeps it and TransformPoint also adds the
    // position. For an unrotated root at (5, 0, 0) with scale 2, (1, 0, 0) gives an x of 1, 2 and
    // 7 in that order.
    RotationOf(LocalToWorld(), r);
    Matrix m;
    std::copy(&r[0][0], &r[0][0] + 9, &m.m[0][0]);
    return m.ApplyLinear(local);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    M3 r;
    RotationOf(LocalToWorld(), r);
    // The transpose undoes a rotation.
    return {r[0][0] * world.x + r[1][0] * world.y + r[2][0] * world.z,
            r[0][1] * world.x + r[1][1] * world.y + r[2][1] * world.z,
            r[0][2] * world.x + r[1][2] * world.y + r[2][2] * world.z};
}

Vector3 Transform::TransformVector(Vector3 local) const { return LocalToWorld().ApplyLinear(local); }

// The angles are added one by one, not combined as rotations, and are not wrapped: 350 plus 20 is
// stored as 370.
void Transform::Rotate(Vector3 localDegrees) { SetLocalEulerAngles(_localEuler + localDegrees); }

// ---------------------------------------------------------------------------
// Template fields

void Transform::Deserialize(const nlohmann::json& data) {
    _localPosition = TemplateFields::Vec3(data, "position", _localPosition, "Transform");
    _localEuler = TemplateFields::Vec3(data, "rotation", _localEuler, "Transform");
    _localScale = TemplateFields::Vec3(data, "scale", _localScale, "Transform");
}

void Transform::Serialize(nlohmann::json& out) const {
    out["position"] = TemplateFields::Write(_localPosition);
    out["rotation"] = TemplateFields::Write(_localEuler);
    out["scale"] = TemplateFields::Write(_localScale);
}

std::string Transform::Describe() const {
    // The position is in world space, but rotation and scale are local and appear only when they
    // differ from 0 and 1.
    std::string s = "pos " + Fmt(GetPosition());
    if (_localEuler != Vector3{}) s += " rot " + Fmt(_localEuler);
    if (_localScale != Vector3::One()) s += " scale " + Fmt(_localScale);
    return s;
}

}  // namespace engine
