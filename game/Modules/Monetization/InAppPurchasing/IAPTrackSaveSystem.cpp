/*
 * Keeps the last purchase attempt of each product in memory and mirrors it to a JSON file. Saving
 * an attempt and looking one up both reload the file first, so its contents replace the entries in
 * memory whenever it holds a valid list. The extra analytics parameters are stored as JSON text
 * inside an entry, with ParametersToJson and ParametersFromJson converting them each way. Access
 * to the shared entries runs under one recursive lock, because the functions call each other while
 * holding it.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPTrackSaveSystem.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    // Recursive because SaveIAPTrack holds it while LoadFromFile, SaveToFile and FilePath lock it
    // again on the same thread.
    std::recursive_mutex lock;
    std::optional<std::filesystem::path> filePath;
    std::vector<IAPTrackSaveData> entries;  // one per product id, in file order
};
State& S() { return engine::StaticState<State>::Get(); }

// Call with the lock held. The pointer is good only until entries is next changed, as a push_back
// may move the elements.
IAPTrackSaveData* Find(const std::string& id) {
    for (IAPTrackSaveData& entry : S().entries)
        if (entry.productId == id) return &entry;
    return nullptr;
}

// Stored texts are kept as texts; anything else in the file reads as absent.
std::optional<std::string> Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Null, numbers, booleans and nested JSON keep their JSON type; the remaining kinds are written as
// their text.
nlohmann::ordered_json ToJson(const ParamValue& value) {
    int64_t integer = 0;
    double number = 0;
    switch (value.GetKind()) {
        case ParamValue::Kind::Null: return nullptr;
        case ParamValue::Kind::Int:
        case ParamValue::Kind::Long: value.TryGetInteger(integer); return integer;
        case ParamValue::Kind::Float:
        case ParamValue::Kind::Double: value.TryGetNumber(number); return number;
        case ParamValue::Kind::Bool: return *value.TryGet<bool>();
        case ParamValue::Kind::Json: return *value.TryGet<nlohmann::ordered_json>();
        default: return value.ToString();
    }
}

// Restores the value but not always the original kind, as JSON does not record it: a Float comes
// back as a double, and a Long holding 5 comes back as an int.
ParamValue FromJson(const nlohmann::ordered_json& value) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>();
    // Must come before the is_number test, which is also true for integers and would turn them
    // into doubles.
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        // The size picks the type: 5 becomes an int, while 3000000000 is above INT32_MAX
        // (2147483647) and stays 64-bit.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        return v;
    }
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    return ParamValue::Json(value);
}
}  // namespace

std::filesystem::path IAPTrackSaveSystem::FilePath() {
    State& s = S();
    std::lock_guard lock(s.lock);
    if (!s.filePath) s.filePath = engine::Paths::PersistentDataPath() / "IAPData.json";
    return *s.filePath;
}

std::recursive_mutex& IAPTrackSaveSystem::LockObject() { return S().lock; }

void IAPTrackSaveSystem::SaveIAPTrack(const std::string& id, const IAPTrack& track) {
    State& s = S();
    {
        // One lock spans the load, the change and the write, so an attempt saved by another thread
        // cannot slip in between and be overwritten.
        std::lock_guard lock(s.lock);
        LoadFromFile();
        IAPTrackSaveData data{id, track.CurrentPurchaseUuid, track.PurchaseSource,
                              ParametersToJson(track.AdditionalParameters)};
        if (IAPTrackSaveData* existing = Find(id)) {
            engine::Log::Info("IAPTrackData with ID " + id + " already exists! Updating...");
            *existing = std::move(data);
        } else {
            s.entries.push_back(std::move(data));
        }
        SaveToFile();
    }
    engine::Log::Info("IAPTrackData saved: " + id + " (UUID: " + track.CurrentPurchaseUuid + ")");
}

IAPTrackSaveData IAPTrackSaveSystem::GetIAPTrackDataByProductId(const std::string& id) {
    std::lock_guard lock(S().lock);
    LoadFromFile();
    if (const IAPTrackSaveData* entry = Find(id)) return *entry;
    engine::Log::Warning("No IAPTrackData found for Product ID: " + id);
    return {};
}

// Replaces the entries only once the file has proved to be a track list. A missing, unreadable,
// blank or malformed file leaves the entries in memory as they were.
void IAPTrackSaveSystem::LoadFromFile() {
    State& s = S();
    std::lock_guard lock(s.lock);
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Info("No save file found, starting fresh.");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened: that sets the fail state without end-of-file.
    if (!in && !in.eof()) {
        engine::Log::Error("Error loading IAP Track data: cannot read " + file.string());
        return;
    }
    const std::string content = text.str();
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so takes the error path below. The contains test has to precede the indexing, since a
    // const json may only be indexed with a key it has.
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (!json.is_object() || !json.contains("savedList") || !json["savedList"].is_array()) {
        engine::Log::Error("Error loading IAP Track data: the file is not a track list");
        return;
    }
    s.entries.clear();
    for (const auto& item : json["savedList"]) {
        if (!item.is_object()) continue;
        IAPTrackSaveData entry{Text(item, "productId"), Text(item, "currentPurchaseUuid"), Text(item, "purchaseSource"),
                               Text(item, "additionalParametersJson")};
        if (!entry.productId) continue;
        // If the file lists a product twice, the later entry wins but takes the earlier one's
        // place, keeping one entry per product id.
        if (IAPTrackSaveData* existing = Find(*entry.productId))
            *existing = std::move(entry);
        else
            s.entries.push_back(std::move(entry));
    }
    engine::Log::Info("IAP data loaded.");
}

void IAPTrackSaveSystem::SaveToFile() {
    State& s = S();
    std::lock_guard lock(s.lock);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const IAPTrackSaveData& entry : s.entries) {
        nlohmann::ordered_json item;
        auto put = [&](const char* key, const std::optional<std::string>& value) {
            // An absent field is written as null, which Text reads back as absent, so absent and
            // empty text stay distinct across a save and load.
            item[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
        };
        put("productId", entry.productId);
        put("currentPurchaseUuid", entry.currentPurchaseUuid);
        put("purchaseSource", entry.purchaseSource);
        put("additionalParametersJson", entry.additionalParametersJson);
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json file;
    file["savedList"] = std::move(list);
    std::string error;
    const std::filesystem::path path = FilePath();
    if (!engine::AtomicFile::Write(path, file.dump(4), &error)) {
        engine::Log::Error("Error saving IAP Track data: " + error);
        return;
    }
    engine::Log::Info("IAP Track data saved.");
}

std::vector<IAPTrackSaveData> IAPTrackSaveSystem::IAPTrackDataDictionary() {
    std::lock_guard lock(S().lock);
    // Returns a copy, so the caller can walk it after the lock is released.
    return S().entries;
}

std::string IAPTrackSaveSystem::ParametersToJson(const ParameterDictionary& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = ToJson(value);
    return object.dump();
}

ParameterDictionary IAPTrackSaveSystem::ParametersFromJson(const std::optional<std::string>& json) {
    ParameterDictionary parameters;
    // Absent or empty text simply means no parameters and is not logged, unlike text that fails to
    // parse as an object.
    if (!json || json->empty()) return parameters;
    const auto object = nlohmann::ordered_json::parse(*json, nullptr, false);
    if (!object.is_object()) {
        engine::Log::Error("Saved purchase parameters are not a JSON object: " + *json);
        return parameters;
    }
    for (const auto& [key, value] : object.items()) parameters.Set(key, FromJson(value));
    return parameters;
}

}  // namespace quorlin
