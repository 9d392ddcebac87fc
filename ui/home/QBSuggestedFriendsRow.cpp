/*
 * Draws the shared suggestion list into grid cells and handles their dismissal. A tap on a cell's
 * dismiss child edits the list first; the row then leaves its table, refills at once or refills
 * after a delay, depending on how many suggestions remain.
 */
#include "ui/home/QBSuggestedFriendsRow.h"

#include <algorithm>
#include <utility>

#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "social/ProfileDisplay.h"
#include "ui/home/TemplateCells.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::home {

// The delayed invoke in Dismiss finds the fill by this name, so the two strings must match.
void QBSuggestedFriendsRow::Awake() { registerOperation("FillScrollElements", &QBSuggestedFriendsRow::FillScrollElements); }

void QBSuggestedFriendsRow::OnDisable() {
  cancelInvoke();
  QBTableCell::OnDisable();
}

void QBSuggestedFriendsRow::FillScrollElements() {
  // A direct fill makes a pending delayed one needless.
  cancelInvoke("FillScrollElements");
  if (!grid) return;
  const int count = suggestions_ ? int(suggestions_->size()) : 0;
  for (int i = 0; i < count; ++i) {
    engine::Handle<engine::GameObject> cell = TemplateCellAt(*grid, SuggestionTemplate, i);
    if (!cell) break;
    const core::models::QBPlayerReference& player = (*suggestions_)[size_t(i)].Player;
    cell->setName(kCellNamePrefix + player.PlayerId);
    if (engine::Handle<ProfileDisplay> display = cell->getComponent<ProfileDisplay>())
      display->Populate(player.PlayerId, player.DisplayName, player.AvatarUrl, core::models::OnlineStatus::Offline,
                        nullptr, false);
    if (engine::Transform* dismiss = cell->transform().find(kDismissButton)) {
      engine::ui::EventListener& taps = engine::ui::EventListener::get(dismiss->gameObject());
      // A cell used by an earlier fill may still carry that fill's handler; without the clear, one
      // tap could dismiss two players.
      taps.onClick.clear();
      // The player id is copied, not the index, because a dismissal erases the entry and shifts
      // those after it. The handle covers a row destroyed before the tap.
      taps.onClick.add([self = engine::handleOf(*this), id = player.PlayerId](engine::GameObject&) {
        if (self) self->Dismiss(id);
      });
    }
  }
  HideTemplateCellsFrom(*grid, count);
}

void QBSuggestedFriendsRow::Dismiss(const std::string& playerId) {
  if (!suggestions_) return;
  // Every entry with this id goes, duplicates included; an id not in the list changes nothing.
  const auto gone = std::remove_if(suggestions_->begin(), suggestions_->end(),
                                   [&](const core::models::QBPlayerDescriptions& s) { return s.Player.PlayerId == playerId; });
  if (gone == suggestions_->end()) return;
  suggestions_->erase(gone, suggestions_->end());
  if (suggestions_->empty()) {
    if (lists::QBTableView* table = PoolableTable.get()) table->RemoveRow(SectionIndex, RowIndex);
    return;
  }
  if (int(suggestions_->size()) <= kRefillAtOrBelow) {
    // The delayed refill would leave the dismissed player visible until it runs, so that cell is
    // hidden right away, found by the name the fill gave it.
    if (engine::Transform* cell = grid ? grid->transform().find(kCellNamePrefix + playerId) : nullptr)
      cell->gameObject().setActive(false);
    invoke("FillScrollElements", kRefillDelay);
  } else {
    FillScrollElements();
  }
}

}  // namespace quenbrook::home
