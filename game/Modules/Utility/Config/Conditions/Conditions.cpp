/*
 * Decides whether the current player meets a remote condition, and moves each condition's fields
 * to and from JSON. Process asks a helper for the player's fact at the time of the call
 * (PlatformCondition uses only its own flag), then answers through Compare or a rule of its own.
 * Read has to come first, as it fills the fields that Process tests. Write emits the same keys
 * that Read takes, with enums as numbers, so a written record can be read back.
 */
#include "game/Modules/Utility/Config/Conditions/Conditions.h"

#include <charconv>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/InterstitialAdHelper.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/Retention/RetentionHelper.h"
#include "game/Modules/Utility/Version/VersionHelper.h"

namespace quorlin {
namespace {

using Names = std::initializer_list<std::pair<const char*, int>>;

// In these tables the number beside a name must equal the enum member's value, because ReadEnum
// casts it into the field without a check.
constexpr Names kNumericOperators{{"Equal", 0}, {"NotEqual", 1},       {"Greater", 2},
                                  {"Less", 3},  {"GreaterOrEqual", 4}, {"LessOrEqual", 5}};
constexpr Names kInclusiveOperators{{"In", 0}, {"NotIn", 1}};
// "WinStreak" is 2 here but 5 in kPlayerSegments, so each field has to be read with its own table.
// No name stands for 3, yet a 3 written as a number is still kept.
constexpr Names kSegmentGroups{{"Cohort", 0}, {"IAP", 1}, {"WinStreak", 2}, {"eCPM", 4}};
constexpr Names kPlayerSegments{{"NonPayer", 2}, {"Payer", 3}, {"BeforeWinStreak", 4}, {"WinStreak", 5}};

// An enum member written as its number or its name. A number outside the
// named values is kept: the rule that reads it decides (an operator outside
// the six rejects).
template <class E>
void ReadEnum(engine::JsonReader& read, const nlohmann::json& object, const char* key, E& field, Names names) {
    // After an earlier failure the field is left alone, so the first reason is not followed by a
    // second one from here.
    if (!read.Ok() || !object.is_object()) return;
    auto it = object.find(key);
    // A missing or null key keeps the field's default, such as Equal for a NumericOperator.
    if (it == object.end() || it->is_null()) return;
    int number = 0;
    // Numbers are tried before names and cast as they are: "Operator": 9 is stored here and
    // rejected later by Compare.
    if (engine::JsonReader::Convert(*it, number)) {
        field = static_cast<E>(number);
        return;
    }
    if (it->is_string()) {
        for (const auto& [name, value] : names)
            if (it->template get_ref<const std::string&>() == name) {
                field = static_cast<E>(value);
                return;
            }
    }
    // Names match by exact case, so "less" ends here while "Less" gives 3.
    read.Fail(fmt::format("\"{}\" is not one of its names or a number: {}", key, it->dump()));
}

// The caller's error text is written only on failure; after a success it still holds whatever it
// held before.
bool Finish(const engine::JsonReader& read, std::string& error) {
    if (read.Ok()) return true;
    error = read.Error();
    return false;
}

// The fields of a condition that compares one figure: the value under its
// own name and "Operator".
template <class T>
bool ReadCompared(const nlohmann::json& object, const char* key, T& value, NumericOperator& op, std::string& error) {
    // The value goes straight into the record before the operator is read, so a false return can
    // leave the record half filled. The caller has to drop it, as ReadCondition does.
    engine::JsonReader read;
    read.Optional(object, key, value);
    ReadEnum(read, object, "Operator", op, kNumericOperators);
    return Finish(read, error);
}
template <class T>
void WriteCompared(nlohmann::json& object, const char* key, const T& value, NumericOperator op) {
    object[key] = value;
    // Written as a number (Less as 3), which also lets an operator outside the six survive a write
    // and a read.
    object["Operator"] = static_cast<int>(op);
}

// The literal word "empty" counts as no text, in lower case only.
bool IsEmptyText(const std::string& text) { return text.empty() || text == "empty"; }

struct CampaignGroup {
    std::string Name;
    std::string mediaSource;
};

// The campaign list of a CampaignCondition's "value"; none with the reason
// when the text is not JSON or holds no "CampaignGroups" array.
std::optional<std::vector<CampaignGroup>> ParseCampaigns(const std::string& text, std::string& error) {
    // The groups pointer below refers into this document, so the document has to live until the
    // loop is done.
    auto doc = engine::JsonReader::Parse(text, error);
    if (!doc) return std::nullopt;
    engine::JsonReader read;
    const nlohmann::json* groups = doc->is_object() ? read.Array(*doc, "CampaignGroups", true) : nullptr;
    // Two causes end here. For text such as "[]" the reader was never used and is still Ok, which
    // gives the first message; for "{}" the reader itself holds the reason.
    if (!groups) {
        error = read.Ok() ? "the campaign list is not an object" : read.Error();
        return std::nullopt;
    }
    std::vector<CampaignGroup> out;
    for (const auto& entry : *groups) {
        // An entry that is not an object stays in the list as a group with two empty texts, so it
        // can match a player without attribution.
        CampaignGroup group;
        // A null member is an empty text for the rule below.
        if (entry.is_object()) {
            read.Optional(entry, "Name", group.Name);
            read.Optional(entry, "mediaSource", group.mediaSource);
        }
        // One member of the wrong type fails the whole list, not just its own group.
        if (!read.Ok()) {
            error = read.Error();
            return std::nullopt;
        }
        out.push_back(std::move(group));
    }
    return out;
}

ProcessResult FromBool(bool success) { return success ? ProcessResult::Success : ProcessResult::Reject; }
}  // namespace

ProcessResult ActiveAssetBundleCondition::Process() const {
    return FromBool(RemoteContentSystem::CatalogVersion() == BundleID);
}
bool ActiveAssetBundleCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "BundleID", BundleID, Operator, error);
}
// Operator is written back although Process does not consult it, so the record keeps it through a
// round trip.
void ActiveAssetBundleCondition::Write(nlohmann::json& object) const {
    WriteCompared(object, "BundleID", BundleID, Operator);
}

