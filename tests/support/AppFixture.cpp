#include "tests/support/AppFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Statics.h"

namespace quorlin::test {
namespace fs = std::filesystem;

void AppFixture::SetUp() {
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "test") + "-" + std::to_string(rd());
    for (char& c : name)
        if (c == '/') c = '_';
    // The data folder has a folder of its own: what lives beside it (the
    // store stand-in's account) goes with the test too.
    _rootDir = fs::temp_directory_path() / "quorlin-tests" / name;
    _dataDir = _rootDir / "data";
    fs::create_directories(_dataDir);
    // A completion left over from an earlier test must not run in this one.
    engine::MainThreadDispatcher::Clear();
    engine::Statics::ResetAll();
    engine::Paths::SetDataDirOverride(_dataDir);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Clock::UseManual(kStartUtc);
    // Randomised behaviour (idle variants, fly-to-target curves) replays from
    // the seed that a failing test prints.
    _seed.emplace();
}

void AppFixture::TearDown() {
    _seed.reset();  // prints the seed when the test failed
    engine::Statics::ResetAll();
    engine::MainThreadDispatcher::Clear();
    engine::Paths::SetDataDirOverride({});
    std::error_code ec;
    fs::remove_all(_rootDir, ec);
}

void AppFixture::Tick(double seconds, int fps) {
    const double dt = 1.0 / fps;
    const int frames = static_cast<int>(std::ceil(seconds * fps - 1e-6));
    TickFrames(frames, dt);
}

void AppFixture::TickFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine::Application::Tick(dt);
}

bool AppFixture::TapImage(engine::GameObject* element) {
    engine::Image* image = element ? element->GetComponent<engine::Image>() : nullptr;
    engine::Vector3 corners[4];
    if (!image || !image->ScreenCorners(corners)) {
        ADD_FAILURE() << "no picture to tap on " << (element ? element->GetName() : std::string("a missing object"));
        return false;
    }
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::Input::FeedPointerMove(centre);
    engine::Input::FeedPointerDown(centre);
    TickFrames(1);
    engine::Input::FeedPointerUp(centre);
    TickFrames(1);
    return true;
}

void AppFixture::Restart() {
    const int64_t now = static_cast<int64_t>(engine::Clock::UtcNowSeconds());
    engine::Statics::ResetAll();
    engine::Clock::UseManual(now);
    // The dropped random source would come back seeded from the system: the
    // rest of the test could not be replayed from the printed seed.
    engine::Random::Seed(_seed->Seed() + ++_restarts);
}

}  // namespace quorlin::test
