#pragma once
// The invite banner's players: QBUserGrid lays out one cell per place of the lobby, up to
// five a row, centred on its parent; QBInvitedUserView is a cell, showing a player's round
// picture or, for a place still open, the waiting placeholder.
//
// Guarantees:
// - A cell is made once per place (from the cell template, through the scene pool) and reused;
//   cells past the places asked for are deactivated, never destroyed.
// - The cell size is (parent width − 2 × corner padding − padding × columns) / columns +
//   padding, whole numbers; without a parent width, the largest (fewer than five columns) or
//   the smallest picture plus padding. The grid sits at x = −cell × (columns − 1) / 2.
// - A player's picture is the user's loaded one, else the one at its address; a user with
//   neither shows the placeholder (its picture widget emptied), never a former player's.
//
//   grid->Populate(players, mode->MaxNumPlayers(), bannerWidth);
//
// Main thread only; scene components.
#include <optional>
#include <vector>

#include "base/chat/QBLobbyDetails.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "social/ProfileDisplay.h"

namespace quenbrook {

class QBInvitedUserView : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Widget> m_parentWidget;
  engine::Handle<ProfileDisplay> m_profileDisplay;
  engine::Handle<engine::GameObject> m_waitingView;
  engine::Handle<engine::ui::Widget> m_waitingTexture;

  // No player (or one without a user): the waiting placeholder.
  void Populate(const std::optional<QBLobbyPlayer>& player, int width);
};

class QBUserGrid : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Grid> grid;
  engine::Handle<engine::GameObject> cellTemplate;  // carries a QBInvitedUserView
  int minWidth = 20, maxWidth = 40, padding = 10, _cornerPadding = 20;

  std::vector<engine::Handle<QBInvitedUserView>> userObjects;  // in place order
  int _maxCols = 5, _maxNumUsers = 10;
  bool shouldRepositionGrid = false;

  void Populate(const std::optional<std::vector<QBLobbyPlayer>>& users, int maxNumUsers, int parentWidth);

  // The cell size Populate last used.
  int CellSize() const { return cell_; }

 private:
  void Centre(int columns);

  int cell_ = 0;
};

}  // namespace quenbrook
