/*
 * Populate works out one cell size for the whole grid, then walks the places in order, reusing or
 * spawning a cell for each and handing it the player at that index, or none when the list is
 * shorter. Each cell then switches between picture and placeholder by itself. The cell list only
 * grows, so its index is always the place number.
 */
#include "chat/screens/QBUserGrid.h"

#include <algorithm>
#include <cmath>

#include "framework/ScenePool.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {

void QBInvitedUserView::Populate(const std::optional<QBLobbyPlayer>& player, int width) {
  if (m_parentWidget) m_parentWidget->setSize(width, width);
  if (m_waitingTexture) QBUtility::ResizeToWidth(*m_waitingTexture, width, m_waitingTexture->height(), m_waitingTexture->width());
  const bool seated = player && player->User;
  if (seated) {
    if (!m_profileDisplay) return;
    m_profileDisplay->gameObject().setActive(true);
    m_profileDisplay->Populate(*player->User, player->User->CurrOnlineStatus());
    // The picture (and the placeholder under it) as large as the cell.
    if (const auto& picture = m_profileDisplay->DisplayPic; picture && picture->width() > 0) {
      // The whole profile display is scaled, not just the picture: one 80 wide in a cell of 40
      // gets 0.5. The width check above rules out a division by zero.
      const float scale = float(width) / float(picture->width());
      m_profileDisplay->transform().setLocalScale({scale, scale, 1});
    }
  } else if (m_profileDisplay) {
    m_profileDisplay->gameObject().setActive(false);
  }
  if (m_waitingView) m_waitingView->setActive(!seated);
}

void QBUserGrid::Populate(const std::optional<std::vector<QBLobbyPlayer>>& users, int maxNumUsers, int parentWidth) {
  const int columns = std::min(maxNumUsers, _maxCols);
  // Compared before the new count is stored; afterwards the two would be equal, and a smaller
  // lobby, which spawns no cell, would not be laid out again.
  bool relayout = maxNumUsers != _maxNumUsers;
  _maxNumUsers = maxNumUsers;
  if (grid) grid->maxPerLine = std::max(columns, 0);

  if (parentWidth >= 1) {
    // With the default paddings, a parent 400 wide and five columns: 400 - 40 - 50 = 310, so each
    // share is 62 and the cell 72.
    const int share = columns > 0 ? int(std::trunc(float(parentWidth - 2 * _cornerPadding - padding * columns))) / columns : 0;
    cell_ = padding + share;
  } else {
    cell_ = (columns < _maxCols ? maxWidth : minWidth) + padding;
  }
  if (grid) {
    grid->cellWidth = float(cell_);
    grid->cellHeight = float(cell_);
  }
  Centre(columns);

  engine::Transform* parent = grid ? &grid->transform() : &transform();
  for (int i = 0; i < maxNumUsers; ++i) {
    std::optional<QBLobbyPlayer> player;
    if (users && i < int(users->size())) player = (*users)[size_t(i)];
    engine::Handle<QBInvitedUserView> view;
    if (i < int(userObjects.size())) {
      view = userObjects[size_t(i)];
    } else {
      if (!cellTemplate) return;
      relayout = true;  // a new cell has no place yet
      engine::Handle<engine::GameObject> object = vintor::ScenePool::Spawn(cellTemplate, parent);
      object->transform().setLocalScale({1, 1, 1});
      view = object->getComponent<QBInvitedUserView>();
      userObjects.push_back(view);
    }
    if (!view) continue;
    view->gameObject().setActive(true);
    // The padding comes off again, so it stays as the gap between neighbouring pictures.
    view->Populate(player, cell_ - padding);
  }
  // A negative count cast straight to size_t would become huge and end the loop at once, leaving
  // old cells on show.
  for (size_t i = size_t(std::max(maxNumUsers, 0)); i < userObjects.size(); ++i)
    if (userObjects[i]) userObjects[i]->gameObject().setActive(false);

  if (relayout && grid) {
    grid->reposition();
    Centre(columns);
  }
}

void QBUserGrid::Centre(int columns) {
  if (!grid) return;
  // Half the distance between the first and last cell centres: five cells of 72 put the grid at
  // -144.
  const float x = -float(cell_) * float(columns - 1) / 2;
  grid->transform().setLocalPosition({x, 0, 0});
}

}  // namespace quenbrook
