/*
 * Puts a header, filter tabs and up to three ranked entries into one widget's child views.
 * Populate is the full route: it stores the filters, sets the header, loads the tabs and then
 * hands the entries to the places. The tab bar calls back for each button's look, and that
 * callback reads the stored filters, so they must be in place before the tabs load. The entries
 * can be replaced later on their own without touching header or tabs.
 */
#include "ui/home/MiniLeaderboardView.h"

#include <optional>
#include <utility>

#include "backend/clients/ClientConstants.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "ui/screens/HUDTypes.h"
#include "ui/screens/TabBarButton.h"

namespace quenbrook::home {

using core::models::QBLeaderboardEntry;
using core::models::QBPlayerGame;

MiniLeaderboardView::Entries MiniLeaderboardView::PlaceholderEntries() {
  struct Place {
    const char* name;
    int position, score;
  };
  Entries entries;
  // Positions 1 to 3 match the three places, and three entries are enough to show both the second
  // and the third.
  for (const Place place : {Place{"Avery", 1, 50}, Place{"Blake", 2, 20}, Place{"Casey", 3, 5}})
    entries.push_back(QBLeaderboardEntry::GetLeaderboardEntry(
        QBPlayerGame::GetPlayerGame(std::string(QBConstants::platformGameId), place.name, {}, {}), place.position,
        place.score));
  return entries;
}

void MiniLeaderboardView::Start() {
  if (m_infoButton)
    m_infoButton->onClick.add([self = engine::handleOf(*this)](engine::GameObject& source) {
      if (self) self->OnInfoTapped(source);
    });
}

void MiniLeaderboardView::Populate(std::vector<std::string> filters, const std::string& header,
                                   const Entries& topRanks, std::function<void(int)> onTabSelected) {
  // Stored before SetTabs, whose button callback takes its texts from this field.
  leaderboardFilters = std::move(filters);
  SetHeader(header);
  SetTabs(leaderboardFilters, std::move(onTabSelected));
  UpdateLeaderboardViews(topRanks);
}

void MiniLeaderboardView::SetHeader(const std::string& header) {
  if (m_headerLabel) m_headerLabel->setText(header);
}

// The list passed in gives only the number of tabs; their texts come from leaderboardFilters. A
// direct caller must therefore have the same list in that field.
void MiniLeaderboardView::SetTabs(const std::vector<std::string>& tabs, std::function<void(int)> onTabSelected) {
  if (!tabBar) return;
  const engine::Handle<MiniLeaderboardView> self = engine::handleOf(*this);
  tabBar->LoadTabs(
      int(tabs.size()), std::move(onTabSelected),
      [self](screens::TabBarButton& button) {
        if (self) self->OnTabUpdated(button);
      },
      [self](screens::TabBarButton& button) {
        if (self) self->OnTabClick(button);
      },
      -1);
  SelectTab(0);
}

void MiniLeaderboardView::SelectTab(int index) {
  if (tabBar) tabBar->SelectTab(index, false);
}

void MiniLeaderboardView::OnTabUpdated(screens::TabBarButton& button) {
  const int index = button.TabIndex;
  const int count = int(leaderboardFilters.size());
  auto* tab = dynamic_cast<screens::TextTabButton*>(&button);
  // Buttons that are not text tabs, and indexes without a stored filter, keep the look they have.
  if (!tab || index < 0 || index >= count) return;
  using screens::DisplayDirection;
  // Two filters give Left and Right; a third puts Center between them. A single filter is Left,
  // since index 0 is tested first.
  const DisplayDirection shape = index == 0           ? DisplayDirection::Left
                                 : index == count - 1 ? DisplayDirection::Right
                                                      : DisplayDirection::Center;
  const engine::Color white = engine::Color::white(), black = engine::Color::black();
  tab->SetTextTab(leaderboardFilters[size_t(index)], white, white, black, white, shape);
}

void MiniLeaderboardView::UpdateLeaderboardViews(const Entries& topRanks) {
  if (!m_firstPlaceView || !m_secondPlaceView || !m_thirdPlaceView) return;
  // Visibility goes by the number of entries, null ones included, not by their positions. The
  // first place is not switched here, so a caller that passes an empty list must hide it itself.
  m_secondPlaceView->gameObject().setActive(topRanks.size() >= 2);
  m_thirdPlaceView->gameObject().setActive(topRanks.size() >= 3);
  const engine::Handle<LeaderboardEntryView> places[] = {m_firstPlaceView, m_secondPlaceView, m_thirdPlaceView};
  for (const core::models::QBLeaderboardEntryPtr& entry : topRanks) {
    // This check also guards the array below: position 1 goes to places[0] and 3 to places[2],
    // while 4 would read past the end. Of two entries with the same position, the later one is
    // written last.
    if (!entry || entry->Position() < 1 || entry->Position() > 3) continue;
    // A row the backend ranked names its player; a row made here names only the local one.
    const std::optional<api::PlayerReference> player = entry->CurrPlayerReference();
    const std::string displayName = player ? player->displayname() : entry->DisplayName();
    const std::string userName = player ? player->username() : entry->UserName();
    // Every entry is shown as offline, whatever the player's real status, because none is looked
    // up here.
    places[entry->Position() - 1]->Populate(entry->PlayerId(), core::models::OnlineStatus::Offline, displayName,
                                            userName, entry->Position(), entry->Score(), entry->IsMe(),
                                            entry->PicUrl());
  }
}

}  // namespace quenbrook::home
