/*
 * Finds text assets by key and reads them out of bundle files, fetching bundles over HTTP when
 * their address is remote. A key goes through LocateAny to locations, EnsureBundleLocal turns a
 * bundle location into a local path, and Finish writes the outcome into the operation state that
 * the caller's handle shares. Callbacks hold that state by shared pointer, so it lives until they
 * have run. The locators, variables and id transform sit in one State without a lock, and the
 * built-in catalogue is loaded into it before the first lookup.
 */
#include "engine/Addressables.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

#include "engine/ContentBundle.h"
#include "engine/ContentCatalogData.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Url.h"
#include "engine/WebRequest.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
    // Empty means the default folder under Resources::Root().
    fs::path builtInFolder;
    std::map<std::string, std::string> variables;
    // In lookup order: the built-in catalogue goes to the front, catalogues loaded later are
    // appended.
    std::vector<std::shared_ptr<ResourceLocator>> locators;
    Addressables::InternalIdTransform transform;
    // Set once loading of the built-in catalogue has been tried, whether or not it succeeded.
    bool initialized = false;
};
State& S() { return StaticState<State>::Get(); }

using Done = std::function<void(bool ok, std::string result, std::string error)>;

// With a start position of 0, rfind can match only at the very beginning, so this is a prefix
// test. Case counts.
bool IsRemote(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Binary mode keeps the bytes unchanged. An empty file gives an empty string; nullopt means that
// the file could not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside the target and renamed, so that a kill mid-write never
// leaves a half bundle in the cache.
bool WriteFileAtomically(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    // The error is not looked at here: without the folder, opening the temporary file below fails
    // and the function returns false.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".part";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

// Ends an operation with either a text or an error, never both: the one that does not fit `ok` is
// dropped.
void Finish(const std::shared_ptr<AsyncOperationState>& op, bool ok, std::string text, std::string error) {
    op->Done = true;
    op->Status = ok ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    op->Text = ok ? std::move(text) : std::string();
    op->Exception = ok ? std::string() : std::move(error);
}

// Reads and parses a catalogue at once on the calling thread. On failure it returns null and fills
// `error`; the caller decides whether to log it or hand it to an operation.
std::shared_ptr<ResourceLocator> LoadCatalogFile(const fs::path& path, const std::string& fallbackId,
                                                 std::string& error) {
    auto text = ReadFile(path);
    if (!text) {
        error = "cannot read the catalogue " + path.string();
        return nullptr;
    }
    std::string why;
    auto data = ContentCatalogData::Parse(*text, why);
    if (!data) {
        error = "rejected the catalogue " + path.string() + ": " + why;
        return nullptr;
    }
    if (data->LocatorId.empty()) data->LocatorId = fallbackId;
    const fs::path folder = path.parent_path();
    // Variables are replaced first, because a value may turn a relative id into a web address or
    // an absolute path. What is still relative is taken from the catalogue's own folder: with the
    // catalogue in /game/content, "a/../b.bundle" becomes /game/content/b.bundle. The folder is
    // captured by value, so the function does not depend on this call's locals.
    return data->CreateLocator([folder](const std::string& raw) {
        std::string id = Addressables::Evaluate(raw);
        if (IsRemote(id) || fs::path(id).is_absolute()) return id;
        return (folder / id).lexically_normal().string();
    });
}

void EnsureInitialized() {
    State& s = S();
    if (s.initialized) return;
    // Set before loading, so a missing or rejected catalogue is reported once and not tried again
    // on every lookup.
    s.initialized = true;
    const fs::path main = Addressables::BuiltInContentFolder() / "catalog.json";
    std::error_code ec;
    if (!fs::is_regular_file(main, ec)) {
        Log::Warning("Addressables: no built-in catalogue at " + main.string());
        return;
    }
    std::string error;
    auto locator = LoadCatalogFile(main, Addressables::kMainCatalogLocatorId, error);
    if (!locator) {
        Log::Error("Addressables: " + error);
        return;
    }
    s.locators.insert(s.locators.begin(), locator);
}

// The locations of `key` in the first locator that knows it.
std::vector<ResourceLocationPtr> LocateAny(const std::string& key, std::optional<ResourceType> only) {
    EnsureInitialized();
    std::vector<ResourceLocationPtr> out;
    for (const auto& locator : S().locators) {
        if (!only || *only == ResourceType::AssetBundle) locator->Locate(key, ResourceType::AssetBundle, out);
        if (!only || *only == ResourceType::TextAsset) locator->Locate(key, ResourceType::TextAsset, out);
        if (!out.empty()) break;
    }
    return out;
}

// Makes a bundle available as a local file and answers its path.
void EnsureBundleLocal(const ResourceLocation& bundle, Done done) {
    // The transform runs before the remote test, so it can send a shipped bundle to a server or a
    // remote one to a local file.
    const std::string address = Addressables::TransformInternalId(bundle);
    if (!IsRemote(address)) {
        MainThreadDispatcher::Post([address, done] {
            std::error_code ec;
            if (fs::is_regular_file(address, ec)) {
                done(true, address, "");
            } else {
                done(false, "", "bundle file missing: " + address);
            }
        });
        return;
    }
    if (!Url::IsPlainFileName(bundle.PrimaryKey)) {  // catalogues are checked; a location made by hand may not be
        MainThreadDispatcher::Post([key = bundle.PrimaryKey, done] { done(false, "", "unusable bundle name " + key); });
        return;
    }
    // The primary key, not the address, names the cached file. A file already there is used
    // without a request, whatever the address now is.
    const fs::path cached = Addressables::BundleCacheFolder() / bundle.PrimaryKey;
    std::error_code ec;
    if (fs::is_regular_file(cached, ec)) {
        MainThreadDispatcher::Post([cached, done] { done(true, cached.string(), ""); });
        return;
    }
    HttpRequest request;
    request.Url = address;
    WebRequest::Send(std::move(request), [address, cached, done](const HttpResponse& response) {
        if (!WebRequest::Succeeded(response)) {
            done(false, "", "download of " + address + " failed: " + WebRequest::ErrorText(response));
            return;
        }
        // A body of exactly the limit, 64 * 1,048,576 = 67,108,864 bytes, still passes.
        if (response.Body.size() > Addressables::kMaxDownloadBytes) {
            done(false, "", "download of " + address + " is too large");
            return;
        }
        std::string why;
        // Parsed only as a check, before anything is written: a wrong body in the cache would be
        // picked up by the cache test above on each later call.
        if (!ContentBundle::Parse(response.Body, why)) {
            done(false, "", "download of " + address + " is not a bundle: " + why);
            return;
        }
        if (!WriteFileAtomically(cached, response.Body)) {
            done(false, "", "cannot write the bundle cache " + cached.string());
            return;
        }
        done(true, cached.string(), "");
    });
}

}  // namespace

fs::path Addressables::BuiltInContentFolder() {
    if (!S().builtInFolder.empty()) return S().builtInFolder;
    return Resources::Root() / "AddressableContent";
}

// The built-in catalogue is read once, on first use, so a folder set after that no longer changes
// which catalogue is loaded.
void Addressables::SetBuiltInContentFolder(const fs::path& folder) { S().builtInFolder = folder; }

fs::path Addressables::ContentFolder() { return Paths::PersistentDataPath() / "AddressableContent"; }
fs::path Addressables::BundleCacheFolder() { return Paths::PersistentDataPath() / "BundleCache"; }

void Addressables::SetVariable(const std::string& name, const std::string& value) { S().variables[name] = value; }

// Replaces each "{Name}" by its variable in one pass. With Host set to "cdn", "x/{Host}/{y" gives
// "x/cdn/{y": a brace that is never closed ends the loop and the rest is copied as it stands.
// Inserted values are not scanned again, so a variable cannot refer to another one.
std::string Addressables::Evaluate(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        const std::string name = text.substr(open + 1, close - open - 1);
        auto it = S().variables.find(name);
        if (it != S().variables.end()) {
            out += it->second;
        } else {
            Log::Warning("Addressables: no value for {" + name + "}");
            // An unknown name stays in the text with its braces, so it remains visible in the
            // resulting id.
            out.append(text, open, close - open + 1);
        }
        i = close + 1;
    }
    out.append(text, i, std::string::npos);
    return out;
}

