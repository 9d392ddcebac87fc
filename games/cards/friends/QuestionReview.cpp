/*
 * Shows how a question went: who picked which answer, the scoreboard with ready ticks and, in the
 * bluff mode, the real answer and whom the player fooled. Each time the screen is enabled it is
 * rebuilt from GameManager's running_game and game_stats; replies heard through the connector then
 * add ticks, rebuild the scoreboard or fade to the next question. The ids in ticked_id outlive the
 * scoreboard widgets, so a rebuild can restore their ticks. Once the game is over, the button
 * leads to the results panel instead.
 */
#include "games/cards/friends/QuestionReview.h"

#include <algorithm>
#include <charconv>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "games/cards/friends/GameFiller.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/shell/EmojiManager.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;
using vintor::JsonObject;
namespace room = Constant::GameCommands;

namespace {

// A name that is not found gives an empty handle. Callers test it before use, so a row template
// may lack any of these parts.
Handle<GameObject> Child(GameObject& parent, const char* name) {
  engine::Transform* found = parent.transform().find(name);
  return found ? engine::handleOf(found->gameObject()) : Handle<GameObject>();
}

void Clear(const Handle<engine::ui::Table>& table) {
  if (table) DeckManager::ClearChildren(table->transform());
}

// A score as the results give it: a number, or a number in text.
int64_t ScoreOf(const vintor::JsonValue& value) {
  // Scores are compared as numbers, so "10" ranks above "9", which a text comparison would
  // reverse. Text that does not start with a number, or one too large for 64 bits, leaves score at
  // 0.
  if (value.isInteger()) return value.asInteger();
  const std::string text = vintor::ValueText(value);
  int64_t score = 0;
  std::from_chars(text.data(), text.data() + text.size(), score);
  return score;
}

}  // namespace

// The names keep the order given: {"Ann", "Bo"} gives "You Tullied\nAnn,Bo!", since each name but
// the last is followed by a comma.
std::string QuestionReview::Verdict(const std::vector<std::string>& fooled) {
  if (fooled.empty()) return "You Tullied\nNO ONE!";
  std::string line = "You Tullied\n";
  for (size_t i = 0; i < fooled.size(); ++i) line += fooled[i] + (i + 1 < fooled.size() ? "," : "!");
  return line;
}

// Searches the present players first, then the disconnected ones, so a pick made by someone who
// has since dropped still gets a name and picture. The result is a copy, or nullopt for an id in
// neither map.
std::optional<ProfileInfo> QuestionReview::GetPlayerInfo(const RunningGame& game, const std::string& id) {
  for (const PlayerMap* players : {&game.pPlayersInfo, &game.pDisconnectedPlayersInfo})
    for (const auto& [key, info] : *players)
      if (key == id) return info;
  return std::nullopt;
}

void QuestionReview::Start() {
  // The callback holds a handle and tests it, because a reply can arrive after this screen is
  // gone. The button's callback does the same.
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(kNamespace, [self = Handle<QuestionReview>(this)](int32_t action, const JsonObject& reply) {
      if (self) self->onActionHandling(action, reply);
    });
  if (next_btn)
    if (auto button = next_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<QuestionReview>(this)] {
        if (!self) return;
        // The controller is told before CheckSubmit, which may already fade this screen out.
        if (GameController::instance) GameController::instance->continueQuestion();
        self->CheckSubmit();
      });
}

