/*
 * Loads the screen settings from two JSON resources on first use and keeps them in shared state,
 * where Find searches them by name. ScreenManager reads them for the full-screen flag and for
 * prewarming.
 */
#include "game/Modules/UI/ScreenData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"

namespace quorlin {
namespace {

struct State {
    std::vector<std::vector<ScreenDataItem>> assets;
};

State& S() { return engine::StaticState<State>::Get(); }

bool Load(const std::string& path, std::vector<ScreenDataItem>& out) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Screen data " + path + " is missing");
        return false;
    }
    // Parsed with exceptions off: malformed text gives a discarded value, which fails the
    // is_object test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Items") || !json["Items"].is_array()) {
        engine::Log::Error("Screen data " + path + " is not {\"Items\": [...]}");
        return false;
    }
    for (const auto& item : json["Items"]) {
        if (!item.is_object()) continue;
        const std::string context = "ScreenData " + path;
        out.push_back({engine::TemplateFields::String(item, "Name", "", context.c_str()),
                       engine::TemplateFields::Int(item, "PrewarmScenes", 0, context.c_str()),
                       engine::TemplateFields::Bool(item, "IsFullScreen", false, context.c_str())});
    }
    return true;
}

}  // namespace

const std::vector<std::vector<ScreenDataItem>>& ScreenData::Assets() {
    auto& assets = S().assets;
    // A resource that fails to load is left out. Both are tried again only while the list is
    // empty, so one success ends the loading.
    if (assets.empty()) {
        for (const char* path : {"ScreenData", "LocalScreenData"}) {
            std::vector<ScreenDataItem> items;
            if (Load(path, items)) assets.push_back(std::move(items));
        }
    }
    return assets;
}

const ScreenDataItem* ScreenData::Find(const std::string& name) {
    // ScreenData is searched before LocalScreenData, so a name present in both takes its settings
    // from the first.
    for (const auto& asset : Assets())
        for (const auto& item : asset)
            if (item.Name == name) return &item;
    return nullptr;
}

}  // namespace quorlin