// The player's figure is the left side of the comparison: PlayCount 3 with Greater passes from the
// fourth win on.
ProcessResult ActiveSessionPassedLevelCountCondition::Process() const {
    return Compare(Operator, LevelHelper::GetActiveSessionPassedLevelCount(), PlayCount);
}
bool ActiveSessionPassedLevelCountCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "PlayCount", PlayCount, Operator, error);
}
void ActiveSessionPassedLevelCountCondition::Write(nlohmann::json& object) const {
    WriteCompared(object, "PlayCount", PlayCount, Operator);
}

// The count can grow during a session, so the answer can change too: ShownInterCount 2 with Less
// passes at 0 and 1 shown and rejects from the second on.
ProcessResult ActiveSessionShownInterstitialCountCondition::Process() const {
    return Compare(Operator, InterstitialAdHelper::GetActiveSessionShownAdCount(), ShownInterCount);
}
bool ActiveSessionShownInterstitialCountCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "ShownInterCount", ShownInterCount, Operator, error);
}
void ActiveSessionShownInterstitialCountCondition::Write(nlohmann::json& object) const {
    WriteCompared(object, "ShownInterCount", ShownInterCount, Operator);
}

// The In rule decides; NotIn answers its opposite for every player, so that
// a player outside the listed campaigns passes NotIn.
ProcessResult CampaignCondition::Process() const {
    std::string error;
    const auto groups = ParseCampaigns(value, error);
    // An unreadable list rejects under both operators, because the NotIn reversal below is not
    // reached. The default text "{}" therefore passes nobody.
    if (!groups) {
        engine::Log::Error("Failed to validate AdCampaigns: " + error);
        return ProcessResult::Reject;
    }
    const std::string campaign = AttributionHelper::GetConversionDataCampaign();
    const std::string mediaSource = AttributionHelper::GetConversionMediaSource();
    bool inList = false;
    for (const auto& group : *groups) {
        // Name and source have to match within the same group; a name from one group and a source
        // from another do not count.
        if (group.Name == campaign && group.mediaSource == mediaSource) {
            inList = true;
            break;
        }
        // One empty half on each side is enough, and the other halves are not compared. A group
        // with Name "Summer" and mediaSource "empty" takes a player with no campaign and source
        // "x", but not one with campaign "Summer" and source "x".
        if ((IsEmptyText(group.Name) || IsEmptyText(group.mediaSource)) &&
            (IsEmptyText(campaign) || IsEmptyText(mediaSource))) {
            inList = true;
            break;
        }
    }
    // A value other than NotIn acts as In, including an unknown number kept by ReadEnum. With no
    // groups listed, In rejects and NotIn passes.
    return FromBool(_inclusiveOperator == InclusiveOperator::NotIn ? !inList : inList);
}
// Runs the same parse as Process, so a list accepted here also parses there. The player's
// attribution and the operator take no part.
bool CampaignCondition::TryValidate() const {
    std::string error;
    if (ParseCampaigns(value, error)) return true;
    engine::Log::Error("Failed to validate AdCampaigns: " + error);
    return false;
}
bool CampaignCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    // The list is stored as plain text and not parsed yet; a malformed one gets through Read and
    // is reported by TryValidate or Process.
    read.Optional(object, "value", value);
    ReadEnum(read, object, "_inclusiveOperator", _inclusiveOperator, kInclusiveOperators);
    return Finish(read, error);
}
void CampaignCondition::Write(nlohmann::json& object) const {
    object["value"] = value;
    object["_inclusiveOperator"] = static_cast<int>(_inclusiveOperator);
}