// Order matters: the old ticks are dropped first, the scoreboard is built next, and only then are
// the stored ready marks applied, because MarkReady can tick only widgets already in
// profile_objects.
void QuestionReview::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  profile_objects.clear();
  ticked_id.clear();
  state->isReviewScreen = false;
  RunningGame& game = state->running_game;
  GameStats& stats = state->game_stats;
  UpdateCaptionImg(game.questionImg.value_or(""));
  const bool bluff = game.gameMode.value_or("") == "BLUFF";
  if (verdict_box) verdict_box->setActive(bluff);
  if (real_answer_box) real_answer_box->setActive(bluff);
  UIHandler::PlainText(waiting_lbl, "");
  if (next_btn) next_btn->setActive(true);
  // The running game's question wins; the one kept with the stats fills in when it is empty.
  UIHandler::PlainText(question_lbl, game.question.empty() ? stats.Question : game.question);
  // A title already stored is shown even if current_game has another; the current title is stored
  // only when there is none.
  if (const std::string old = state->oldTitle(); !old.empty()) {
    UIHandler::PlainText(title_lbl, old);
  } else {
    UIHandler::PlainText(title_lbl, state->current_game.title);
    state->oldTitle(state->current_game.title);
  }
  // A round number in the stats is used once: with 3 stored, currentRound becomes 3 and the stored
  // value 0, so the next enable leaves currentRound alone. Zero means nothing to take over.
  if (stats.round != 0) {
    game.currentRound = stats.round;
    stats.round = 0;
  }
  UIHandler::PlainText(counter_lbl, "Question " + std::to_string(game.currentRound) + "/" + std::to_string(game.rounds));
  UIHandler::PlainText(button_lbl, stats.gameOver ? "Continue" : "Next Question");
  UpdateStats();
  UpdatePlayersProfile();
  // Players in the filler's list get their ticks here, and the list is emptied so the same marks
  // are not applied again on a later enable.
  if (Handle<GameFiller> filler = GameFiller::Instance) {
    for (const ProfileInfo& ready : filler->pMarkedReadyProfiles) MarkReady(ready.pId);
    filler->pMarkedReadyProfiles.clear();
  }
  if (scoreboard) scoreboard->reposition();
  if (answer_table) answer_table->reposition();
  if (stats.gameOver) GameManager::CallMatchEnd(false);
  state->SetCurrentScreen(Tullimo::Screen::QuestionReview);
}

void QuestionReview::AddAvatar(engine::ui::Table& grid, const std::optional<ProfileInfo>& info) {
  if (!picker_ref) return;
  Handle<GameObject> avatar = engine::instantiate(*picker_ref, &grid.transform());
  avatar->setActive(true);
  Handle<Tullimo::Profile> profile = avatar->getComponent<Tullimo::Profile>();
  if (!profile) return;
  profile->canSendEmoji = false;
  // Without info, as for an id that GetPlayerInfo does not find, the avatar still appears but is
  // given no profile, so the number of avatars matches the number of picks.
  if (info) profile->SetProfileInfo(&*info, true, false);
}