// Returns a copy of the list, so a caller can loop over it while catalogues are added or removed.
std::vector<std::shared_ptr<ResourceLocator>> Addressables::ResourceLocators() {
    EnsureInitialized();
    return S().locators;
}

void Addressables::RemoveResourceLocator(const std::shared_ptr<ResourceLocator>& locator) {
    auto& list = S().locators;
    // Compares pointers, not locator ids. Removing the built-in catalogue's locator is lasting,
    // since `initialized` stays set.
    std::erase(list, locator);
}

void Addressables::SetInternalIdTransformFunc(InternalIdTransform transform) { S().transform = std::move(transform); }

std::string Addressables::TransformInternalId(const ResourceLocation& location) {
    return S().transform ? S().transform(location) : location.InternalId;
}

AsyncOperationHandle Addressables::LoadContentCatalogAsync(const std::string& path) {
    // Comes first so that the built-in catalogue stands ahead of the new one in the lookup order.
    EnsureInitialized();
    auto op = std::make_shared<AsyncOperationState>();
    // Shared by the remote and the file path. The locator joins the list only here, so lookups
    // made while the operation is still pending do not see it.
    auto finish = [op](std::shared_ptr<ResourceLocator> locator, const std::string& error) {
        if (locator) S().locators.push_back(locator);
        op->Locator = locator;
        Finish(op, locator != nullptr, "", error);
    };
    if (IsRemote(path)) {
        HttpRequest request;
        request.Url = path;
        WebRequest::Send(std::move(request), [path, finish](const HttpResponse& response) {
            if (!WebRequest::Succeeded(response) || response.Body.size() > kMaxDownloadBytes) {
                finish(nullptr, "download of the catalogue " + path + " failed: " + WebRequest::ErrorText(response));
                return;
            }
            std::string why;
            auto data = ContentCatalogData::Parse(response.Body, why);
            if (!data) {
                finish(nullptr, "rejected the catalogue " + path + ": " + why);
                return;
            }
            // A catalogue without an id of its own is known by the address it came from.
            if (data->LocatorId.empty()) data->LocatorId = path;
            // Relative addresses mean nothing on a server: only absolute ones are kept as they are.
            finish(data->CreateLocator([](const std::string& raw) { return Addressables::Evaluate(raw); }), "");
        });
        return AsyncOperationHandle(op);
    }
    std::string error;
    // The file is read right away; only the result waits for the dispatcher.
    auto locator = LoadCatalogFile(path, path, error);
    MainThreadDispatcher::Post([finish, locator, error] { finish(locator, error); });
    return AsyncOperationHandle(op);
}