// Day 7 with GreaterOrEqual passes on day 7 and on later days.
ProcessResult CohortDayCondition::Process() const { return Compare(Operator, RetentionHelper::GetCohortDay(), Day); }
bool CohortDayCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "Day", Day, Operator, error);
}
void CohortDayCondition::Write(nlohmann::json& object) const { WriteCompared(object, "Day", Day, Operator); }

ProcessResult CountryCondition::Process() const {
    const std::string code = CountryHelper::GetCountryCode();
    // Without this check an unknown country would equal an empty entry, such as the one after the
    // comma in "US,".
    if (code.empty()) return ProcessResult::Reject;
    size_t start = 0;
    // For "US,GB" the first pass compares positions 0 to 2, then start becomes 3 and the second
    // compares 3 to 5. After a trailing comma start equals the size, which compare still accepts;
    // a larger position would throw.
    while (start <= CountryCodes.size()) {
        const size_t comma = CountryCodes.find(',', start);
        const size_t end = comma == std::string::npos ? CountryCodes.size() : comma;
        // Entries are not trimmed: "US, GB" offers " GB", which does not equal "GB".
        if (CountryCodes.compare(start, end - start, code) == 0) return ProcessResult::Success;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ProcessResult::Reject;
}
bool CountryCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    read.Optional(object, "CountryCodes", CountryCodes);
    return Finish(read, error);
}
void CountryCondition::Write(nlohmann::json& object) const { object["CountryCodes"] = CountryCodes; }

ProcessResult InstallVersionCondition::Process() const {
    // Splits at commas as CountryCondition does; one installed build in the list is enough.
    size_t start = 0;
    while (start <= VersionNumber.size()) {
        const size_t comma = VersionNumber.find(',', start);
        const size_t end = comma == std::string::npos ? VersionNumber.size() : comma;
        int build = 0;
        const char* first = VersionNumber.data() + start;
        const char* last = VersionNumber.data() + end;
        // from_chars skips no leading space, so "12, 14" offers only 12. "14b" stops before the
        // end, and a number too large for int sets ec; both fail the test below.
        const auto [ptr, ec] = std::from_chars(first, last, build);
        // An entry that is not a whole build number is skipped.
        if (ec == std::errc() && ptr == last && first != last && VersionHelper::IsUserInstalledTheVersion(build))
            return ProcessResult::Success;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ProcessResult::Reject;
}
bool InstallVersionCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    read.Optional(object, "VersionNumber", VersionNumber);
    return Finish(read, error);
}
void InstallVersionCondition::Write(nlohmann::json& object) const { object["VersionNumber"] = VersionNumber; }

