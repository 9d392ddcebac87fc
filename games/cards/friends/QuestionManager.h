#pragma once
// The friends-mode question screen, where a round is played: the counter, the game's title,
// the question with its picture and the players. The player writes an answer (602), each
// player who answered gets a tick; the options come (705), the player picks one (603), never
// its own; the results (707) go to the state and on to the round splash in the bluff mode, to
// the answer review otherwise; the next question (703) brings everyone back. Its replies are
// the connector's namespace "Question", heard unless the player is in the lobby or on the
// results.
//
// Guarantees:
// - Only the option marked as the player's own is disabled, and it stands first; a restored
//   pick keeps its dot on the option it names.
// - An answer of blanks is not sent; the answer, the options and the names show as text.
// - Options that are not a JSON array give none, and the rest of that reply is skipped.
//
//   QuestionManager::Instance->SubmitAnswer("  a bluff ");  // 602 {"question_answer": "a bluff"}
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

// One answer option; also the component of each option widget.
class Options : public engine::Behaviour {
 public:
  std::string id;
  std::string answer;
  bool isMe = false;
  std::string psyched;
};

struct OptionRecord {
  std::string id, answer;
  bool isMe = false;
};

class QuestionManager : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Question";
  static constexpr const char* kWaiting = "Waiting for other player's response";
  static constexpr int64_t kOptionsVibration = 500;
  static inline engine::Handle<QuestionManager> Instance;

  std::vector<OptionRecord> options;
  std::vector<engine::Handle<Options>> options_objects;
  OptionRecord selected_option;
  std::vector<std::string> ticked_id;
  std::vector<engine::Handle<Tullimo::Profile>> mProfileObjects;
  bool answer_submitted = false;
  bool answer_selected = false;
  std::string myAnswer;
  std::map<std::string, std::shared_ptr<engine::Texture>> pMemeImages;
  // The question's picture has been handled: the emoji tutorial may open.
  bool mCanShowEmojiTut = false;
  static constexpr float kProfileTapDelay = 0.25f;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> question_counter_lbl, question_lbl, deck_title_lbl, waiting_lbl, game_mode_lbl;
  engine::Handle<engine::ui::TextureWidget> question_image;
  engine::Handle<engine::ui::Sprite> question_container;
  engine::Handle<engine::ui::InputField> answer_input;
  engine::Handle<engine::ui::Label> answer_lbl;
  engine::Handle<engine::GameObject> submit_btn, option_container, options_object, profile_ref, already_taken,
      filler_panel, review_panel;
  engine::Handle<engine::ui::Table> option_table, profile_container;

  // The prompts of the mode: the answer box's and the pick's.
  static std::string AnswerPrompt(bool bluff);
  static std::string PickPrompt(bool bluff);
  // "options" of a 705: the records in order, none when it is not a JSON array of objects.
  static std::optional<std::vector<OptionRecord>> ParseOptions(const vintor::JsonObject& reply);

  void AddListener();
  void UpdateLabels();
  void UpdatePlayers();
  void UpdateInputText();
  void UpdateCaptionImg(const std::string& url);
  // A question picture from the screen's cache, else fetched and cached.
  void SetImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture, bool fixedAspect,
                std::function<void(const std::shared_ptr<engine::Texture>&)> callback);
  void ClearMemeImages() { pMemeImages.clear(); }
  void SubmitAnswer(const std::string& answer);
  void selectAnswer(const std::string& answerId);
  // An option widget tapped.
  void OptionTapped(const engine::Handle<Options>& option);
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UpdateRoundAndQuestion(const vintor::JsonObject& reply);
  bool fetchAnswers(const vintor::JsonObject& reply);
  void Tick(const vintor::JsonObject& reply);
  void SetSubmit(bool shown, bool tappable);
  void SetAnswerBox(bool enabled);
  static engine::Handle<engine::GameObject> Dot(const Options& option);
  engine::Routine DisableReconnect();
  // The players' pictures take taps again a moment after the screen shows.
  engine::Routine EnableProfileCollider();
  // The emoji picker opened on every player as the tutorial, once the question's picture is in.
  engine::Routine openEmojiTut();
  engine::Routine HideTaken();
  bool started_ = false;
};

}  // namespace jollivo::cards
