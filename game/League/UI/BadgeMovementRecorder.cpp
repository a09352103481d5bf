/*
 * Samples the registered badges over a fixed run of frames and writes the paths to one JSON file.
 * Badges are registered through static calls into a shared list, while an enabled component runs
 * the routine that fills and finally saves it. Badges should be registered before the routine
 * starts, since one added later gets fewer samples than the others. A recorder disabled before the
 * last frame writes no file.
 */
#include "game/League/UI/BadgeMovementRecorder.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/League/UI/BadgeMovementData.h"

namespace quorlin {
namespace {
struct BadgeRecord {
    engine::Tracked<engine::Transform> badge;
    BadgeMovementData samples;
};

// Kept outside the component, so RegisterBadge needs no recorder instance.
struct State {
    std::vector<BadgeRecord> records;
};
State& S() { return engine::StaticState<State>::Get(); }

// Adds one position and one rotation together, which keeps both lists equally long as
// BadgeMovementDataList::Parse demands.
void Sample() {
    for (BadgeRecord& record : S().records) {
        engine::Transform* t = record.badge.Get();
        if (!t) continue;  // a destroyed badge keeps what it has
        const engine::Vector3 p = t->GetPosition();
        record.samples.position.push_back({p.x, p.y, p.z});
        record.samples.rotation.push_back(PositionW::FromEuler(t->GetEulerAngles()));
    }
}
}  // namespace

void BadgeMovementRecorder::RegisterBadge(engine::Transform* badge) {
    if (!badge) return;
    auto& records = S().records;
    // The record of a destroyed badge tracks null and cannot match here, so its samples stay in
    // the list and are still written.
    const auto it =
        std::find_if(records.begin(), records.end(), [badge](const BadgeRecord& r) { return r.badge.Get() == badge; });
    if (it != records.end()) {
        it->samples = {};
        return;
    }
    records.push_back({engine::Tracked<engine::Transform>(badge), {}});
}

size_t BadgeMovementRecorder::RegisteredCount() {
    const auto& records = S().records;
    return static_cast<size_t>(
        std::count_if(records.begin(), records.end(), [](const BadgeRecord& r) { return r.badge.Get() != nullptr; }));
}

void BadgeMovementRecorder::Deserialize(const nlohmann::json& data) {
    outputPath = engine::TemplateFields::String(data, "outputPath", outputPath, "BadgeMovementRecorder");
}

void BadgeMovementRecorder::OnEnable() { _routine = StartRoutine(Record()); }

void BadgeMovementRecorder::OnDisable() { StopRoutine(_routine); }

engine::Routine BadgeMovementRecorder::Record() {
    for (int frame = 1;; ++frame) {
        // Sampling comes before the exit test so that frame 300 is included: frames 3, 6 and so on
        // to 300 make 100 samples.
        if (frame % SampleEvery == 0) Sample();
        if (frame == LastFrame) break;
        co_await engine::NextFrame{};
    }
    BadgeMovementDataList list;
    for (const auto& record : S().records) list.badgeMovementData.push_back(record.samples);
    const std::filesystem::path file(outputPath);
    std::error_code ec;
    // The error_code form reports a failed folder through ec instead of throwing, and the write
    // below is then skipped.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec || !engine::AtomicFile::Write(file, list.ToJson(), &error))
        engine::Log::Error("BadgeMovementRecorder: cannot write " + outputPath + ": " + (ec ? ec.message() : error));
    else
        engine::Log::Info("BadgeMovementRecorder: " + std::to_string(list.badgeMovementData.size()) +
                          " badges written to " + outputPath);
}

}  // namespace quorlin
