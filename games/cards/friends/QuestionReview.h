#pragma once
// The answer review that closes every friends-mode round: the title, the counter and the
// question; every answer with the players who picked it, the real answer apart in the bluff
// mode with the verdict naming whom the player's answer fooled; the scoreboard of the present
// players, highest first; and "Next Question" ("Continue" after the last round), which tells
// the server the player is ready. Ready players get a tick; the next question leads back to
// the question screen. Its replies are the connector's namespace "QuestionReview".
//
// Guarantees:
// - Answers are ordered by their number of pickers, most first, ties in the results' order;
//   scores highest first, ties likewise. A picker who left still shows as a picker and is
//   not on the scoreboard.
// - After the last round the match end is reported when the screen shows, before any press;
//   the button still sends 604 and then goes on to the end-of-game screens.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"
#include "games/cards/shell/GameRecords.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

class QuestionReview : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "QuestionReview";
  static constexpr const char* kWaiting = "Waiting for other players";

  std::vector<engine::Handle<Tullimo::Profile>> profile_objects;
  std::vector<std::string> ticked_id;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> title_lbl, counter_lbl, question_lbl, real_answer_lbl, verdict_lbl, waiting_lbl,
      button_lbl;
  engine::Handle<engine::ui::TextureWidget> question_image;
  // avatar_ref: a scoreboard player; picker_ref: the small avatar of an answer's picker.
  engine::Handle<engine::GameObject> next_btn, verdict_box, real_answer_box, real_answer_dash, row_ref, avatar_ref,
      picker_ref, results_panel, question_panel;
  engine::Handle<engine::ui::Table> answer_table, real_answer_grid, scoreboard;

  // The verdict line for the fooled players' names, in order.
  static std::string Verdict(const std::vector<std::string>& fooled);
  // A player by id among the present ones, then those who left.
  static std::optional<ProfileInfo> GetPlayerInfo(const RunningGame& game, const std::string& id);

  void UpdateStats();
  void UpdatePlayersProfile();
  void UpdateCaptionImg(const std::string& url);
  void CheckSubmit();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void MarkReady(const std::string& id);
  // An avatar of `info` (or an empty slot) under `grid`.
  void AddAvatar(engine::ui::Table& grid, const std::optional<ProfileInfo>& info);
};

}  // namespace jollivo::cards
