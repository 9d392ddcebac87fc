/*
 * Builds the results screen anew each time it is enabled, from the stats and player records in the
 * shared GameManager state. OnEnable fills the scoreboard, picks the tables and titles that suit
 * the game, and calls FetchResults, which sets myScore before the hosted game is ended. The
 * scoreboard and the count tables follow one scheme: clear the table, copy id and number into a
 * vector, sort it, and make a row for each player found. The funniest-answer game adds its
 * winners' profiles last.
 */
#include "games/cards/friends/GameResults.h"

#include <algorithm>

#include "engine/Object.h"
#include "framework/JsonText.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;

namespace {

bool Funniest() {
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  return splitter && splitter->isFunniest;
}

void Clear(const Handle<engine::ui::Table>& table) {
  if (table) DeckManager::ClearChildren(table->transform());
}

void Relay(const Handle<engine::ui::Table>& table) {
  if (table) table->reposition();
}

// A row without that child gives an empty handle, which the caller passes on to PlainText.
Handle<engine::ui::Label> LabelIn(GameObject& row, const char* name) {
  engine::Transform* found = row.transform().find(name);
  return found ? found->gameObject().getComponent<engine::ui::Label>() : Handle<engine::ui::Label>();
}

}  // namespace

// Ann and Bob give "Ann,Bob can start a career in Standup"; an empty list gives the ending alone.
std::string GameResults::WinnersLine(const std::vector<ProfileInfo>& winners) {
  std::string line;
  for (size_t i = 0; i < winners.size(); ++i) line += (i ? "," : "") + winners[i].pUsername;
  return line + kStandup;
}

void GameResults::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  // The fill methods called below read the state without testing it, so they depend on this check.
  if (!state) return;
  BeginShowing();
  FillScoreboard();
  UpdateButtons();
  // The splitter's flag is looked at before gameMode, so it decides when both would apply. In that
  // case the two table titles are left as they are.
  const bool funniest = Funniest();
  if (funniest) {
    if (fooled_table) fooled_table->gameObject().setActive(false);
    if (fooler_table) fooler_table->gameObject().setActive(true);
  } else if (state->running_game.gameMode.value_or("") == "BLUFF") {
    if (fooled_table) fooled_table->gameObject().setActive(true);
    UIHandler::PlainText(fooler_title, "Most Tullier");
    UIHandler::PlainText(fooled_title, "Most Tullee");
  } else {
    // FetchResults still fills this table; it is just not shown.
    if (fooled_table) fooled_table->gameObject().setActive(false);
    UIHandler::PlainText(fooler_title, "Most Funniest answer");
    UIHandler::PlainText(fooled_title, "");
  }
  FetchResults();
  EndHostedGame("_round_end");
  if (funniest && winners_area) {
    Clear(winners_area);
    // The winners' records are shown as the stats hold them, with no lookup among the current
    // players.
    for (const ProfileInfo& winner : state->game_stats.winners) {
      if (!profile_ref) break;
      Handle<GameObject> widget = engine::instantiate(*profile_ref, &winners_area->transform());
      widget->transform().setLocalScale({1.5f, 1.5f, 1});
      widget->setActive(true);
      Handle<Tullimo::Profile> profile = widget->getComponent<Tullimo::Profile>();
      if (!profile) continue;
      profile->canSendEmoji = false;
      if (profile->picture) profile->picture->setDepth(3);
      profile->SetProfileInfo(&winner, true, false);
    }
    winners_area->setEnabled(true);
    winners_area->reposition();
  }
}

void GameResults::FillScoreboard() {
  Handle<GameManager> state = GameManager::Instance();
  // Cleared before the checks, so a game without scores leaves an empty board instead of the rows
  // of the last one.
  Clear(scoreboard);
  if (!scoreboard || !profile_ref || !state->game_stats.scores) return;
  std::vector<std::pair<std::string, int32_t>> scores;
  for (const auto& [id, value] : *state->game_stats.scores) scores.emplace_back(id, NumberOf(value));
  // Scores of A 3, B 5 and C 3 come out as B, A, C.
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const bool funniest = Funniest();
  for (const auto& [id, score] : scores) {
    const ProfileInfo* info = state->running_game.Player(id);
    if (!info) continue;  // a player who left
    Handle<GameObject> widget = engine::instantiate(*profile_ref, &scoreboard->transform());
    widget->setActive(true);
    Handle<Tullimo::Profile> profile = widget->getComponent<Tullimo::Profile>();
    if (!profile) continue;
    profile->canSendEmoji = false;
    // The id was read from this same map, so find has a match. The text is made from the stored
    // value; the int from NumberOf serves just for the order.
    profile->score = vintor::ValueText(*state->game_stats.scores->find(id));
    profile->hasBackground = funniest;
    profile->SetProfileInfo(info, true, true);
  }
  scoreboard->setEnabled(true);
  scoreboard->reposition();
}

void GameResults::FetchResults() {
  if (Funniest()) UIHandler::PlainText(winner_lbl, WinnersLine(GameManager::Instance()->game_stats.winners));
  // FillTable writes myScore only on meeting the local player with a count above zero, so without
  // this reset an earlier showing's value could remain.
  myScore = 0;
  FillTable(fooler_table, "wasPsyched", true);
  FillTable(fooled_table, "hasPsyched", false);
  Relay(fooler_table);
  Relay(fooled_table);
  Relay(tables_table);
  Relay(scroll_table);
}

void GameResults::FillTable(const Handle<engine::ui::Table>& table, const char* key, bool mine) {
  Handle<GameManager> state = GameManager::Instance();
  Clear(table);
  if (!state->game_stats.psyched) return;
  std::vector<std::pair<std::string, int32_t>> counts;
  for (const auto& [id, record] : *state->game_stats.psyched)
    if (const int32_t count = CountOf(record, key); count > 0) counts.emplace_back(id, count);
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [id, count] : counts) {
    const ProfileInfo* info = state->running_game.Player(id);
    if (!info) continue;
    // Just the "wasPsyched" pass has mine set, so the "hasPsyched" counts don't overwrite the
    // score. This stands before the widget check, so the score is kept even when the table or the
    // row template is missing.
    if (mine && Tullimo::ProfileManager::IsMe(id)) myScore = count;
    if (!table || !stat_row_ref) continue;
    Handle<GameObject> row = engine::instantiate(*stat_row_ref, &table->transform());
    row->transform().setLocalScale({1, 1, 1});
    row->setActive(true);
    UIHandler::PlainText(LabelIn(*row, "profile_name_lbl"), info->pUsername);
    UIHandler::PlainText(LabelIn(*row, "score_lbl"), std::to_string(count) + " times");
  }
}

}  // namespace jollivo::cards
