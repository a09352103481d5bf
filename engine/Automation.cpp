#include "engine/Automation.h"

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

}  // namespace engine
