#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperationHandle.h"
#include "engine/ResourceLocator.h"

namespace engine {

// The addressable content facility: text assets found by key through content
// catalogues, held in bundles that ship with the program or come from the
// content server and are kept in a cache in the persistent data folder.
//
// The catalogue built into the program, <built-in content folder>/catalog.json,
// is loaded on the first use of the facility; its locator id is
// "AddressablesMainContentCatalog" and it addresses the shipped bundles by
// paths inside the built-in content folder (by default the folder
// "AddressableContent" of the built-in resources).
//
// Operations answer at once with a handle and finish in a later frame, on the
// main thread. Handles are never released automatically.
class Addressables {
public:
    static constexpr const char* kMainCatalogLocatorId = "AddressablesMainContentCatalog";
    // Downloads larger than this are refused.
    static constexpr size_t kMaxDownloadBytes = 64u << 20;

    static std::filesystem::path BuiltInContentFolder();
    static void SetBuiltInContentFolder(const std::filesystem::path& folder);  // empty: the default
    // The facility's folders in the persistent data folder: its content folder
    // (for catalogues kept by the program) and the cache of downloaded bundles.
    static std::filesystem::path ContentFolder();
    static std::filesystem::path BundleCacheFolder();

    // Values of "{Name}" parts of internal ids, read when a catalogue loads.
    static void SetVariable(const std::string& name, const std::string& value);
    static std::string Evaluate(const std::string& text);

    // Loaded catalogues, in loading order; lookups take the first that knows a key.
    static std::vector<std::shared_ptr<ResourceLocator>> ResourceLocators();
    static void RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator);

    // The rewrite of a location's internal id before it is used; none leaves ids as they are.
    using InternalIdTransform = std::function<std::string(const ResourceLocation&)>;
    static void SetInternalIdTransformFunc(InternalIdTransform transform);
    static std::string TransformInternalId(const ResourceLocation& location);

    // Loads a catalogue from a file path or an https address and adds its
    // locator; the handle's Locator is the result.
    static AsyncOperationHandle LoadContentCatalogAsync(const std::string& path);
    // Brings every bundle that `key` needs into the cache (a bundle key means
    // that bundle). Succeeds at once for shipped and already cached bundles.
    static AsyncOperationHandle DownloadDependenciesAsync(const std::string& key);
    // Loads the text asset of `key`, downloading its bundle when needed.
    static AsyncOperationHandle LoadTextAssetAsync(const std::string& key);
    static void Release(const AsyncOperationHandle& handle);
};

}  // namespace engine