// Both tables are emptied first, so running this again does not double the rows. The answers are
// sorted by picks, the real one is set apart in the bluff mode, the others become rows, and the
// verdict is written from the names gathered on the way.
void QuestionReview::UpdateStats() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  Clear(answer_table);
  Clear(real_answer_grid);
  const RunningGame& game = state->running_game;
  const bool bluff = game.gameMode.value_or("") == "BLUFF";
  // The answer records, most picked first, ties in the results' order.
  struct Answer {
    const JsonObject* record;
    std::vector<std::string> pickers;
  };
  std::vector<Answer> answers;
  if (state->game_stats.answer)
    for (const auto& [key, value] : *state->game_stats.answer) {
      if (!value.isObject()) continue;
      // The record is borrowed, not copied: it belongs to game_stats.answer, which must stay
      // unchanged until the rows are built.
      Answer answer{value.object().get(), {}};
      // A missing "psyched", or one that is not an array, counts as no picks; the answer is still
      // shown, with its dash.
      if (const vintor::JsonValue* psyched = answer.record->find("psyched"); psyched && psyched->isArray())
        for (const vintor::JsonValue& id : *psyched->array()) answer.pickers.push_back(vintor::ValueText(id));
      answers.push_back(std::move(answer));
    }
  // With 1, 3 and 1 picks the order becomes second, first, third; the stable sort keeps the two
  // equal answers as they came.
  std::stable_sort(answers.begin(), answers.end(),
                   [](const Answer& a, const Answer& b) { return a.pickers.size() > b.pickers.size(); });
  std::vector<std::string> fooled;
  std::vector<Handle<GameObject>> rows;
  for (const Answer& answer : answers) {
    const vintor::JsonValue* text = answer.record->find("answer");
    const std::string shown = text ? vintor::ValueText(*text) : std::string();
    const vintor::JsonValue* correct = answer.record->find("correct");
    if (bluff && correct && correct->isBool() && correct->asBool()) {
      UIHandler::PlainText(real_answer_lbl, shown);
      if (real_answer_dash) real_answer_dash->setActive(answer.pickers.empty());
      if (real_answer_grid) {
        for (const std::string& id : answer.pickers) AddAvatar(*real_answer_grid, GetPlayerInfo(game, id));
        real_answer_grid->reposition();
      }
      // In the bluff mode the correct answer has its own box and gets no row. In other modes it is
      // listed among the rest.
      continue;
    }
    if (!answer_table || !row_ref) continue;
    Handle<GameObject> row = engine::instantiate(*row_ref, &answer_table->transform());
    row->setActive(true);
    rows.push_back(row);
    if (Handle<GameObject> label = Child(*row, "question_lbl"))
      UIHandler::PlainText(label->getComponent<engine::ui::Label>(), shown);
    if (Handle<GameObject> dash = Child(*row, "dash")) dash->setActive(answer.pickers.empty());
    const vintor::JsonValue* author = answer.record->find("playerId");
    const bool mine = author && Tullimo::ProfileManager::IsMe(vintor::ValueText(*author));
    Handle<GameObject> grid = Child(*row, "profile_grid");
    Handle<engine::ui::Table> table = grid ? grid->getComponent<engine::ui::Table>() : Handle<engine::ui::Table>();
    for (const std::string& id : answer.pickers) {
      const std::optional<ProfileInfo> picker = GetPlayerInfo(game, id);
      // Only picks on the player's own answer count as fooled, and only when the picker's name is
      // known.
      if (picker && mine) fooled.push_back(picker->pUsername);
      if (table) AddAvatar(*table, picker);
    }
    if (table) table->reposition();
  }
  // The border separates rows, so the last one has none: of three rows, the first two show it.
  for (size_t i = 0; i < rows.size(); ++i)
    if (Handle<GameObject> border = Child(*rows[i], "bottom_border")) border->setActive(i + 1 < rows.size());
  UIHandler::PlainText(verdict_lbl, Verdict(fooled));
}

// The board is emptied before the checks, so missing scores leave it blank instead of showing old
// entries.
void QuestionReview::UpdatePlayersProfile() {
  Handle<GameManager> state = GameManager::Instance();
  profile_objects.clear();
  Clear(scoreboard);
  if (!state || !scoreboard || !avatar_ref || !state->game_stats.scores) return;
  std::vector<std::pair<std::string, const vintor::JsonValue*>> scores;
  for (const auto& [id, value] : *state->game_stats.scores) scores.emplace_back(id, &value);
  std::stable_sort(scores.begin(), scores.end(),
                   [](const auto& a, const auto& b) { return ScoreOf(*a.second) > ScoreOf(*b.second); });
  for (const auto& [id, value] : scores) {
    const ProfileInfo* info = state->running_game.Player(id);
    if (!info) continue;  // a player who left
    Handle<GameObject> widget = engine::instantiate(*avatar_ref, &scoreboard->transform());
    if (Handle<EmojiManager> emoji = widget->getComponent<EmojiManager>()) {
      // Both flags are set before the widget is activated, so whatever runs on activation already
      // sees them.
      emoji->isQusManager = false;
      emoji->isQusReview = true;
    }
    widget->setActive(true);
    Handle<Tullimo::Profile> profile = widget->getComponent<Tullimo::Profile>();
    // A widget without a Profile stays on the board but not in profile_objects, so it cannot be
    // ticked.
    if (!profile) continue;
    profile->score = vintor::ValueText(*value);
    profile->SetProfileInfo(info, true, true);
    profile_objects.push_back(profile);
    // The widget must be in profile_objects by now, since MarkReady looks for it there. The id is
    // already in ticked_id and is not added twice.
    if (std::find(ticked_id.begin(), ticked_id.end(), id) != ticked_id.end()) MarkReady(id);
  }
  scoreboard->reposition();
}

