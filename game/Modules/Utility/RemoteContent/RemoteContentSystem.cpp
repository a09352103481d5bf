/*
 * Settles which content version this run uses and makes its catalogue and bundles available before
 * start-up goes on. Setup records what shipped and installs the address rewrite; ChooseAndLoad
 * then takes the version from configuration or the built-in text, and for a configured one repeats
 * LoadContent until it succeeds. LoadContent fetches the catalogue if needed, loads it and
 * downloads the bundles that did not ship. The steps share State: catalogVersion must be set
 * before a download, since the server path is built from it, and the shipped lists must be filled
 * before new bundles are sought or addresses rewritten.
 */
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "engine/Addressables.h"
#include "engine/ContentCatalogData.h"
#include "engine/Gzip.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Statics.h"
#include "engine/Url.h"
#include "engine/WebRequest.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/BackendHelper.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace fs = std::filesystem;
namespace {

// Kept between runs: the version whose catalogue was loaded and whose new bundles all arrived,
// written at the end of LoadContent.
struct PersistedTypes {
    static inline const PersistedItem<std::string> RemoteCatalogVersion{"remote_catalog_version", ""};
};

constexpr const char* kCatalogFileName = "remote_catalog.json";
// The catalogue is a list of names; anything near this size is not one.
constexpr size_t kMaxCatalogBytes = 16u << 20;

struct State {
    // Bare file names without folder or address, the form in which NewBundles compares its keys.
    std::set<std::string> embeddedBundles;
    std::map<std::string, std::string> redirectBundle;
    std::string catalogVersion;
    std::string cdnBaseUrl;
};
State& S() { return engine::StaticState<State>::Get(); }

// The size test comes first because the subtraction would wrap for a text shorter than the tail.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

fs::path ShippedCatalogFolder() { return engine::Addressables::BuiltInContentFolder() / "Android"; }
fs::path CachedCatalogPath() { return engine::Addressables::ContentFolder() / "Android" / kCatalogFileName; }

// The shipped catalogue: which bundles came with the program, and where the
// package holds the ones it lists by server address.
bool ReadShippedBundles() {
    const fs::path file = ShippedCatalogFolder() / kCatalogFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot read the shipped catalogue " + file.string());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto data = engine::ContentCatalogData::Parse(text, error);
    if (!data) {
        engine::Log::Error("the shipped catalogue is unusable: " + error);
        return false;
    }
    const std::string base = RemoteContentSystem::CdnBaseUrl();
    for (const std::string& raw : data->InternalIds()) {
        const std::string id = engine::Addressables::Evaluate(raw);
        if (!EndsWith(id, ".bundle")) continue;
        S().embeddedBundles.insert(fs::path(id).filename().string());
        // Keeps the part after the base address: base plus "/x/a.bundle" maps to the shipped
        // folder plus "/x/a.bundle", so the bundle is opened from the package instead of being
        // fetched.
        if (id.rfind("https", 0) == 0 && id.rfind(base, 0) == 0)
            S().redirectBundle[id] = ShippedCatalogFolder().string() + id.substr(base.size());
    }
    return true;
}

// HEAD: whether the server has the file.
engine::Routine RemoteFileCheck(std::string url, std::shared_ptr<bool> exists) {
    // Shared with the callback, so a late reply still writes to live memory if this routine is
    // already gone.
    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request;
    request.Method = engine::HttpMethod::Head;
    request.Url = url;
    engine::WebRequest::Send(std::move(request), [response](const engine::HttpResponse& r) { *response = r; });
    co_await engine::WaitUntil([&response] { return response->has_value(); });
    // No reply and a status outside 200 to 299 both count as absent, so FetchCatalogText falls
    // back to the uncompressed name.
    const auto& r = **response;
    *exists = r.Received && r.Status >= 200 && r.Status < 300;
}

// Leaves the catalogue in text, or an empty text on failure, which is the only sign the caller
// gets. The ".gz" file is preferred; the plain one is requested when the check does not find it.
engine::Routine FetchCatalogText(std::shared_ptr<std::string> text) {
    std::string url = RemoteContentSystem::GetCdnFullPath() + "/" + kCatalogFileName;
    auto compressed = std::make_shared<bool>(false);
    co_await RemoteFileCheck(url + ".gz", compressed);
    if (*compressed) url += ".gz";

    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request;
    request.Url = url;
    engine::WebRequest::Send(std::move(request), [response](const engine::HttpResponse& r) { *response = r; });
    co_await engine::WaitUntil([&response] { return response->has_value(); });
    const auto& r = **response;
    if (!engine::WebRequest::Succeeded(r)) {
        RemoteContentSystem::LogError("Failed to load remote catalog: " + engine::WebRequest::ErrorText(r), true);
        *text = "";
        co_return;
    }
    // A plain body of up to 16 << 20 = 16777216 bytes is taken; a larger one becomes an empty
    // text, which LoadContent treats as a failed attempt.
    if (!*compressed) {
        *text = r.Body.size() <= kMaxCatalogBytes ? r.Body : std::string();
        co_return;
    }
    // The limit applies to the unpacked size, since a small compressed body can expand to many
    // times its length.
    auto plain = engine::Gzip::Decompress(r.Body, kMaxCatalogBytes);
    if (!plain) {
        RemoteContentSystem::LogError("Failed to load remote catalog: " + url + " is not gzip data of at most " +
                                          std::to_string(kMaxCatalogBytes) + " bytes",
                                      true);
        *text = "";
        co_return;
    }
    *text = std::move(*plain);
}

// Bundle keys that the loaded catalogues fetch from a server and that did not ship.
std::vector<std::string> NewBundles() {
    std::vector<std::string> keys;
    for (const auto& locator : engine::Addressables::ResourceLocators()) {
        for (const std::string& key : locator->Keys()) {
            if (!EndsWith(key, ".bundle") || S().embeddedBundles.count(key)) continue;
            std::vector<engine::ResourceLocationPtr> locations;
            if (!locator->Locate(key, engine::ResourceType::AssetBundle, locations)) continue;
            const bool remote = std::any_of(locations.begin(), locations.end(), [](const auto& l) {
                return !l->InternalId.empty() && l->InternalId.rfind("http", 0) == 0;
            });
            // Several locators may list the same key; the search keeps it to one download per key.
            if (remote && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    }
    return keys;
}

void ReleaseAll(std::vector<engine::AsyncOperationHandle>& handles) {
    for (auto& h : handles) engine::Addressables::Release(h);
    handles.clear();
}

// One attempt. The flag stays false on every early return, and ChooseAndLoad takes that as the
// sign to try again.
engine::Routine LoadContent(std::shared_ptr<bool> ok) {
    *ok = false;
    const fs::path cached = CachedCatalogPath();
    std::error_code ec;
    // The error code keeps the check from throwing; a path that cannot be examined counts as no
    // file and leads to a download.
    if (!fs::is_regular_file(cached, ec) || RemoteContentSystem::DownloadRemoteCatalog(S().catalogVersion)) {
        auto text = std::make_shared<std::string>();
        co_await FetchCatalogText(text);
        if (text->empty()) {
            RemoteContentSystem::LogError("Remote catalog is empty", true);
            co_return;
        }
        // The result is not tested here: without the folder the file cannot be opened, and the
        // stream check after close reports that.
        fs::create_directories(cached.parent_path(), ec);
        std::ofstream out(cached, std::ios::binary | std::ios::trunc);
        out.write(text->data(), static_cast<std::streamsize>(text->size()));
        // Closing flushes the buffer, so the check below also catches write errors that show up
        // only now, such as a full disk.
        out.close();
        if (!out) {
            RemoteContentSystem::LogError("Failed to save remote catalog to " + cached.string(), true);
            co_return;
        }
    }

    auto catalog = engine::Addressables::LoadContentCatalogAsync(cached.string());
    co_await engine::WaitUntil([&catalog] { return !catalog.IsValid() || catalog.IsDone(); });
    if (!catalog.IsValid() || catalog.Status() != engine::AsyncOperationStatus::Succeeded) {
        RemoteContentSystem::LogError("Failed to load remote catalog.", false);
        if (!catalog.OperationException().empty()) engine::Log::Error(catalog.OperationException());
        engine::Addressables::Release(catalog);
        co_return;
    }
    // Taken before the handle is released, because the failure path below needs the locator to
    // remove this catalogue again.
    const auto locator = catalog.Locator();
    engine::Addressables::Release(catalog);

    std::vector<engine::AsyncOperationHandle> downloads;
    for (const std::string& key : NewBundles())
        downloads.push_back(engine::Addressables::DownloadDependenciesAsync(key));
    // All downloads are started before this wait. With no new bundles the list is empty and all_of
    // is true, so nothing holds it up.
    co_await engine::WaitUntil([&downloads] {
        return std::all_of(downloads.begin(), downloads.end(),
                           [](const auto& h) { return !h.IsValid() || h.IsDone(); });
    });
    for (const auto& h : downloads) {
        if (h.IsValid() && h.Status() == engine::AsyncOperationStatus::Succeeded) continue;
        RemoteContentSystem::LogError("Failed to download new bundles", false);
        if (!h.OperationException().empty()) engine::Log::Error(h.OperationException());
        // ReleaseAll empties the vector the loop is walking, so h must not be used after it and
        // the routine has to leave the loop.
        ReleaseAll(downloads);
        // The next attempt loads the catalogue again; without this every
        // retry would stack one more copy of it.
        engine::Addressables::RemoveResourceLocator(locator);
        co_return;
    }
    ReleaseAll(downloads);
    // Stored last: while the stored version still differs, a failed attempt makes the next one
    // download the catalogue again.
    RemoteContentSystem::SetLatestRemoteVersion(S().catalogVersion);
    *ok = true;
}

// Without a configured version no catalogue is fetched and the shipped one stays in use. With one,
// the callback comes only after LoadContent has succeeded, however many attempts that takes.
engine::Routine ChooseAndLoad(std::function<void(InitializableType)> callback) {
    const std::string local = RemoteContentSystem::GetLocalVersion();
    const auto remote = RemoteContentSystem::GetRemoteVersion();
    if (!remote || remote->empty()) {
        S().catalogVersion = local;
        callback(InitializableType::RemoteContent);
        co_return;
    }
    S().catalogVersion = *remote;
    int retryCount = 0;
    for (;;) {
        auto ok = std::make_shared<bool>(false);
        co_await LoadContent(ok);
        if (*ok) break;
        RemoteContentSystem::LogError("Error while initializing bundles. Retrying...", false);
        // The wait grows by half a second per failure up to a cap: 0.5, 1, 1.5, 2, 2.5 and then
        // 2.5 seconds each time.
        retryCount = std::min(retryCount + 1, 5);
        co_await engine::WaitForSecondsRealtime(retryCount * 0.5);
    }
    // The main catalogue goes only after success, so it stays available during the retries. The
    // break follows the removal at once, so the loop does not go on over a changed list.
    for (const auto& locator : engine::Addressables::ResourceLocators()) {
        if (locator->LocatorId() == engine::Addressables::kMainCatalogLocatorId) {
            engine::Addressables::RemoveResourceLocator(locator);
            break;
        }
    }
    callback(InitializableType::RemoteContent);
}

engine::Routine Setup(std::function<void(InitializableType)> callback) {
    engine::Addressables::SetVariable("CDN_BaseUrl", RemoteContentSystem::CdnBaseUrl());
    // Without the shipped catalogue nothing is known to have shipped; the
    // version choice still runs, so that the start-up does not stop here.
    if (!ReadShippedBundles()) RemoteContentSystem::LogError("Error while initializing addressables", true);
    // Installed before ChooseAndLoad, so the rewrite is in place when the first bundle download
    // starts.
    engine::Addressables::SetInternalIdTransformFunc(&RemoteContentSystem::IdTransformFunc);
    co_await ChooseAndLoad(std::move(callback));
    RemoteContentSystem::SendStatusEvent();
}

}  // namespace

void RemoteContentSystem::AddToInitializer() {
    ConfigDataValidator::AddValidationClass<RemoteCatalogData>();
    engine::Addressables::SetVariable("CDN_BaseUrl", CdnBaseUrl());
    Initializer::AddToInitializables(
        InitializableItem(InitializableType::RemoteContent, InitializableType::RemoteConfig,
                          std::make_shared<RemoteContentSystem>(), InitializationMode::HoldLoadingScreen));
}

// Only starts the routine; completion is told through callback, which must hold a function since
// ChooseAndLoad calls it untested.
void RemoteContentSystem::Initialize(std::function<void(InitializableType)> callback) {
    GeneralCoroutineRunner::Run(Setup(std::move(callback)));
}

std::string RemoteContentSystem::CatalogVersion() { return S().catalogVersion; }
void RemoteContentSystem::UseRemoteVersion(const std::string& version) { S().catalogVersion = version; }

std::optional<std::string> RemoteContentSystem::GetRemoteVersion() {
    const auto data = ConfigSystem::GetJson<RemoteCatalogData>(ConfigKey::CatalogVersion);
    // Build 123 looks up "drd-b123".
    const std::string key = GetPlatformSuffix() + "-b" + std::to_string(VersionHelper::Version());
    auto it = data->CatalogDictionary.find(key);
    if (it == data->CatalogDictionary.end()) return std::nullopt;
    return it->second;
}

std::string RemoteContentSystem::GetLocalVersion() {
    auto text = engine::Resources::LoadText("catalog_version");
    if (!text) return "";
    std::string version = *text;
    // Drops line ends and spaces at the end of the text: "57\r\n" becomes "57". Otherwise they
    // would end up in the server path and in the analytics event.
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r' || version.back() == ' '))
        version.pop_back();
    return version;
}

void RemoteContentSystem::SetLatestRemoteVersion(const std::string& version) {
    PersistenceManager::Set(PersistedTypes::RemoteCatalogVersion, version);
}

// Any difference counts, not just a higher number, so going back to an earlier version also
// downloads.
bool RemoteContentSystem::DownloadRemoteCatalog(const std::string& remoteVersion) {
    return PersistenceManager::Get(PersistedTypes::RemoteCatalogVersion) != remoteVersion;
}

std::string RemoteContentSystem::GetCdnPath(const std::string& version) {
    // The version comes from remote configuration: it stays one path segment.
    return GetPackageName() + "/" + GetPlatform() + "/" + engine::Url::EscapeSegment(version) + "/" + GetPlatform();
}

std::string RemoteContentSystem::GetCdnFullPath() { return CdnBaseUrl() + "/" + GetCdnPath(S().catalogVersion); }

std::string RemoteContentSystem::CdnBaseUrl() {
    if (!S().cdnBaseUrl.empty()) return S().cdnBaseUrl;
    return BackendHelper::GetContentUrl();
}

void RemoteContentSystem::SetCdnBaseUrl(const std::string& url) { S().cdnBaseUrl = url; }

// A server address listed in the shipped catalogue leads to the package copy; that test must come
// first, since such an address also starts with "http". Any other server address is rebuilt from
// the current version and the primary key, dropping the path the catalogue held.
std::string RemoteContentSystem::IdTransformFunc(const engine::ResourceLocation& location) {
    if (location.Type != engine::ResourceType::AssetBundle) return location.InternalId;
    auto it = S().redirectBundle.find(location.InternalId);
    if (it != S().redirectBundle.end()) return it->second;
    if (location.InternalId.rfind("http", 0) == 0)
        return GetCdnFullPath() + "/" + engine::Url::EscapeSegment(location.PrimaryKey);
    return location.InternalId;
}

void RemoteContentSystem::LogError(const std::string& message, bool reportToCrashReporter) {
    engine::Log::Error("[RemoteContentSystem] " + message);
    if (reportToCrashReporter) sdk::CrashReporter::RecordException("[RemoteContentSystem] " + message);
}

void RemoteContentSystem::LogDebug(const std::string& message) {
    engine::Log::Info("[RemoteContentSystem] " + message);
}

// Setup calls this once the version is settled, so the event carries the configured version or,
// without one, the built-in text.
void RemoteContentSystem::SendStatusEvent() {
    AnalyticsManager::SendEvent("asset_bundle_received", ParameterDictionary{{"catalog_version", S().catalogVersion}});
}

}  // namespace quorlin
