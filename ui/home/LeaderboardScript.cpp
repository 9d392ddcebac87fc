/*
 * Runs the leaderboard popup. Enabling it takes the current leaderboard from the manager, copies
 * its entries into LeaderBoardList and sizes the table, whose row callback then fills each row
 * from that list by index. Loaded and closed events are raised as the popup is enabled and
 * disabled, so listeners hear of it however it was shown or hidden.
 */
#include "ui/home/LeaderboardScript.h"

#include <exception>
#include <optional>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/Log.h"
#include "framework/api/LeaderboardManager.h"
#include "platform/events/GameActionManager.h"
#include "ui/home/LeaderboardItemUI.h"
#include "ui/popups/PopupManager.h"
#include "framework/QBDebug.h"

namespace quenbrook::home {

using LeaderboardActions = core::GameActionManager::LeaderboardActions;

void LeaderboardScript::ShowLeaderboard(bool value, const std::string& gamename, const std::string& leaderboardname) {
  gameObject().setActive(value);
  if (LeaderboardHeaderLabel) LeaderboardHeaderLabel->setText(leaderboardname);
  if (GameHeaderLabel) GameHeaderLabel->setText(gamename);
}

void LeaderboardScript::Start() {
  if (CloseButton)
    CloseButton->onClick.add([self = engine::handleOf(*this)](engine::GameObject&) {
      if (self) self->OnCloseTapped();
    });
}

void LeaderboardScript::OnEnable() {
  // The flag keeps the handlers from being added again each time the popup opens. Without a table
  // it stays false, so a later enable tries again. The handlers must be in place before
  // UpdateTable, whose Populate depends on them to fill the rows.
  if (!isDelegateAdded && TableList) {
    const engine::Handle<LeaderboardScript> self = engine::handleOf(*this);
    TableList->OnRowClicked.add([self](int index, lists::QBPoolableGridItem& row) {
      if (self) self->ItemClicked(index, row);
    });
    TableList->OnRowUpdate.add([self](int index, lists::QBPoolableGridItem& row) {
      if (self) self->PopulateItem(index, row);
    });
    isDelegateAdded = true;
  }
  try {
    CurrentLeaderboard = vintor::api::LeaderboardManager::CurrentLeaderboard();
  } catch (const std::exception& error) {
    // A build that ships no leaderboards shows the empty popup, as an empty catalogue does.
    vintor::QBDebug::LogError(std::string("leaderboard popup: ") + error.what());
    CurrentLeaderboard = nullptr;
  }
  UpdateTable();
  LeaderboardActions::OnLeaderboardLoaded.raise();
}

void LeaderboardScript::OnDisable() { LeaderboardActions::OnLeaderboardClosed.raise(); }

// Shows a given leaderboard without raising the loaded event. It lasts until the next enable,
// which takes the manager's current one again.
void LeaderboardScript::PopulateTable(std::shared_ptr<vintor::api::Leaderboard> item) {
  CurrentLeaderboard = std::move(item);
  UpdateTable();
}

void LeaderboardScript::UpdateTable() {
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
  // Undoes OnCloseTapped, which switches the table object off separately from the popup.
  if (TableList) TableList->gameObject().setActive(true);
  if (!CurrentLeaderboard) return;
  LeaderBoardList.clear();
  if (const auto items = CurrentLeaderboard->Items())
    for (const auto& item : *items) LeaderBoardList.push_back(item);
  if (TableList) TableList->Populate(int(LeaderBoardList.size()), 0, true, -1, -1);
}

void LeaderboardScript::PopulateItem(int index, lists::QBPoolableGridItem& row) {
  if (index < 0 || index >= int(LeaderBoardList.size()) || !LeaderBoardList[size_t(index)]) return;
  auto* ui = row.gameObject().getComponent<LeaderboardItemUI>().get();
  if (!ui) return;
  const vintor::api::LeaderboardItem& item = *LeaderBoardList[size_t(index)];
  const std::string name = item.PlayerName().value_or("");
  const std::optional<std::string> me = PlayerProfile::PlayerName();
  // The local player is recognised by name; with no name in the profile, no row is highlighted.
  const bool isMe = me && *me == name;
  // The player's own score comes from the local profile while the rank still comes from the
  // leaderboard. With 120 on the board and 150 in the profile, the row shows 150 beside the
  // board's rank.
  const int score = isMe ? PlayerProfile::Score() : item.Score();
  ui->SetDetails(name, std::to_string(score), std::to_string(item.Rank()), isMe);
}

void LeaderboardScript::OnCloseTapped() {
  if (TableList) TableList->gameObject().setActive(false);
  // Also resets both headers, so the last game's titles do not remain on the hidden popup.
  ShowLeaderboard(false, "", kDefaultHeader);
}

}  // namespace quenbrook::home
