/*
 * Exercises catalogue parsing and addressable loading, first from files on disk and then from a
 * local test backend. A catalogue maps asset keys to bundles and bundles to addresses; loading one
 * makes its keys known, after which text loads and dependency downloads are looked up by asset
 * key. These operations return handles that complete while frames are ticked, so the tests tick
 * before reading a status and release handles when done. Configuration such as the Base variable
 * and the web client settings is static and is set before the catalogue load that needs it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Addressables.h"
#include "engine/ContentBundle.h"
#include "engine/ContentCatalogData.h"
#include "engine/Url.h"
#include "engine/WebRequest.h"
#include "tests/support/AppFixture.h"
#include "tests/support/TestBackend.h"

namespace {
namespace fs = std::filesystem;
using quorlin::test::AppFixture;

// Builds a catalogue with one bundle and one asset, A/b.txt. With assetBundle left empty the asset
// points at the listed bundle; passing another name gives an asset whose bundle the catalogue does
// not list, which Parse must reject.
std::string Catalog(const std::string& bundleKey, const std::string& assetBundle = "") {
    nlohmann::json j{{"format", "QuorlinCatalog"},
                     {"version", 1},
                     {"locatorId", "Test"},
                     {"bundles", {{{"key", bundleKey}, {"internalId", "{Base}/" + bundleKey}}}},
                     {"assets", {{{"key", "A/b.txt"}, {"bundle", assetBundle.empty() ? bundleKey : assetBundle}}}}};
    return j.dump();
}

TEST(ContentCatalogDataTest, RejectsCataloguesWhoseNamesWouldLeaveTheirFolder) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {Catalog("levels_1a2b.bundle"), true},
        {Catalog("../../x.bundle"), false},
        {Catalog("sub/levels.bundle"), false},
        {Catalog("..bundle/../x.bundle"), false},
        {Catalog("levels.txt"), false},
        {Catalog("a b.bundle"), false},
        {Catalog("levels.bundle", "other.bundle"), false},
        {R"({"format": "Other", "version": 1, "bundles": [], "assets": []})", false},
        {"not json", false},
    };
    // The result and the error text must agree: a valid catalogue leaves error empty, a rejected
    // one returns no value and fills it in.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::ContentCatalogData::Parse(c.text, error).has_value(), c.valid) << c.text;
        EXPECT_EQ(error.empty(), c.valid) << c.text;
    }
    // Slashes and spaces are escaped but dots stay, so the dot-dot can no longer act as a path
    // step of its own.
    EXPECT_EQ(engine::Url::EscapeSegment("2/../x y"), "2%2F..%2Fx%20y");
}

class AddressablesTest : public AppFixture {};

TEST_F(AddressablesTest, TextAssetsLoadByKeyThroughTheRewriteHookAndHandlesRelease) {
    const fs::path dir = DataDir() / "content";
    fs::create_directories(dir / "shipped");
    engine::ContentBundle bundle;
    bundle.Assets["A/b.txt"] = "text of b";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(dir / "shipped" / "levels.bundle") << bundle.Serialize();
    std::ofstream(dir / "catalog.json") << Catalog("levels.bundle");

    engine::Addressables::SetBuiltInContentFolder(DataDir() / "none");  // no built-in catalogue
    // The .invalid domain is reserved and never resolves, so a load that bypassed the hook would
    // fail here.
    engine::Addressables::SetVariable("Base", "https://content.invalid");
    // Without the hook the bundle would be fetched from its https address.
    engine::Addressables::SetInternalIdTransformFunc([&dir](const engine::ResourceLocation& l) {
        return l.Type == engine::ResourceType::AssetBundle ? (dir / "shipped" / l.PrimaryKey).string() : l.InternalId;
    });
    auto catalog = engine::Addressables::LoadContentCatalogAsync((dir / "catalog.json").string());
    TickFrames(1);
    ASSERT_EQ(catalog.Status(), engine::AsyncOperationStatus::Succeeded);
    ASSERT_NE(catalog.Locator(), nullptr);
    std::vector<engine::ResourceLocationPtr> bundles;
    ASSERT_TRUE(catalog.Locator()->Locate("levels.bundle", engine::ResourceType::AssetBundle, bundles));
    // The located address has {Base} filled in but is not the hook's path: the hook changes where
    // a bundle is read from, not the stored location.
    EXPECT_EQ(bundles.front()->InternalId, "https://content.invalid/levels.bundle");
    engine::Addressables::Release(catalog);
    EXPECT_FALSE(catalog.IsValid());

    // The catalogue handle is already released, yet its keys still resolve; releasing the handle
    // does not unload the locations.
    auto text = engine::Addressables::LoadTextAssetAsync("A/b.txt");
    EXPECT_FALSE(text.IsDone()) << "loads finish in a later frame";
    TickFrames(1);
    ASSERT_TRUE(text.IsDone());
    EXPECT_EQ(text.Text(), "text of b");
    engine::Addressables::Release(text);
    // After release the handle can still be asked for its text and answers with an empty string.
    EXPECT_EQ(text.Text(), "");

    auto missing = engine::Addressables::LoadTextAssetAsync("A/none.txt");
    TickFrames(1);
    EXPECT_EQ(missing.Status(), engine::AsyncOperationStatus::Failed);
    // The error names the key that was asked for, so a failed load can be traced to its caller.
    EXPECT_NE(missing.OperationException().find("A/none.txt"), std::string::npos);

    auto shipped = engine::Addressables::DownloadDependenciesAsync("A/b.txt");
    TickFrames(1);
    EXPECT_EQ(shipped.Status(), engine::AsyncOperationStatus::Succeeded) << "a shipped bundle needs no download";
}

TEST_F(AddressablesTest, ACatalogueOverHttpsBringsItsBundlesIntoTheCacheOnce) {
    quorlin::test::TestBackend backend;
    engine::WebRequest::Configure(quorlin::test::TestBackend::ClientSettings());
    engine::Addressables::SetBuiltInContentFolder(DataDir() / "none");
    engine::Addressables::SetVariable("Base", backend.Url("/v3"));
    engine::ContentBundle bundle;
    bundle.Assets["A/b.txt"] = "served b";
    backend.AddContent("v3/levels.bundle", bundle.Serialize());
    backend.AddContent("v3/catalog.json", Catalog("levels.bundle"));
    // Counts requests for the bundle in the backend's log; the comparison yields 0 or 1, which is
    // added to n for each line.
    auto count = [&backend] {
        size_t n = 0;
        for (const auto& line : backend.LogLines()) n += line.find("GET /v3/levels.bundle") != std::string::npos;
        return n;
    };

    auto catalog = engine::Addressables::LoadContentCatalogAsync(backend.Url("/v3/catalog.json"));
    // Real requests take an unknown number of frames, so this test ticks until the handle is done
    // instead of ticking once.
    ASSERT_TRUE(quorlin::test::TickUntil([&catalog] { return catalog.IsDone(); }));
    ASSERT_EQ(catalog.Status(), engine::AsyncOperationStatus::Succeeded) << catalog.OperationException();
    engine::Addressables::Release(catalog);

    auto download = engine::Addressables::DownloadDependenciesAsync("A/b.txt");
    ASSERT_TRUE(quorlin::test::TickUntil([&download] { return download.IsDone(); }));
    EXPECT_EQ(download.Status(), engine::AsyncOperationStatus::Succeeded) << download.OperationException();
    // The cached file is named after the bundle's key, which is why a key containing a folder part
    // is refused at parsing.
    EXPECT_TRUE(fs::is_regular_file(engine::Addressables::BundleCacheFolder() / "levels.bundle"));
    auto text = engine::Addressables::LoadTextAssetAsync("A/b.txt");
    ASSERT_TRUE(quorlin::test::TickUntil([&text] { return text.IsDone(); }));
    EXPECT_EQ(text.Text(), "served b");
    EXPECT_EQ(count(), 1u) << "the cached bundle is not fetched again";

    // This address was never added to the backend, so the load has to finish as Failed rather than
    // stay pending.
    auto missing = engine::Addressables::LoadContentCatalogAsync(backend.Url("/v3/none.json"));
    ASSERT_TRUE(quorlin::test::TickUntil([&missing] { return missing.IsDone(); }));
    EXPECT_EQ(missing.Status(), engine::AsyncOperationStatus::Failed);
}

}  // namespace
