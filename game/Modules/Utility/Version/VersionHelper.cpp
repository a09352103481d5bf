/*
 * Works out how the running build relates to the builds stored by earlier runs, and records the
 * current one. The build number, the installed list and the session status are each read on first
 * use and then kept in one shared state. CheckVersion drives the start-up order: fix the status,
 * tell the subscribers, extend the list, store the last build.
 */
#include "game/Modules/Utility/Version/VersionHelper.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    // A negative value means not read yet. ReadVersion returns 0 or more even on failure, so the
    // text is loaded and an error logged at most once.
    int _version = -1;
    SessionVersionStatus _versionStatus = SessionVersionStatus::NotDetermined;
    // Empty until first read, which keeps "not read yet" apart from a record that holds no builds.
    std::optional<quorlin::InstalledVersions> _installedVersions;
    engine::Event<int, int> onVersionCheck;
};
State& S() { return engine::StaticState<State>::Get(); }

int ReadVersion() {
    const std::optional<std::string> text = engine::Resources::LoadText("version");
    if (!text) {
        engine::Log::Error("VersionHelper: the built-in text \"version\" is missing; the build counts as 0");
        return 0;
    }
    const auto first = text->find_first_not_of(" \t\r\n");
    const auto last = text->find_last_not_of(" \t\r\n");
    int value = 0;
    // A blank text has no first character to start from, so it skips the parse and ends in the
    // error below.
    if (first != std::string::npos) {
        const char* begin = text->data() + first;
        const char* end = text->data() + last + 1;
        auto [p, ec] = std::from_chars(begin, end, value);
        // The trimmed text must be used up to its end: " 172\n" gives 172, while "172b", "-3" and
        // a number too large for int all count as 0.
        if (ec == std::errc() && p == end && value >= 0) return value;
    }
    engine::Log::Error("VersionHelper: the built-in text \"version\" is not a build number (\"" + *text +
                       "\"); the build counts as 0");
    return 0;
}

class VersionInitializable final : public IInitializable {
public:
    // Completion is reported only after CheckVersion returns, so the subscribers have already run
    // by then.
    void Initialize(std::function<void(InitializableType)> callback) override {
        VersionHelper::CheckVersion();
        callback(InitializableType::VersionHelper);
    }
};
}  // namespace

int VersionHelper::Version() {
    State& s = S();
    if (s._version < 0) s._version = ReadVersion();
    return s._version;
}

const quorlin::InstalledVersions& VersionHelper::InstalledVersions() {
    State& s = S();
    if (!s._installedVersions) {
        std::string error;
        const std::string text = PersistenceManager::Get(PersistedTypes::InstallAppVersion);
        s._installedVersions = quorlin::InstalledVersions::FromJson(text, &error);
        if (!error.empty())
            engine::Log::Error("VersionHelper: \"InstalledAppVersions\" is unreadable (" + error +
                               "); no installed builds are known");
    }
    return *s._installedVersions;
}

SessionVersionStatus VersionHelper::GetSessionVersionStatus() {
    State& s = S();
    if (s._versionStatus == SessionVersionStatus::NotDetermined) {
        const int last = PersistenceManager::Get(PersistedTypes::LastVersion);
        // -1 is the default of LastVersion, so it means that no build was stored. With 172
        // running, a stored 141 gives Updated and a stored 172 gives NoChange.
        s._versionStatus = last == -1         ? SessionVersionStatus::NewInstall
                           : last < Version() ? SessionVersionStatus::Updated
                                              : SessionVersionStatus::NoChange;
    }
    return s._versionStatus;
}

bool VersionHelper::IsUserInstalledTheVersion(int version) {
    const auto& versions = InstalledVersions().Versions;
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

int VersionHelper::GetInstallVersion() {
    const auto& versions = InstalledVersions().Versions;
    return versions.empty() ? 0 : *std::min_element(versions.begin(), versions.end());
}

engine::Sink<int, int> VersionHelper::OnVersionCheck() { return S().onVersionCheck; }

void VersionHelper::AddToInitializables() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::VersionHelper, InitializableType::None,
                                                       std::make_shared<VersionInitializable>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void VersionHelper::CheckVersion() {
    const int last = PersistenceManager::Get(PersistedTypes::LastVersion);
    const int current = Version();
    // Fixed before anything is written, so the run keeps the status it started with.
    GetSessionVersionStatus();
    // Subscribers run before either stored item changes: on the first start of a new build,
    // IsUserInstalledTheVersion(current) is still false for them.
    S().onVersionCheck.Invoke(last, current);
    if (!IsUserInstalledTheVersion(current)) {
        // The check above has filled _installedVersions, which makes the dereference valid, and it
        // keeps a build from being listed twice.
        S()._installedVersions->Versions.push_back(current);
        PersistenceManager::Set(PersistedTypes::InstallAppVersion, S()._installedVersions->ToJson());
    }
    // Last: a run killed before this line runs the migrations again at the next start.
    PersistenceManager::Set(PersistedTypes::LastVersion, current);
}

}  // namespace quorlin
