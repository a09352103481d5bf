#pragma once
#include <functional>
#include <string>
#include <vector>

namespace quorlin {

// The registry of what a player loses by giving up a failed level (fail
// warnings, shown one at a time by the end-game offer) or by quitting a level
// in progress (quit warnings, listed together by the quit screen). Each
// feature that keeps such progress registers its entries at start-up with a
// check, the name used in the quit sentence and a priority; the lists are
// kept in ascending priority, equal priorities in registration order.
class FailWarningHelper {
public:
    struct WarningEntry {
        std::string type;  // picks the templates: "FailWarningPrefabs/FailWarning" + type,
                           // "QuitFailWarningPrefabs/QuitFailWarning" + type
        std::function<bool()> checkFunc;
        std::string name;
        int priority = 0;
    };

    static void AddFailWarningCheck(std::string type, std::function<bool()> checkFunc, std::string name, int priority);
    static void AddQuitWarningCheck(std::string type, std::function<bool()> checkFunc, std::string name, int priority);

    // From position `index` of the fail list, the next entry that applies and
    // whose template exists: true with its template path and `index` one past
    // it. An applying entry without a template is logged and passed over. At
    // the end: false, no template, `index` the list's length.
    static bool FailWarningExists(int& index, std::string& prefab);
    static bool ShouldShowQuitWarning();
    // The templates of the applying quit entries, highest priority first; an
    // entry without a template adds nothing.
    static std::vector<std::string> GetQuitWarningPrefabs();
    // "You will lose your progress in A, B and C!", highest priority first;
    // "You will lose one life." when the life is the only thing lost.
    static std::string GetQuitWarningString();

    static const std::vector<WarningEntry>& FailWarningChecks();
    static const std::vector<WarningEntry>& QuitWarningChecks();
};

}  // namespace quorlin
