/*
 * Holds two replaceable callbacks in one shared state object and forwards a driver's questions to
 * them. With no callback installed a question gives an empty result, and the Has functions let the
 * caller tell that from an installed callback's empty answer. The wait multiplier is separate and
 * comes from the environment.
 */
#include "engine/Automation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    Automation::CellLocator cellLocator;
    Automation::ScreenLister screenLister;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void Automation::SetCellLocator(CellLocator locator) { S().cellLocator = std::move(locator); }
bool Automation::HasCellLocator() { return static_cast<bool>(S().cellLocator); }
std::optional<Vector3> Automation::LocateCell(int row, int col) {
    if (!S().cellLocator) return std::nullopt;
    return S().cellLocator(row, col);
}

void Automation::SetScreenLister(ScreenLister lister) { S().screenLister = std::move(lister); }
bool Automation::HasScreenLister() { return static_cast<bool>(S().screenLister); }
std::vector<std::string> Automation::OpenScreens() {
    if (!S().screenLister) return {};
    return S().screenLister();
}

double Automation::WallTimeScale() {
    // Runs on the first call and is then kept, so later changes to the variable have no effect and
    // a bad value is logged once.
    static const double scale = [] {
        const char* text = std::getenv("QUORLIN_TEST_TIME_SCALE");
        if (!text || !*text) return 1.0;
        double value = 0;
        const char* end = text + std::strlen(text);
        // The whole text must be consumed: "2.5" is taken, while "2x" stops at the x and gives 1.
        const auto [p, ec] = std::from_chars(text, end, value);
        if (ec != std::errc() || p != end || !std::isfinite(value) || value < 1) {
            Log::Error(std::string("QUORLIN_TEST_TIME_SCALE must be a number of at least 1, not \"") + text +
                       "\"; using 1");
            return 1.0;
        }
        return value;
    }();
    return scale;
}

}  // namespace engine
