#pragma once
#include "engine/ChangeCounter.h"
#include "engine/Renderer.h"
#include "engine/Vector2.h"

namespace engine {

// A flat picture in the world, by sprite name, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    const std::string& GetSprite() const { return _sprite; }
    void SetSprite(const std::string& sprite) { ChangeCounter::Assign(_sprite, sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { ChangeCounter::Assign(_color, color); }
    Vector2 GetSize() const { return _size; }
    void SetSize(Vector2 size) { ChangeCounter::Assign(_size, size); }
    bool GetFlipX() const { return _flipX; }
    void SetFlipX(bool flip) { ChangeCounter::Assign(_flipX, flip); }
    bool GetFlipY() const { return _flipY; }
    void SetFlipY(bool flip) { ChangeCounter::Assign(_flipY, flip); }

    // Renderer fields and {"sprite", "color", "size": [w, h], "flipX", "flipY"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    const char* TypeName() const override { return "SpriteRenderer"; }

private:
    std::string _sprite;
    Color _color = Color::White();
    Vector2 _size = Vector2::One();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
