/*
 * Shows the title of the current league among its siblings and starts or hides its effects,
 * looking the league up afresh at each call.
 */
#include "game/League/UI/LeagueNamePanel.h"

#include <nlohmann/json.hpp>

#include "engine/ParticleSystem.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/TournamentUiParts.h"

namespace quorlin {

void LeagueNamePanel::Deserialize(const nlohmann::json& data) {
    const auto it = data.find("panelType");
    if (it == data.end() || !it->is_string()) return;
    const std::string name = it->get<std::string>();
    // The comparisons are exact; an unknown name leaves panelType unchanged.
    if (name == "ResultScreen") panelType = NamePanelType::ResultScreen;
    if (name == "Leadorboard") panelType = NamePanelType::Leadorboard;
    if (name == "Complete") panelType = NamePanelType::Complete;
}

void LeagueNamePanel::OnEnable() {
    // Nothing here shows the button again, so the other panel types keep the template's state.
    if (panelType == NamePanelType::ResultScreen) tournament_ui::Show(*this, "InfoButton", false);
    const LeagueType current = LeagueHelper::GetLeagueType();
    for (int i = 0; i < 6; ++i) {
        const auto league = static_cast<LeagueType>(i);
        tournament_ui::Show(*this, LeagueRankScreen::LeagueName(league), league == current);
    }
}

void LeagueNamePanel::StartParticles() {
    engine::GameObject* title =
        tournament_ui::FindObject(*this, LeagueRankScreen::LeagueName(LeagueHelper::GetLeagueType()));
    // Needs OnEnable to have shown the title first; after StopParticles the title is inactive and
    // this does nothing.
    if (!title || !title->ActiveSelf()) return;
    for (auto* effect : title->GetComponentsInChildren<engine::ParticleSystem>(true)) effect->Play();
}

// Ends the effects by hiding the whole title, so the title itself goes too until the next
// OnEnable.
void LeagueNamePanel::StopParticles() {
    tournament_ui::Show(*this, LeagueRankScreen::LeagueName(LeagueHelper::GetLeagueType()), false);
}

// Shows the one matching child and leaves the others as they are.
void TrophyAnimation::OnEnable() {
    tournament_ui::Show(*this, std::to_string(TournamentHelper::GetNormalizedLeagueIndex()), true);
}

}  // namespace quorlin
