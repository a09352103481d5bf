/*
 * Turns the JSON document of A/B tests into ABTestItem objects and back, and checks the containers
 * they carry. Read goes down from the document to ReadTest and from there to ReadVariant; the
 * first failure ends the walk and comes back up as false with its reason in error. Write puts out
 * the same keys that the readers take. TryValidate looks at the tests already held in Items, so it
 * has to follow a successful Read to say anything about a document.
 */
#include "game/Modules/Utility/ABTest/ABTestData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "game/Modules/Utility/Config/Conditions/ConfigConditionSerializationBinder.h"

namespace quorlin {
namespace {
bool ReadVariant(const nlohmann::json& json, ABTestVariant& variant, std::string& error) {
    if (!json.is_object()) {
        error = "a variant must be an object, not " + json.dump();
        return false;
    }
    engine::JsonReader read;
    read.Optional(json, "VariantID", variant.VariantID);
    read.Optional(json, "Weight", variant.Weight);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    auto items = json.find("ConfigItems");
    // A variant with no "ConfigItems", or with null there, is accepted and keeps its empty list;
    // ReadContainers runs only for a value that is present.
    return items == json.end() || items->is_null() || ReadContainers(*items, variant.ConfigItems, error);
}

// Fills test in place, so after a false return it can be half filled; Read then drops it.
bool ReadTest(const nlohmann::json& json, ABTestItem& test, std::string& error) {
    if (!json.is_object()) {
        error = "a test must be an object, not " + json.dump();
        return false;
    }
    engine::JsonReader read;
    read.Optional(json, "Name", test.Name);
    read.Optional(json, "UniqueKey", test.UniqueKey);
    read.Optional(json, "ParticipationRatio", test.ParticipationRatio);
    read.Optional(json, "Version", test.Version);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    if (!ReadLogicalOperator(json, test.LogicalOperator, error)) return false;
    auto conditions = json.find("Conditions");
    if (conditions != json.end() && !conditions->is_null() &&
        !ConfigConditionSerializationBinder::ReadConditions(*conditions, test.Conditions, error))
        return false;
    auto variants = json.find("Variants");
    if (variants == json.end() || variants->is_null()) return true;
    if (!variants->is_array()) {
        error = "\"Variants\" must be a list";
        return false;
    }
    for (const auto& entry : *variants) {
        // Declared inside the loop so that values of one entry cannot carry over into the next.
        ABTestVariant variant;
        if (!ReadVariant(entry, variant, error)) return false;
        test.Variants.push_back(std::move(variant));
    }
    return true;
}
}  // namespace

bool ABTestData::TryValidate(std::string& error) const {
    for (const auto& test : Items) {
        // The containers of a test that IsForThisBuild turns down are not checked, so they cannot
        // make the whole document fail.
        if (!IsForThisBuild(test.Conditions)) continue;
        for (const auto& variant : test.Variants)
            for (const auto& container : variant.ConfigItems)
                if (!container.TryValidateItems(error)) return false;
    }
    error.clear();
    return true;
}

bool ABTestData::Read(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the document must be an object";
        return false;
    }
    auto items = json.find("Items");
    // A document without "Items" succeeds and leaves the tests held so far as they are; an empty
    // list, by contrast, replaces them with none.
    if (items == json.end() || items->is_null()) return true;
    if (!items->is_array()) {
        error = "\"Items\" must be a list";
        return false;
    }
    // Tests gather in a local list and replace Items only once every entry has been read, so a
    // failure halfway keeps the former tests intact.
    std::vector<ABTestItem> tests;
    for (const auto& entry : *items) {
        ABTestItem test;
        if (!ReadTest(entry, test, error)) return false;
        tests.push_back(std::move(test));
    }
    Items = std::move(tests);
    return true;
}

nlohmann::json ABTestData::Write() const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& test : Items) {
        nlohmann::json variants = nlohmann::json::array();
        for (const auto& variant : test.Variants)
            variants.push_back({{"VariantID", variant.VariantID},
                                {"Weight", variant.Weight},
                                {"ConfigItems", WriteContainers(variant.ConfigItems)}});
        items.push_back({{"Name", test.Name},
                         {"UniqueKey", test.UniqueKey},
                         {"ParticipationRatio", test.ParticipationRatio},
                         {"Variants", std::move(variants)},
                         {"Conditions", ConfigConditionSerializationBinder::WriteConditions(test.Conditions)},
                         {"LogicalOperator", static_cast<int>(test.LogicalOperator)},
                         {"Version", test.Version}});
    }
    return {{"Items", std::move(items)}};
}

}  // namespace quorlin
