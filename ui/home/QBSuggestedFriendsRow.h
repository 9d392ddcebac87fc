#pragma once
// The home screen's row of suggested friends: one cell per suggestion, copied from an
// inactive template (a ProfileDisplay for the picture and the name, a "Dismiss" child that
// takes taps) into a grid, each named after the suggested player ("Suggestion p-7").
//
// Guarantees:
// - The list is the owner's own object (shared, not copied): a dismissal removes the entry
//   from it, so the owner sees what is left.
// - When the list becomes empty the row removes itself from its table (which drops its
//   section); with three or fewer left the grid is filled again 0.2 s later, with more at once.
// - A delayed fill is cancelled when the row is disabled or filled again.
// Main thread only.
//
//   row->SetSuggestions(suggestions);   // the home screen's list
//   row->FillScrollElements();
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBPlayerDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::home {

class QBSuggestedFriendsRow : public lists::QBTableCell {
 public:
  using Suggestions = std::shared_ptr<std::vector<core::models::QBPlayerDescriptions>>;
  static constexpr int kRefillAtOrBelow = 3;
  static constexpr float kRefillDelay = 0.2f;
  static constexpr const char* kCellNamePrefix = "Suggestion ";
  static constexpr const char* kDismissButton = "Dismiss";

  engine::Handle<engine::ui::Grid> grid;
  engine::Handle<engine::GameObject> SuggestionTemplate;

  void SetSuggestions(Suggestions list) { suggestions_ = std::move(list); }
  const Suggestions& SuggestionList() const { return suggestions_; }
  void FillScrollElements();
  void Dismiss(const std::string& playerId);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Suggestions suggestions_;
};

}  // namespace quenbrook::home