void QuestionReview::MarkReady(const std::string& id) {
  Handle<GameManager> state = GameManager::Instance();
  for (const Handle<Tullimo::Profile>& widget : profile_objects) {
    if (!widget || widget->pProfileInfo.pId != id) continue;
    widget->SetTick(true);
    // The player's own tick swaps the button for the waiting text only while the game goes on;
    // after the last question the button must remain, as it leads to the results.
    if (Tullimo::ProfileManager::IsMe(id) && state && !state->game_stats.gameOver) {
      if (next_btn) next_btn->setActive(false);
      UIHandler::PlainText(waiting_lbl, kWaiting);
    }
  }
  // The id is kept even if no widget matched, so a later rebuild can still show the tick. Repeated
  // ready replies add nothing.
  if (std::find(ticked_id.begin(), ticked_id.end(), id) == ticked_id.end()) ticked_id.push_back(id);
}

void QuestionReview::UpdateCaptionImg(const std::string& url) {
  if (!question_image) return;
  if (url.empty()) {
    question_image->setHeight(2);
    question_image->gameObject().setActive(false);
    return;
  }
  // The previous question's picture is removed before the new one is requested, so it does not
  // show while that loads.
  question_image->setTexture(nullptr);
  question_image->gameObject().setActive(true);
  if (QuestionManager::Instance)
    QuestionManager::Instance->SetImage(url, question_image, false,
                                        [picture = question_image](const std::shared_ptr<engine::Texture>& texture) {
                                          // The widget may be gone when the picture arrives, and a
                                          // height of 0 would break the division below. The width
                                          // stays and the height follows: a 1200 by 800 texture
                                          // has aspect 1.5, so a widget 600 wide becomes 400 high.
                                          if (!picture || !texture || texture->height() == 0) return;
                                          const float aspect = float(texture->width()) / float(texture->height());
                                          picture->setHeight(int(float(picture->width()) / aspect));
                                        });
}

// The button is hidden at once, without waiting for the ready reply, so it cannot be tapped twice.
void QuestionReview::CheckSubmit() {
  UIHandler::PlainText(waiting_lbl, kWaiting);
  if (next_btn) next_btn->setActive(false);
  Handle<GameManager> state = GameManager::Instance();
  if (state && state->game_stats.gameOver && results_panel && UIHandler::instance)
    UIHandler::instance->FadeToScreen(engine::handleOf(gameObject()), results_panel, {}, 0, {});
}

void QuestionReview::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_JOINED):
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
    case int32_t(room::HANDLE::ON_PLAYER_LEFT):
      // The board is rebuilt from the state, not from the reply, and ticked_id brings back the
      // ticks of those still listed.
      UpdatePlayersProfile();
      return;
    case int32_t(room::HANDLE::ON_QUESTION): {
      state->UpdateQuestion(ReplyText(response, "question"));
      if (!ReplyText(response, "image").empty()) UpdateCaptionImg(state->running_game.questionImg.value_or(""));
      // The question goes into the state even while this screen is hidden; only the fade needs it
      // to be showing.
      if (gameObject().activeInHierarchy() && UIHandler::instance)
        UIHandler::instance->FadeToScreen(engine::handleOf(gameObject()), question_panel, {}, 0, {});
      return;
    }
    case int32_t(room::HANDLE::ON_PLAYER_READY):
      if (const JsonObject* profile = ReplyObject(response, "profile")) MarkReady(ReplyText(*profile, "id"));
      return;
    default:
      return;
  }
}

}  // namespace jollivo::cards