AsyncOperationHandle Addressables::DownloadDependenciesAsync(const std::string& key) {
    auto op = std::make_shared<AsyncOperationState>();
    std::vector<ResourceLocationPtr> bundles;
    // A bundle location stands for itself, a text asset for all its dependencies.
    for (const auto& location : LocateAny(key, std::nullopt)) {
        if (location->Type == ResourceType::AssetBundle) {
            bundles.push_back(location);
        } else {
            for (const auto& dependency : location->Dependencies) bundles.push_back(dependency);
        }
    }
    if (bundles.empty()) {
        MainThreadDispatcher::Post([op, key] { Finish(op, false, "", "no location for the key " + key); });
        return AsyncOperationHandle(op);
    }
    struct Tally {
        size_t left;
        std::string error;
    };
    // The count is complete before the first request starts, so no early result can bring it to
    // zero while bundles are still to be asked for.
    auto tally = std::make_shared<Tally>(Tally{bundles.size(), ""});
    for (const auto& bundle : bundles) {
        EnsureBundleLocal(*bundle, [op, tally](bool ok, std::string, std::string error) {
            // The first error is kept and the others are dropped. The operation ends only after
            // the last bundle has reported, even when an earlier one failed.
            if (!ok && tally->error.empty()) tally->error = error;
            if (--tally->left == 0) Finish(op, tally->error.empty(), "", tally->error);
        });
    }
    return AsyncOperationHandle(op);
}

AsyncOperationHandle Addressables::LoadTextAssetAsync(const std::string& key) {
    auto op = std::make_shared<AsyncOperationState>();
    auto locations = LocateAny(key, ResourceType::TextAsset);
    // An asset without dependencies has no bundle to be read from, so it counts as not found.
    if (locations.empty() || locations.front()->Dependencies.empty()) {
        MainThreadDispatcher::Post([op, key] { Finish(op, false, "", "no location for the key " + key); });
        return AsyncOperationHandle(op);
    }
    const ResourceLocationPtr asset = locations.front();
    // Only the first dependency is fetched and searched for the text.
    EnsureBundleLocal(*asset->Dependencies.front(), [op, asset](bool ok, std::string path, std::string error) {
        if (!ok) {
            Finish(op, false, "", error);
            return;
        }
        auto bytes = ReadFile(path);
        std::string why;
        // `why` stays empty when the file could not be read, and the message below then leaves out
        // the reason.
        auto bundle = bytes ? ContentBundle::Parse(*bytes, why) : std::nullopt;
        if (!bundle) {
            Finish(op, false, "", "cannot read the bundle " + path + (why.empty() ? "" : ": " + why));
            return;
        }
        // The lookup inside the bundle uses the asset's id as the catalogue gives it; the
        // transform applies only to the bundle's address.
        auto text = bundle->Text(asset->InternalId);
        if (!text) {
            Finish(op, false, "", "the bundle " + path + " holds no " + asset->InternalId);
            return;
        }
        Finish(op, true, std::move(*text), "");
    });
    return AsyncOperationHandle(op);
}

// Only marks the shared state as no longer valid. An operation still running keeps its own pointer
// to the state and finishes as usual. A handle without a state is ignored.
void Addressables::Release(const AsyncOperationHandle& handle) {
    if (!handle.State()) return;
    if (!handle.State()->Valid) {
        Log::Warning("Addressables: a handle was released twice");
        return;
    }
    handle.State()->Valid = false;
}

}  // namespace engine
