#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ResourceLocation.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"

namespace quorlin {

// The start-up item RemoteContent: chooses the content version of this build
// (CatalogVersion, else the shipped "catalog_version"), brings that version's
// catalogue from the content server into the cache, loads it and downloads
// the bundles that did not ship; retries until it succeeds. Afterwards every
// key of the content facility resolves through the version in use.
class RemoteContentSystem : public IInitializable {
public:
    // Start-up hook: registers the item (awaits RemoteConfig, holds the loading screen).
    static void AddToInitializer();
    void Initialize(std::function<void(InitializableType)> callback) override;

    // The content version in use; empty until the item has chosen it.
    static std::string CatalogVersion();
    static std::string GetCatalogVersion() { return CatalogVersion(); }
    static void UseRemoteVersion(const std::string& version);
    // The version CatalogVersion names for this build; none when it names none.
    static std::optional<std::string> GetRemoteVersion();
    static std::string GetLocalVersion();
    static void SetLatestRemoteVersion(const std::string& version);
    // Whether the catalogue of `remoteVersion` still has to be downloaded.
    static bool DownloadRemoteCatalog(const std::string& remoteVersion);

    static std::string GetPlatformSuffix() { return "drd"; }
    static std::string GetPlatform() { return "Android"; }
    static std::string GetPackageName() { return "com.nubo.quorlin"; }
    static std::string GetCdnPath(const std::string& version);
    static std::string GetCdnFullPath();
    // The content server's base address: the backend settings' content
    // address (BackendHelper::GetContentUrl). A test may set another.
    static std::string CdnBaseUrl();
    static void SetCdnBaseUrl(const std::string& url);

    // The address rewrite installed into the content facility.
    static std::string IdTransformFunc(const engine::ResourceLocation& location);

    static void LogError(const std::string& message, bool reportToCrashReporter);
    static void LogDebug(const std::string& message);
    static void SendStatusEvent();
};

}  // namespace quorlin
