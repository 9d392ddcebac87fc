#pragma once
// The compact top-three leaderboard widget: a header ("DAILY", "ALL TIME"), a tab bar of
// filters, an info button and the places 1, 2 and 3. The second place shows with two
// entries or more, the third with three; an entry goes to the place of its position and one
// at any other position is not shown. A widget without all three places shows no entries.
// A row that carries its player's reference (the backend's) shows that player's names; any
// other row shows names for the local player only.
// The tab and info taps do nothing beyond the tab bar's own highlighting.
// Main thread only.
//
//   mini->Populate({"Friends", "Global"}, "DAILY", MiniLeaderboardView::PlaceholderEntries(), [](int) {});
#include <functional>
#include <string>
#include <vector>

#include "backend/clients/models/QBLeaderboardEntry.h"
#include "engine/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "ui/home/LeaderboardEntryView.h"
#include "ui/screens/TabBarView.h"

namespace quenbrook::home {

class MiniLeaderboardView : public engine::Behaviour {
 public:
  using Entries = std::vector<core::models::QBLeaderboardEntryPtr>;

  engine::Handle<engine::ui::Label> m_headerLabel;
  engine::Handle<LeaderboardEntryView> m_firstPlaceView, m_secondPlaceView, m_thirdPlaceView;
  engine::Handle<screens::TabBarView> tabBar;
  engine::Handle<engine::ui::EventListener> m_infoButton;
  std::vector<std::string> leaderboardFilters;

  // No ranking reaches the widgets yet: three made-up players at positions 1, 2 and 3 with
  // 50, 20 and 5, each a new platform game record, made afresh for every call.
  static Entries PlaceholderEntries();

  void Populate(std::vector<std::string> filters, const std::string& header, const Entries& topRanks,
                std::function<void(int)> onTabSelected);
  void SetHeader(const std::string& header);
  void SetTabs(const std::vector<std::string>& tabs, std::function<void(int)> onTabSelected);
  void SelectTab(int index);
  void UpdateLeaderboardViews(const Entries& topRanks);
  void OnTabUpdated(screens::TabBarButton& button);
  void OnTabClick(screens::TabBarButton&) {}
  void OnInfoTapped(engine::GameObject&) {}

 protected:
  void Start() override;
};

}  // namespace quenbrook::home
