#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {

// A material as the renderer stand-in knows it: a named set of colours and
// numbers that shaders would read. The main colour is the property "_Color".
// Shared materials are assets (Material::Find); a renderer that changes a
// property of its own material works on a copy (Renderer::GetMaterial).
class Material : public Object {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());
    // A copy with the same name and properties (a renderer's own instance).
    std::shared_ptr<Material> Clone() const;

    const std::string& GetName() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }

    // Property ids stand for names, as shader property ids do; an id from
    // PropertyToID and its name are interchangeable.
    static int PropertyToID(const std::string& name);
    static const std::string& IDToProperty(int id);

    void SetColor(const std::string& property, Color color);
    void SetColor(int propertyId, Color color) { SetColor(IDToProperty(propertyId), color); }
    Color GetColor(const std::string& property) const;  // white when unset
    Color GetColor(int propertyId) const { return GetColor(IDToProperty(propertyId)); }
    void SetFloat(const std::string& property, float value);
    void SetFloat(int propertyId, float value) { SetFloat(IDToProperty(propertyId), value); }
    float GetFloat(const std::string& property) const;  // 0 when unset
    float GetFloat(int propertyId) const { return GetFloat(IDToProperty(propertyId)); }
    bool HasProperty(const std::string& property) const;

    const std::map<std::string, Color>& Colors() const { return _colors; }
    const std::map<std::string, float>& Floats() const { return _floats; }

    // {"name", "color", "colors": {"_OutlineColorVertex": "#2D2F41"}, "floats": {"_Timer": 0}}
    static std::shared_ptr<Material> FromJson(const nlohmann::json& json, const std::string& fallbackName);
    nlohmann::json ToJson() const;

    // The shared material asset "Materials/<name>" from the built-in
    // resources, loaded once. A missing asset is logged once and answered
    // with a plain white material of that name, so a renderer still draws.
    static std::shared_ptr<Material> Find(const std::string& name);
    // Makes a material known by name without an asset (content made in code, tests).
    static void Register(std::shared_ptr<Material> material);

private:
    std::string _name;
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
};

}  // namespace engine
