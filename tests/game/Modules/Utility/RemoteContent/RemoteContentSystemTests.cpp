/*
 * Drives the remote content item against a test content server, from choosing a catalogue version
 * to loading text out of a downloaded bundle. A test publishes version 2, initializes the item and
 * ticks frames until its callback arrives, then checks the server's request log, the cache folder
 * and what the asset keys resolve to. The fixture extends the shipped catalogue by one bundle, so
 * a download of anything else stands out. The failure tests initialize the item themselves and
 * wait for a log message, because completion must not arrive while the server is down or its
 * content unusable. Connect has to run again after every Restart, before the item starts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Addressables.h"
#include "engine/Clock.h"
#include "engine/ContentBundle.h"
#include "engine/ContentCatalogData.h"
#include "engine/Resources.h"
#include "engine/WebRequest.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/GzipText.h"
#include "tests/support/RealTime.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/TestBackend.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;

// The content server's folder of a version.
std::string Folder(const std::string& version) { return "com.nubo.quorlin/Android/" + version + "/Android/"; }

class RemoteContentTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Connect();
    }
    // What every start does before the item runs: the content server and the
    // configured content version of this build.
    void Connect() {
        // Kept apart from SetUp because a test that restarts the program must set all of this up
        // once more.
        analytics = test::AddRecordingPlatform();
        RemoteContentSystem::SetCdnBaseUrl(backend.Url());
        engine::WebRequest::Configure(test::TestBackend::ClientSettings());
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            // This build's entry, and another build's beside it.
            const int build = VersionHelper::Version();
            // The neighbouring build is given version 7, so picking the wrong entry shows up as a
            // version other than 2.
            if (key == ConfigKey::CatalogVersion)
                return fmt::format(R"({{"CatalogDictionary": {{"drd-b{}": "2", "drd-b{}": "7"}}}})", build, build + 1);
            // An empty answer means that this provider has no value for the key.
            return std::nullopt;
        });
    }

    // Version 2 keeps the shipped level bundle and adds one of its own.
    std::string CatalogV2(const std::string& newBundle = "extra_v2.bundle") {
        std::string error;
        auto shipped = engine::ContentCatalogData::Parse(
            *engine::Resources::LoadText("AddressableContent/Android/remote_catalog"), error);
        EXPECT_TRUE(shipped) << error;
        engine::ContentCatalogData data = *shipped;
        // The extended catalogue gets an identifier of its own, so it does not share the shipped
        // one's.
        data.LocatorId = "QuorlinContent2";
        // The address keeps its {CDN_BaseUrl} placeholder. The address requested for a bundle is
        // built by IdTransformFunc from the bundle's name, as the last fixture test shows.
        data.Bundles.push_back({newBundle, "{CDN_BaseUrl}/" + Folder("2") + newBundle});
        // The last field names the asset inside the bundle and must equal the key that Publish
        // fills, or the text cannot be found after the download.
        data.Assets.push_back({"Extra/hello.txt", newBundle, "Extra/hello.txt"});
        return data.Serialize();
    }
    // Chooses which forms of the catalogue the server offers; the new bundle is published either
    // way. Calling it again puts the good bundle back in place of one that a test has spoiled.
    void Publish(bool gz, bool plain = true) {
        const std::string catalog = CatalogV2();
        if (plain) backend.AddContent(Folder("2") + "remote_catalog.json", catalog);
        if (gz) backend.AddContent(Folder("2") + "remote_catalog.json.gz", test::Gzipped(catalog));
        engine::ContentBundle bundle;
        bundle.Assets["Extra/hello.txt"] = "hello from version 2";
        backend.AddContent(Folder("2") + "extra_v2.bundle", bundle.Serialize());
    }

    // Returns false if the completion does not arrive while TickUntil waits. The callback compares
    // the type, so completion reported for another item would not count.
    bool Start() {
        item = std::make_shared<RemoteContentSystem>();
        completed = false;
        item->Initialize([this](InitializableType type) { completed = type == InitializableType::RemoteContent; });
        return test::TickUntil([this] { return completed; });
    }

    // Drops the first word of each log line so that an entry begins with its method, which
    // CountRequests relies on.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& line : backend.LogLines())
            if (line.find(" GET ") != std::string::npos || line.find(" HEAD ") != std::string::npos)
                out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    size_t CountRequests(const std::string& method, const std::string& tail) const {
        const auto all = Requests();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& r) {
            // The space after the tail ends the path, so counting "/remote_catalog.json" leaves
            // out requests for "/remote_catalog.json.gz". A tail of just ".bundle" counts requests
            // for bundles of every name.
            return r.rfind(method + " ", 0) == 0 && r.find(tail + " ") != std::string::npos;
        }));
    }

    std::optional<std::string> LoadText(const std::string& key) {
        auto handle = engine::Addressables::LoadTextAssetAsync(key);
        test::TickUntil([&handle] { return handle.IsDone(); });
        std::optional<std::string> text;
        // The text is copied out before the handle is released. A failed load leaves the optional
        // empty, which differs from an asset with empty text.
        if (handle.Status() == engine::AsyncOperationStatus::Succeeded) text = handle.Text();
        engine::Addressables::Release(handle);
        return text;
    }

    test::TestBackend backend;
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    std::shared_ptr<RemoteContentSystem> item;
    bool completed = false;
};

TEST_F(RemoteContentTest, NewerVersionTakesTheCompressedCatalogueCachesItAndFetchesOnlyNewBundles) {
    Publish(true);
    ASSERT_TRUE(Start());
    EXPECT_EQ(RemoteContentSystem::GetCatalogVersion(), "2");
    // One HEAD request finds out whether the compressed catalogue exists, and only then is it
    // fetched; the plain one is not touched.
    EXPECT_EQ(CountRequests("HEAD", "/remote_catalog.json.gz"), 1u);
    EXPECT_EQ(CountRequests("GET", "/remote_catalog.json.gz"), 1u);
    EXPECT_EQ(CountRequests("GET", "/remote_catalog.json"), 0u);
    EXPECT_EQ(CountRequests("GET", "/extra_v2.bundle"), 1u);
    EXPECT_EQ(CountRequests("GET", ".bundle"), 1u) << "the shipped level bundle is not downloaded";
    EXPECT_TRUE(fs::is_regular_file(engine::Addressables::ContentFolder() / "Android" / "remote_catalog.json"));
    // False means that version 2 needs no further download. The rejected catalogue further down
    // gets true from the same call.
    EXPECT_FALSE(RemoteContentSystem::DownloadRemoteCatalog("2"));
    TickFrames(2);  // the status event follows the completion
    const auto* status = analytics->Last("asset_bundle_received");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->parameters.TryGet("catalog_version")->ToString(), "2");

    // Keys now resolve through version 2: its own asset from the cache, the
    // levels from the package.
    EXPECT_EQ(LoadText("Extra/hello.txt").value_or(""), "hello from version 2");
    EXPECT_TRUE(LoadText("MainLevels1/level1.txt").has_value());
    EXPECT_EQ(CountRequests("GET", ".bundle"), 1u);

    // The next start uses the cached catalogue and the cached bundle.
    const size_t before = Requests().size();
    // The cache folder outlives the restart. The request count must not move at all, so not even
    // the HEAD probe is repeated for a cached version.
    Restart();
    Connect();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Requests().size(), before);
    EXPECT_EQ(LoadText("Extra/hello.txt").value_or(""), "hello from version 2");
}

// The HEAD probe finds no compressed copy, so the item goes straight to the plain catalogue
// without trying to GET the missing one.
TEST_F(RemoteContentTest, WithoutACompressedCopyThePlainCatalogueIsFetched) {
    Publish(false);
    ASSERT_TRUE(Start());
    EXPECT_EQ(CountRequests("HEAD", "/remote_catalog.json.gz"), 1u);
    EXPECT_EQ(CountRequests("GET", "/remote_catalog.json.gz"), 0u);
    EXPECT_EQ(CountRequests("GET", "/remote_catalog.json"), 1u);
    EXPECT_EQ(LoadText("Extra/hello.txt").value_or(""), "hello from version 2");
}

TEST_F(RemoteContentTest, NoVersionForThisBuildUsesTheShippedContentWithoutNetwork) {
    // Added after the provider from Connect and answering in its place: had that one been asked,
    // the version would be 2 and the server would see requests. The case needs a build number
    // other than 57, the only one listed here.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::CatalogVersion) return R"({"CatalogDictionary": {"drd-b57": "9"}})";
        return std::nullopt;
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(RemoteContentSystem::GetCatalogVersion(), "1");
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(analytics->Last("asset_bundle_received")->parameters.TryGet("catalog_version")->ToString(), "1");
    EXPECT_TRUE(LoadText("MainLevels1/LevelsInfo.json").has_value());
}

TEST_F(RemoteContentTest, AServerThatIsDownIsRetriedWithGrowingWaitsUntilItComesBack) {
    Publish(true);
    // The content is published already, so the stopped server is all that stands in the way and
    // starting it again is enough to finish.
    backend.Server().Stop();
    std::vector<double> retries;
    // Notes the game time of each retry message. The handler refers to a local vector, so it must
    // be removed before the test ends.
    const int handler = engine::Log::AddHandler([&retries](engine::LogLevel, const std::string& message) {
        if (message.find("Error while initializing bundles. Retrying...") != std::string::npos)
            retries.push_back(engine::Clock::UnscaledTime());
    });
    // The Start helper is not used here because it would wait for a completion that cannot come
    // yet.
    item = std::make_shared<RemoteContentSystem>();
    item->Initialize([this](InitializableType) { completed = true; });
    // Time stands still while a request is under way (however long a loaded
    // machine takes to fail it), so the gaps between failures are the waits
    // themselves (to one step of 0.05 s).
    for (int step = 0; step < 400 && retries.size() < 7; ++step) {
        const auto deadline = std::chrono::steady_clock::now() + test::ScaledWallTime(std::chrono::seconds(10));
        while (engine::WebRequest::InFlight() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a request to a server that is down did not fail";
            // A frame of zero length lets a finished request be handled without moving the game
            // clock.
            TickFrames(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        TickFrames(1, 0.05);
    }
    engine::Log::RemoveHandler(handler);
    ASSERT_GE(retries.size(), 7u);
    // Each wait is 0.5 s longer than the one before until it reaches 2.5 s, where it stays; the
    // repeated last value checks that limit.
    const double waits[] = {0.5, 1.0, 1.5, 2.0, 2.5, 2.5};
    // The tolerance of 0.11 s is a little over two steps of 0.05 s, because a message can be
    // noticed only on a step.
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(retries[k + 1] - retries[k], waits[k], 0.11) << k;
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Logs().Contains("[RemoteContentSystem] Failed to load remote catalog: ", engine::LogLevel::Error));

    // Nothing is initialized again: the item's own next retry has to find the server and complete.
    ASSERT_TRUE(backend.Server().Start());
    EXPECT_TRUE(test::TickUntil([this] { return completed; }));
    EXPECT_EQ(RemoteContentSystem::GetCatalogVersion(), "2");
}

TEST_F(RemoteContentTest, ACatalogueNamingABundleOutsideTheCacheIsRejected) {
    std::string catalog = CatalogV2();
    const std::string escaping = "../../x.bundle";
    size_t at = catalog.find("extra_v2.bundle");
    // Searching from the start each time comes to an end because the replacement does not contain
    // the name being replaced.
    while (at != std::string::npos) {
        catalog.replace(at, std::string("extra_v2.bundle").size(), escaping);
        at = catalog.find("extra_v2.bundle");
    }
    backend.AddContent(Folder("2") + "remote_catalog.json", catalog);
    item = std::make_shared<RemoteContentSystem>();
    item->Initialize([this](InitializableType) { completed = true; });
    // However long a loaded machine takes to answer: the refusal, never the completion.
    EXPECT_TRUE(test::TickUntil([this] {
        return Logs().Contains("[RemoteContentSystem] Failed to load remote catalog.", engine::LogLevel::Error);
    }));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Logs().Contains("unusable bundle \"../../x.bundle\"", engine::LogLevel::Error));
    // The refusal has to come before any download, so the server sees no request for the bundle
    // and nothing is written two folders above the cache.
    EXPECT_EQ(CountRequests("GET", "x.bundle"), 0u);
    EXPECT_FALSE(fs::exists(engine::Addressables::BundleCacheFolder() / escaping));
    EXPECT_TRUE(RemoteContentSystem::DownloadRemoteCatalog("2")) << "a rejected version is not recorded";
}

// A bundle whose format field is not a text used to throw out of its reader
// inside the download's completion, leaving the download unfinished for ever.
TEST_F(RemoteContentTest, ABundleOfAnotherFormatFailsItsDownloadAndIsRetried) {
    Publish(false);
    // Replaces the good bundle under the same address with one whose format is a number. The
    // catalogue stays valid, so the failure comes from reading the bundle.
    backend.AddContent(Folder("2") + "extra_v2.bundle", R"({"format":0})");
    item = std::make_shared<RemoteContentSystem>();
    item->Initialize([this](InitializableType) { completed = true; });
    // However long a loaded machine takes to answer: the failed download, never the completion.
    EXPECT_TRUE(test::TickUntil([this] {
        return Logs().Contains("[RemoteContentSystem] Failed to download new bundles", engine::LogLevel::Error);
    }));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Logs().Contains("\"format\" must be a text, not 0", engine::LogLevel::Error)) << Logs().AllText();
    // A bundle that cannot be read must not stay in the cache, where a retry or a later start
    // would take it for the finished download.
    EXPECT_FALSE(fs::exists(engine::Addressables::BundleCacheFolder() / "extra_v2.bundle"));

    // Puts the good bundle back while the same item is still retrying, and its next attempt
    // completes the start.
    Publish(false);
    ASSERT_TRUE(test::TickUntil([this] { return completed; }));
    EXPECT_EQ(LoadText("Extra/hello.txt"), "hello from version 2");
    // A lower bound, since the number of failed attempts before the good bundle appears depends on
    // timing.
    EXPECT_GE(CountRequests("GET", "/extra_v2.bundle"), 2u);
}

TEST_F(RemoteContentTest, VersionsAndBundleNamesStayOneUrlSegment) {
    // Each slash in the version becomes %2F, so the dots between them cannot climb out of the
    // version's folder and the path keeps its number of segments.
    RemoteContentSystem::UseRemoteVersion("2/../../admin");
    EXPECT_EQ(RemoteContentSystem::GetCdnFullPath(),
              backend.Url() + "/com.nubo.quorlin/Android/2%2F..%2F..%2Fadmin/Android");
    engine::ResourceLocation location;
    location.Type = engine::ResourceType::AssetBundle;
    location.PrimaryKey = "a b.bundle";
    location.InternalId = "https://elsewhere.example/a b.bundle";
    // A bundle's address comes from its key under the configured content path, with the space
    // written as %20; the other host in its InternalId is ignored.
    EXPECT_EQ(RemoteContentSystem::IdTransformFunc(location), RemoteContentSystem::GetCdnFullPath() + "/a%20b.bundle");
    // For a resource that is not a bundle the InternalId comes back unchanged.
    location.Type = engine::ResourceType::TextAsset;
    EXPECT_EQ(RemoteContentSystem::IdTransformFunc(location), location.InternalId);
}

// Versions must be texts, so the number 3 is refused where "3" passes. A missing dictionary and
// broken JSON also give false instead of an exception.
TEST(RemoteCatalogDataTest, ValidatesTheDictionary) {
    RemoteCatalogData data;
    EXPECT_TRUE(data.TryValidate(R"({"CatalogDictionary": {"drd-b57": "3"}})", false));
    EXPECT_FALSE(data.TryValidate(R"({"CatalogDictionary": {"drd-b57": 3}})", false));
    EXPECT_FALSE(data.TryValidate("{}", false));
    EXPECT_FALSE(data.TryValidate("{", false));
}

}  // namespace
}  // namespace quorlin
