#pragma once
#include "engine/ChangeCounter.h"
#include "engine/Renderer.h"
#include "engine/Vector3.h"

namespace engine {

// A shape in the world (a carriage piece, a seat, a passenger's figure) drawn
// with the colours of its materials: the host draws `shape` ("Box", "Seat",
// "Person", ...) at the object's transform, `size` in world units.
class MeshRenderer : public Renderer {
public:
    const std::string& GetShape() const { return _shape; }
    void SetShape(const std::string& shape) { ChangeCounter::Assign(_shape, shape); }
    Vector3 GetSize() const { return _size; }
    void SetSize(Vector3 size) { ChangeCounter::Assign(_size, size); }
    // The colour it shows: the main colour of its first material (white without one).
    Color GetColor() const;

    // Renderer fields and {"shape", "size": [x, y, z]}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    const char* TypeName() const override { return "MeshRenderer"; }

private:
    std::string _shape = "Box";
    Vector3 _size = Vector3::One();
};

}  // namespace engine
