#pragma once
#include <string>
#include <vector>

#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Utility/Config/Conditions/BaseCondition.h"

namespace quorlin {

// The condition records. Each is a few fields and one rule, so they are kept
// together; every one answers from the fact named in its comment.

// The content catalogue in use (RemoteContentSystem) is exactly BundleID.
class ActiveAssetBundleCondition : public BaseCondition {
public:
    std::string BundleID;
    NumericOperator Operator = NumericOperator::Equal;  // carried, not read

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::ActiveCatalogVersion}; }
    std::string ClassName() const override { return "ActiveAssetBundleCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// Levels won since the application started.
class ActiveSessionPassedLevelCountCondition : public BaseCondition {
public:
    int PlayCount = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override {
        return {ABConditionType::ActiveSessionPassedLevelCount};
    }
    std::string ClassName() const override { return "ActiveSessionPassedLevelCountCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// Interstitials shown since the application started.
class ActiveSessionShownInterstitialCountCondition : public BaseCondition {
public:
    int ShownInterCount = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override {
        return {ABConditionType::ActiveSessionShownInterstitialCount};
    }
    std::string ClassName() const override { return "ActiveSessionShownInterstitialCountCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The attribution campaign and media source against a list of campaign
// groups held as JSON text in "value": {"CampaignGroups": [{"Name",
// "mediaSource"}, ...]}.
class CampaignCondition : public BaseCondition {
public:
    std::string value = "{}";
    InclusiveOperator _inclusiveOperator = InclusiveOperator::In;

    ProcessResult Process() const override;
    bool TryValidate() const override;
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::CampaignCondition}; }
    std::string ClassName() const override { return "CampaignCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// Days since the install day.
class CohortDayCondition : public BaseCondition {
public:
    int Day = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::CohortDay}; }
    std::string ClassName() const override { return "CohortDayCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The player's country code is one of CountryCodes ("US,GB"), exact text.
class CountryCondition : public BaseCondition {
public:
    std::string CountryCodes;
    // Declared by the record but never read from JSON: it stays In.
    InclusiveOperator _inclusiveOperator = InclusiveOperator::In;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::Country}; }
    std::string ClassName() const override { return "CountryCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// Stands in for a "$type" that is not admitted: always rejects.
class IgnoredCondition : public BaseCondition {
public:
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {}; }
    std::string ClassName() const override { return "IgnoredCondition"; }
    bool Read(const nlohmann::json&, std::string&) override { return true; }
    void Write(nlohmann::json&) const override {}
};

// One of the builds in VersionNumber ("12,14") was installed by the player.
class InstallVersionCondition : public BaseCondition {
public:
    std::string VersionNumber;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::InstallVersion}; }
    std::string ClassName() const override { return "InstallVersionCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The current level index.
class LevelCondition : public BaseCondition {
public:
    int Level = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::Level}; }
    std::string ClassName() const override { return "LevelCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// This session is a new install (ForNewUsers) or a later start (ForExistingUsers).
class NewExistingUserCondition : public BaseCondition {
public:
    bool ForNewUsers = false;
    bool ForExistingUsers = false;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::NewExistingUser}; }
    std::string ClassName() const override { return "NewExistingUserCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The build's platform; this program is the Android build.
class PlatformCondition : public BaseCondition {
public:
    bool EnabledForIOS = false;  // carried, not read
    bool EnabledForAndroid = false;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::Platform}; }
    std::string ClassName() const override { return "PlatformCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// Days since the install day, counted as the retention helper counts them.
class RelativeCohortDayCondition : public BaseCondition {
public:
    int Day = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override {
        return {ABConditionType::RelativeCohortDayCondition};
    }
    std::string ClassName() const override { return "RelativeCohortDayCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The player's current segment in SegmentGroup is PlayerSegment.
class SegmentationCondition : public BaseCondition {
public:
    quorlin::SegmentGroup SegmentGroup = quorlin::SegmentGroup::IAP;
    quorlin::PlayerSegment PlayerSegment = quorlin::PlayerSegment::NonPayer;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::Segmentation}; }
    std::string ClassName() const override { return "SegmentationCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

// The running build number.
class VersionCondition : public BaseCondition {
public:
    int Version = 0;
    NumericOperator Operator = NumericOperator::Equal;

    ProcessResult Process() const override;
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {ABConditionType::Version}; }
    std::string ClassName() const override { return "VersionCondition"; }
    bool Read(const nlohmann::json& object, std::string& error) override;
    void Write(nlohmann::json& object) const override;
};

}  // namespace quorlin