// The index is compared as LevelHelper gives it, with no offset: Level 10 with Less passes up to
// index 9.
ProcessResult LevelCondition::Process() const { return Compare(Operator, LevelHelper::GetLevelIndex(), Level); }
bool LevelCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "Level", Level, Operator, error);
}
void LevelCondition::Write(nlohmann::json& object) const { WriteCompared(object, "Level", Level, Operator); }

// The session status picks which flag answers. While it is not determined the player is rejected
// even when both flags are true.
ProcessResult NewExistingUserCondition::Process() const {
    switch (VersionHelper::GetSessionVersionStatus()) {
        case SessionVersionStatus::NewInstall: return FromBool(ForNewUsers);
        case SessionVersionStatus::NoChange:
        case SessionVersionStatus::Updated: return FromBool(ForExistingUsers);
        case SessionVersionStatus::NotDetermined: break;
    }
    return ProcessResult::Reject;
}
bool NewExistingUserCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    read.Optional(object, "ForNewUsers", ForNewUsers);
    read.Optional(object, "ForExistingUsers", ForExistingUsers);
    return Finish(read, error);
}
void NewExistingUserCondition::Write(nlohmann::json& object) const {
    object["ForNewUsers"] = ForNewUsers;
    object["ForExistingUsers"] = ForExistingUsers;
}

ProcessResult PlatformCondition::Process() const { return FromBool(EnabledForAndroid); }
bool PlatformCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    read.Optional(object, "EnabledForIOS", EnabledForIOS);
    read.Optional(object, "EnabledForAndroid", EnabledForAndroid);
    return Finish(read, error);
}
// The iOS flag has no part in Process but is read and written, so a record keeps it.
void PlatformCondition::Write(nlohmann::json& object) const {
    object["EnabledForIOS"] = EnabledForIOS;
    object["EnabledForAndroid"] = EnabledForAndroid;
}

// Fields and JSON keys are the same as in CohortDayCondition; only the helper call differs, so
// "$type" alone tells the two records apart.
ProcessResult RelativeCohortDayCondition::Process() const {
    return Compare(Operator, RetentionHelper::GetRelativeCohortDay(), Day);
}
bool RelativeCohortDayCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "Day", Day, Operator, error);
}
void RelativeCohortDayCondition::Write(nlohmann::json& object) const { WriteCompared(object, "Day", Day, Operator); }

// The segment is looked up within SegmentGroup. Nothing here checks that the pair fits together: a
// PlayerSegment the helper does not return for that group simply rejects.
ProcessResult SegmentationCondition::Process() const {
    return FromBool(SegmentationHelper::GetPlayerSegment(SegmentGroup).Segment == PlayerSegment);
}
bool SegmentationCondition::Read(const nlohmann::json& object, std::string& error) {
    engine::JsonReader read;
    ReadEnum(read, object, "SegmentGroup", SegmentGroup, kSegmentGroups);
    ReadEnum(read, object, "PlayerSegment", PlayerSegment, kPlayerSegments);
    return Finish(read, error);
}
void SegmentationCondition::Write(nlohmann::json& object) const {
    object["SegmentGroup"] = static_cast<int>(SegmentGroup);
    object["PlayerSegment"] = static_cast<int>(PlayerSegment);
}

// Version 120 with NotEqual shuts out build 120 alone.
ProcessResult VersionCondition::Process() const { return Compare(Operator, VersionHelper::Version(), Version); }
bool VersionCondition::Read(const nlohmann::json& object, std::string& error) {
    return ReadCompared(object, "Version", Version, Operator, error);
}
void VersionCondition::Write(nlohmann::json& object) const { WriteCompared(object, "Version", Version, Operator); }

}  // namespace quorlin
