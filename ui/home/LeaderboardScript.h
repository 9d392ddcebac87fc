#pragma once
// The leaderboard popup of the popup layer: the rows of the framework's current leaderboard
// with rank, name and score. The local player's row (the same name) is highlighted and shows
// the score this device keeps, whatever the model says. Each enabling re-reads the current
// leaderboard and rebuilds the rows; enabling raises OnLeaderboardLoaded and disabling
// OnLeaderboardClosed. The close button hides it, the header back at "Leaderboards" and the
// game label empty.
// Main thread only.
//
//   popups->ShowLeaderboard(true, game->Title(), "Leaderboards");
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "framework/api/Leaderboard.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::home {

class LeaderboardScript : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultHeader = "Leaderboards";

  engine::Handle<engine::ui::EventListener> CloseButton;
  engine::Handle<engine::ui::Label> LeaderboardHeaderLabel, GameHeaderLabel;
  engine::Handle<lists::QBPoolableGrid> TableList;

  std::shared_ptr<vintor::api::Leaderboard> CurrentLeaderboard;
  std::vector<std::shared_ptr<vintor::api::LeaderboardItem>> LeaderBoardList;

  // Shows or hides the popup; an empty game name empties the game label.
  void ShowLeaderboard(bool value, const std::string& gamename, const std::string& leaderboardname);
  // Shows another model (none: the grid stays as it is).
  void PopulateTable(std::shared_ptr<vintor::api::Leaderboard> item);
  void PopulateItem(int index, lists::QBPoolableGridItem& row);
  void ItemClicked(int, lists::QBPoolableGridItem&) {}

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateTable();
  void OnCloseTapped();

  bool isDelegateAdded = false;
};

}  // namespace quenbrook::home
