/*
 * Keeps two lists of warnings sorted by ascending priority, one for failed levels and one for
 * quitting, and answers each query by running the entries' checks afresh. Registration goes
 * through Add, which keeps the order. The fail list is walked forwards, one entry per call, with a
 * cursor that the caller holds, while the quit list is read backwards as a whole.
 */
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"

namespace quorlin {
namespace {
using Entry = FailWarningHelper::WarningEntry;

struct State {
    std::vector<Entry> failWarningChecks;
    std::vector<Entry> quitWarningChecks;
};
State& S() { return engine::StaticState<State>::Get(); }

void Add(std::vector<Entry>& list, Entry entry) {
    list.push_back(std::move(entry));
    // The sort has to be stable: priorities 5, 1, 5 become 1, 5, 5 with the two fives still in the
    // order they were added. An insertion can shift later entries, so a cursor saved before it may
    // point at a different one.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
}

// Calling an empty std::function throws, so an entry without a check counts as not applying.
bool Applies(const Entry& entry) { return entry.checkFunc && entry.checkFunc(); }

std::string FailPrefab(const Entry& e) { return "FailWarningPrefabs/FailWarning" + e.type; }
std::string QuitPrefab(const Entry& e) { return "QuitFailWarningPrefabs/QuitFailWarning" + e.type; }
}  // namespace

void FailWarningHelper::AddFailWarningCheck(std::string type, std::function<bool()> checkFunc, std::string name,
                                            int priority) {
    Add(S().failWarningChecks, {std::move(type), std::move(checkFunc), std::move(name), priority});
}

void FailWarningHelper::AddQuitWarningCheck(std::string type, std::function<bool()> checkFunc, std::string name,
                                            int priority) {
    Add(S().quitWarningChecks, {std::move(type), std::move(checkFunc), std::move(name), priority});
}

bool FailWarningHelper::FailWarningExists(int& index, std::string& prefab) {
    const auto& list = S().failWarningChecks;
    prefab.clear();
    // A negative index starts at the front; one at or past the end skips the loop and ends in the
    // false result.
    for (int i = std::max(index, 0); i < static_cast<int>(list.size()); ++i) {
        if (!Applies(list[i])) continue;
        if (!engine::Resources::Exists(FailPrefab(list[i]))) {
            engine::Log::Error("FailWarning prefab not found: FailWarning" + list[i].type);
            continue;
        }
        // With entries 0 and 2 of three applying, successive calls starting at index 0 leave it at
        // 1, then at 3, and the next call returns false.
        index = i + 1;
        prefab = FailPrefab(list[i]);
        return true;
    }
    index = static_cast<int>(list.size());
    return false;
}

bool FailWarningHelper::ShouldShowQuitWarning() {
    const auto& list = S().quitWarningChecks;
    return std::any_of(list.begin(), list.end(), Applies);
}

std::vector<std::string> FailWarningHelper::GetQuitWarningPrefabs() {
    std::vector<std::string> prefabs;
    const auto& list = S().quitWarningChecks;
    // Reading the ascending list backwards gives the highest priority first; among equal
    // priorities the latest registered comes first.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Applies(*it) && engine::Resources::Exists(QuitPrefab(*it))) prefabs.push_back(QuitPrefab(*it));
    return prefabs;
}

std::string FailWarningHelper::GetQuitWarningString() {
    std::vector<std::string> names;
    const auto& list = S().quitWarningChecks;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Applies(*it)) names.push_back(it->name);
    // Both conditions count: a single name without the life warning still gets the progress
    // sentence.
    if (names.size() == 1 && LifeSystemHelper::DoesFailWarningExist()) return "You will lose one life.";
    // A list reads "A, B and C": the last name joins with " and ".
    std::string sentence = "You will lose your progress in ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) sentence += i + 1 == names.size() ? " and " : ", ";
        sentence += names[i];
    }
    return sentence + "!";
}

// These are the live lists, so a later registration can move the entries and invalidate references
// or iterators into them.
const std::vector<Entry>& FailWarningHelper::FailWarningChecks() { return S().failWarningChecks; }
const std::vector<Entry>& FailWarningHelper::QuitWarningChecks() { return S().quitWarningChecks; }

}  // namespace quorlin
