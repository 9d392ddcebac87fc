/*
 * Plays one question on the client: it shows the question, takes the player's answer, shows the
 * options to vote on and moves on when the results arrive. OnEnable resets the screen for a round,
 * then replies drive it through onActionHandling, from question to answers to votes to results.
 * The submit button serves both stages, and answer_submitted decides whether a tap sends text or a
 * vote. Player widgets are rebuilt often, so ticked_id remembers who has acted. While
 * GameManager's isReconnect is set, replies also restore the round and question for a rejoining
 * player.
 */
#include "games/cards/friends/QuestionManager.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/JsonText.h"
#include "games/cards/friends/GameFiller.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/EmojiManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/shell/SoundManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using Tullimo::GameManager;
using Tullimo::SoundManager;
using vintor::JsonObject;
namespace room = Constant::GameCommands;

namespace {

// 0 stands for a reply without a round, and callers then keep the round they have.
int32_t RoundOf(const JsonObject& reply) { return ReplyInt(reply, "round").value_or(0); }

// "undefined" is the server's word for none.
std::string Given(const JsonObject& reply, const char* key) {
  std::string text = ReplyText(reply, key);
  return text == "undefined" ? std::string() : text;
}

// A missing state or mode counts as not bluff, so the "funniest" prompts are the fallback.
bool Bluff() {
  Handle<GameManager> state = GameManager::Instance();
  return state && state->running_game.gameMode.value_or("") == "BLUFF";
}

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

std::string QuestionManager::AnswerPrompt(bool bluff) {
  return bluff ? "Make up a false answer that you think the other players will believe"
               : "Make up the funniest answer that you can think of!";
}

std::string QuestionManager::PickPrompt(bool bluff) { return bluff ? "Pick the real answer" : "Pick the funniest answer"; }

// "options" is JSON text inside the reply, so it is parsed a second time. Text that does not parse
// or is not an array gives nullopt, while an empty array gives an empty list. Elements that are
// not objects are skipped: [{"answer":"Cat"}, 5] yields one record.
std::optional<std::vector<OptionRecord>> QuestionManager::ParseOptions(const JsonObject& reply) {
  const std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(ReplyText(reply, "options"));
  if (!parsed || !parsed->isArray()) return std::nullopt;
  std::vector<OptionRecord> records;
  for (const vintor::JsonValue& element : *parsed->array()) {
    if (!element.isObject()) continue;
    const JsonObject& option = *element.object();
    OptionRecord record;
    if (const vintor::JsonValue* id = option.find("id")) record.id = vintor::ValueText(*id);
    if (const vintor::JsonValue* answer = option.find("answer")) record.answer = vintor::ValueText(*answer);
    const vintor::JsonValue* mine = option.find("isMe");
    // Only a JSON true marks the player's own option; a missing field or the text "true" leaves it
    // false.
    record.isMe = mine && mine->isBool() && mine->asBool();
    records.push_back(std::move(record));
  }
  return records;
}

void QuestionManager::Awake() {
  Instance = Handle<QuestionManager>(this);
  // The room replies' controller asks for it before it shows the screen to a rejoining player.
  registerOperation("AddListener", &QuestionManager::AddListener);
}

void QuestionManager::OnDestroy() {
  // Guards against a newer screen: if another object has taken Instance since, it is left in
  // place.
  if (Instance.get() == this) Instance = {};
}

void QuestionManager::AddListener() {
  if (Handle<Connector> connector = Connector::Instance())
    connector->AddReplyListener(kNamespace, [self = Handle<QuestionManager>(this)](int32_t action, const JsonObject& reply) {
      Handle<GameManager> state = GameManager::Instance();
      // Replies are dropped in the lobby and on the result screen. LobbyController's sendReady
      // lifts the first bar and OnEnable the second.
      if (self && state && !state->inLobby && !state->isResultScreen) self->onActionHandling(action, reply);
    });
}

void QuestionManager::Start() {
  started_ = true;
  AddListener();
  if (submit_btn)
    if (auto button = submit_btn->getComponent<engine::ui::Button>())
      button->onClick.add([self = Handle<QuestionManager>(this)] {
        if (self) self->SubmitAnswer(self->answer_input ? self->answer_input->value() : std::string());
      });
  if (answer_input)
    answer_input->onChange.add([self = Handle<QuestionManager>(this)](const std::string&) {
      // Once answers are out the button depends on the chosen option, so typing events must not
      // switch it.
      if (self && self->answer_input && self->submit_btn && !self->answer_submitted)
        UIHandler::CheckEmptyInput(self->answer_input->gameObject(), *self->submit_btn);
    });
  UpdateLabels();
  UpdatePlayers();
  SetSubmit(true, false);
  UpdateInputText();
}

void QuestionManager::OnEnable() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // The last round's option widgets are destroyed before the list that names them is cleared.
  for (const Handle<Options>& option : options_objects)
    if (option) engine::destroy(Handle<GameObject>(&option->gameObject()));
  options_objects.clear();
  mProfileObjects.clear();
  // Has to be empty before UpdatePlayers runs below, or last round's ticks would be drawn again.
  ticked_id.clear();
  options.clear();
  state->isResultScreen = false;
  SoundManager::Play(&SoundManager::ding, SoundManager::kDingVolume);
  if (Handle<AnalyticsEvents> analytics = AnalyticsEvents::Instance()) analytics->LogFTUEvent(4, "first_game_started");
  // The screen counts rounds itself unless the server gave the number. At round 2 with nothing
  // given it moves to 3; if the question reply has already set 3 and roundGiven, it stays 3. A
  // rejoin does not count as a new round.
  if (!state->isReconnect && !state->running_game.roundGiven) state->running_game.currentRound += 1;
  // The mark is good for one opening of the screen, so the next round is counted again unless a
  // reply gives it.
  state->running_game.roundGiven = false;
  answer_submitted = false;
  answer_selected = false;
  myAnswer.clear();
  UIHandler::PlainText(waiting_lbl, "");
  SetSubmit(true, false);
  if (answer_input) {
    answer_input->setFocus(false);
    answer_input->setValue("");
  }
  SetAnswerBox(true);
  Show(option_container, false);
  Show(already_taken, false);
  if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
  // Must come before UpdateLabels, which sets the flag straight away when the question has no
  // picture.
  mCanShowEmojiTut = false;
  UpdateLabels();
  UpdatePlayers();
  EmojiManager::CloseEmojis();
  UpdateInputText();
  // Profiles cannot be tapped as the screen opens; EnableProfileCollider turns them on again after
  // its delay.
  for (const Handle<Tullimo::Profile>& widget : mProfileObjects)
    if (auto collider = widget->getComponent<engine::Collider>()) collider->setEnabled(false);
  startRoutine(EnableProfileCollider(), "EnableProfileCollider");
  Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance();
  // Until the emoji tutorial is done it is offered when the games counter is a multiple of three,
  // such as 3, 6 or 9.
  if (store && !store->emojiTutDone() && AnalyticsEvents::GAMES_PLAYED() % 3 == 0)
    startRoutine(openEmojiTut(), "openEmojiTut");
  state->isGameStarting = false;
  state->SetCurrentScreen(Tullimo::Screen::QuestionScreen);
}

engine::Routine QuestionManager::EnableProfileCollider() {
  co_await engine::waitSeconds(kProfileTapDelay);
  // The list is read after the wait, so widgets that UpdatePlayers rebuilt in the meantime are
  // covered. Those that cannot send an emoji stay untappable.
  for (const Handle<Tullimo::Profile>& widget : mProfileObjects)
    if (widget && widget->canSendEmoji)
      if (auto collider = widget->getComponent<engine::Collider>()) collider->setEnabled(true);
}

// Checks every half second until the caption picture has settled, since its height can change the
// layout, then waits a quarter of a second more before opening the emojis.
engine::Routine QuestionManager::openEmojiTut() {
  while (!mCanShowEmojiTut) co_await engine::waitSeconds(0.5f);
  co_await engine::waitSeconds(0.25f);
  for (const Handle<Tullimo::Profile>& widget : mProfileObjects)
    if (widget)
      if (Handle<EmojiManager> emoji = widget->getComponent<EmojiManager>()) emoji->openEmoji(widget, true);
}

void QuestionManager::OnDisable() {
  if (answer_input) answer_input->setFocus(false);
  // A flag left set would keep the next OnEnable from counting its round.
  if (Handle<GameManager> state = GameManager::Instance()) state->isReconnect = false;
  UIHandler::RemoveFocus();
}

void QuestionManager::UpdateLabels() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  const RunningGame& game = state->running_game;
  UIHandler::PlainText(question_counter_lbl,
                       "Question " + std::to_string(game.currentRound) + "/" + std::to_string(game.rounds));
  UIHandler::PlainText(deck_title_lbl, state->current_game.title);
  UIHandler::PlainText(question_lbl, game.question);
  UpdateCaptionImg(game.questionImg.value_or(""));
}

// Refills the table from the state's players and collects the widgets anew. FillList knows nothing
// of ticks, so they are put back from ticked_id; without that, a player joining mid-round would
// wipe the marks of those who have already answered.
void QuestionManager::UpdatePlayers() {
  Handle<GameManager> state = GameManager::Instance();
  mProfileObjects.clear();
  if (!state || !profile_container || !profile_ref) return;
  std::vector<std::string> ids;
  Tullimo::Profile::FillList(*profile_container, *profile_ref, state->running_game.pPlayersInfo, ids, true);
  for (int i = 0; i < profile_container->transform().childCount(); ++i) {
    GameObject& entry = profile_container->transform().child(i)->gameObject();
    if (Handle<EmojiManager> emoji = entry.getComponent<EmojiManager>()) {
      emoji->isQusManager = true;
      emoji->isQusReview = false;
    }
    Handle<Tullimo::Profile> widget = entry.getComponent<Tullimo::Profile>();
    if (!widget) continue;
    widget->SetTick(std::find(ticked_id.begin(), ticked_id.end(), widget->pProfileInfo.pId) != ticked_id.end());
    mProfileObjects.push_back(widget);
  }
}

void QuestionManager::UpdateInputText() {
  if (!GameManager::Instance()) return;
  const std::string prompt = AnswerPrompt(Bluff());
  UIHandler::PlainText(answer_lbl, prompt);
  if (answer_input) answer_input->setDefaultText(prompt);
}

void QuestionManager::UpdateCaptionImg(const std::string& url) {
  Handle<GameManager> state = GameManager::Instance();
  if (!question_image) return;
  // Without a picture the text container is always shown, and nothing remains to load, so the
  // emoji tutorial may open at once.
  if (url.empty()) {
    question_image->setHeight(2);
    question_image->gameObject().setActive(false);
    if (question_container) question_container->gameObject().setActive(true);
    mCanShowEmojiTut = true;
    return;
  }
  // A question that is only a picture has no text, and its empty container is hidden.
  if (question_container) question_container->gameObject().setActive(state && !state->running_game.question.empty());
  question_image->gameObject().setActive(true);
  SetImage(url, question_image, false, [self = Handle<QuestionManager>(this), picture = question_image](
                                           const std::shared_ptr<engine::Texture>& texture) {
    // Set even when the picture failed to load, or openEmojiTut would wait on it for as long as
    // its routine runs.
    if (self) self->mCanShowEmojiTut = true;
    if (!picture) return;
    // A texture of zero height would make the aspect below a division by zero, so it is treated
    // like a failed load.
    if (!texture || texture->height() == 0) {
      picture->gameObject().setActive(false);
      return;
    }
    // The widget keeps its width and takes the picture's proportions: an 800 by 400 texture has
    // aspect 2, so a widget 600 wide becomes 300 high.
    const float aspect = float(texture->width()) / float(texture->height());
    picture->setHeight(int(float(picture->width()) / aspect));
  });
}

// Shows a picture from the cache or fetches it. On a cache hit the callback runs before this
// returns, so callers must be ready for both timings. Without a widget, or without a GameManager
// on a miss, the callback does not run.
void QuestionManager::SetImage(const std::string& img_url, Handle<engine::ui::TextureWidget> inPicture, bool fixedAspect,
                               std::function<void(const std::shared_ptr<engine::Texture>&)> callback) {
  if (!inPicture) return;
  inPicture->setEnabled(true);
  if (auto cached = pMemeImages.find(img_url); cached != pMemeImages.end()) {
    inPicture->setTexture(cached->second);
    if (callback) callback(cached->second);
    return;
  }
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  state->FetchImage(img_url, inPicture, fixedAspect,
                    [self = Handle<QuestionManager>(this), callback = std::move(callback)](
                        const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
                      // Only a loaded texture is cached, so a failed address is fetched again next
                      // time. emplace keeps the first texture if two fetches of one address
                      // overlap.
                      if (self && texture) self->pMemeImages.emplace(url, texture);
                      if (callback) callback(texture);
                    });
}

void QuestionManager::SetSubmit(bool shown, bool tappable) {
  if (!submit_btn) return;
  submit_btn->setActive(shown);
  UIHandler::EnableDisableButton(tappable, *submit_btn);
}

void QuestionManager::SetAnswerBox(bool enabled) {
  if (!answer_input) return;
  answer_input->isEnabled = enabled;
  if (auto collider = answer_input->getComponent<engine::Collider>()) collider->setEnabled(enabled);
  engine::Color caret = answer_input->caretColor;
  // A locked box also hides its caret by making it fully transparent.
  caret.a = enabled ? 0.8f : 0;
  answer_input->caretColor = caret;
}

// Handles a tap on submit in both stages. With answer_submitted false the text is sent as the
// player's answer; with it true the option last tapped is sent as the vote. The state is required,
// but a missing connector merely means that nothing is sent.
void QuestionManager::SubmitAnswer(const std::string& answer) {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (!state) return;
  const size_t first = answer.find_first_not_of(" \t\r\n");
  // Trims blanks at both ends: in "  cat " the first kept index is 2 and the last 4, so the length
  // is 4 - 2 + 1 = 3. Text that is all blanks is caught by the npos test and becomes empty.
  const std::string trimmed =
      first == std::string::npos ? std::string() : answer.substr(first, answer.find_last_not_of(" \t\r\n") - first + 1);
  UIHandler::PlainText(waiting_lbl, "");
  if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
  SoundManager::Play(&SoundManager::submit_answer);
  std::string event;
  if (answer_submitted) {
    // Set at once and not on the server's reply, so OptionTapped refuses a change after the vote
    // has gone out.
    answer_selected = true;
    selectAnswer(selected_option.id);
    answer_submitted = false;
    event = "ingame_submit_vote";
  } else {
    // A blank answer is neither sent nor logged, and the box stays open.
    if (trimmed.empty()) return;
    answer_selected = false;
    if (connector)
      connector->SendCommand(int32_t(room::SEND::SUBMIT_ANSWER), {},
                             {{"room", state->current_game.room_name}, {"question_answer", trimmed}});
    // Hidden and locked while the server decides, so the same answer is not sent twice.
    // ON_ANSWER_ALREADY_TAKEN opens both again.
    Show(submit_btn, false);
    SetAnswerBox(false);
    event = "ingame_submit_ans";
  }
  auto parameters = vintor::JsonObject::make();
  parameters->set("app_code", AnalyticsEvents::app_code);
  quenbrook::analytics::GameAnalyticsManager::LogAnalyticsEvent(event, parameters);
}

void QuestionManager::selectAnswer(const std::string& answerId) {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (state && connector)
    connector->SendCommand(int32_t(room::SEND::SELECT_ANSWER), {},
                           {{"room", state->current_game.room_name}, {"selected_answer", answerId}});
}

// The selection dot is the option widget's second child and the label its first, which
// fetchAnswers fills, so the order of children in the scene's option object matters. An option
// without a second child has no dot.
Handle<GameObject> QuestionManager::Dot(const Options& option) {
  const engine::Transform& widget = option.transform();
  return widget.childCount() > 1 ? engine::handleOf(widget.child(1)->gameObject()) : Handle<GameObject>();
}

void QuestionManager::OptionTapped(const Handle<Options>& option) {
  // No change once a vote is sent, and a player cannot vote for their own answer.
  if (answer_selected || !option || option->isMe) return;
  Handle<GameObject> dot = Dot(*option);
  // Read before the dots change, because a second tap on the same option takes the choice back.
  const bool wasShown = dot && dot->activeSelf();
  for (const Handle<Options>& other : options_objects)
    if (other && other != option) Show(Dot(*other), false);
  if (submit_btn) UIHandler::EnableDisableButton(!wasShown, *submit_btn);
  Show(dot, !wasShown);
  // Stored even when the tap took the choice back; submit is disabled in that case, so the stored
  // option is not sent.
  selected_option = {option->id, option->answer, option->isMe};
}

void QuestionManager::Tick(const JsonObject& reply) {
  const JsonObject* profile = ReplyObject(reply, "profile");
  if (!profile) return;
  const std::string id = ReplyText(*profile, "id");
  for (const Handle<Tullimo::Profile>& widget : mProfileObjects)
    if (widget && widget->pProfileInfo.pId == id) widget->SetTick(true);
  // The id is remembered even if no widget matched, so the tick appears when UpdatePlayers next
  // builds one for that player. A repeated reply does not add it twice.
  if (std::find(ticked_id.begin(), ticked_id.end(), id) == ticked_id.end()) ticked_id.push_back(id);
}

void QuestionManager::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // Read once, so a whole reply is handled as either a rejoin or a normal one.
  const bool reconnecting = state->isReconnect;
  const auto profileId = [&] {
    const JsonObject* profile = ReplyObject(response, "profile");
    return profile ? ReplyText(*profile, "id") : std::string();
  };
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_JOINED):
    case int32_t(room::HANDLE::ON_PLAYER_DROPPED):
    case int32_t(room::HANDLE::ON_PLAYER_LEFT):
      UpdatePlayers();
      return;
    case int32_t(room::HANDLE::ON_QUESTION): {
      // Picture, round and own answer are taken from the reply before the "question" test below,
      // so a reply without a question still updates them.
      state->running_game.questionImg = ReplyText(response, "image");
      if (const int32_t round = RoundOf(response); round != 0) {
        state->running_game.currentRound = round;
        // Tells the next OnEnable that the number came from the server and must not be raised by
        // one.
        state->running_game.roundGiven = true;
      }
      // Kept for a rejoining player: ON_QUESTION_ANSWERED puts it back in the box.
      myAnswer = Given(response, "myAnswer");
      if (!response.find("question")) return;
      if (std::string title = ReplyText(response, "gTitle"); !title.empty()) {
        state->current_game.title = title;
        UIHandler::PlainText(deck_title_lbl, title);
      }
      options.clear();
      Show(option_container, false);
      if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
      answer_submitted = false;
      if (answer_input) {
        answer_input->gameObject().setActive(true);
        answer_input->setValue("");
      }
      SetAnswerBox(true);
      UpdateInputText();
      UIHandler::PlainText(waiting_lbl, "");
      SetSubmit(true, false);
      if (question_container) question_container->gameObject().setActive(true);
      // Comes after the reset, and writes the new question into the state before the labels are
      // drawn from it.
      UpdateRoundAndQuestion(response);
      if (!reconnecting) state->oldTitle("");
      return;
    }
    case int32_t(room::HANDLE::ON_QUESTION_ANSWERED): {
      if (!response.find("profile")) return;
      // The tick is for whoever answered; the block below runs only when that is the local player
      // and closes their input.
      Tick(response);
      if (Tullimo::ProfileManager::IsMe(profileId())) {
        if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
        answer_submitted = true;
        answer_selected = false;
        SetSubmit(false, false);
        SetAnswerBox(false);
        UIHandler::PlainText(waiting_lbl, kWaiting);
        if (!myAnswer.empty() && answer_input) answer_input->setValue(myAnswer);
      }
      // A rejoining player may have missed the question reply, so the round and question are taken
      // from this one as well.
      if (reconnecting) UpdateRoundAndQuestion(response);
      return;
    }
    case int32_t(room::HANDLE::ON_ANSWERS_AVAILABLE):
      // Ticks have marked who answered; from here they mark who voted, so the list starts over.
      ticked_id.clear();
      // Switches the submit button from sending text to sending a vote, also for a player who
      // never answered.
      answer_submitted = true;
      answer_selected = false;
      if (!reconnecting)
        for (const Handle<Tullimo::Profile>& widget : mProfileObjects)
          if (widget) widget->SetTick(false);
      if (answer_input) answer_input->gameObject().setActive(false);
      Show(option_container, true);
      // Visible but disabled until OptionTapped sees a choice.
      SetSubmit(true, false);
      UIHandler::PlainText(waiting_lbl, "");
      if (game_mode_lbl) {
        game_mode_lbl->gameObject().setActive(true);
        UIHandler::PlainText(game_mode_lbl, PickPrompt(Bluff()));
      }
      // With unreadable options the screen has already changed to voting, but the rejoin step and
      // the vibration are skipped.
      if (!fetchAnswers(response)) return;
      if (reconnecting) UpdateRoundAndQuestion(response);
      UIHandler::Vibrate(kOptionsVibration);
      return;
    case int32_t(room::HANDLE::ON_ANSWERS_SELECTED): {
      const std::string id = profileId();
      const bool mine = Tullimo::ProfileManager::IsMe(id);
      if (mine) {
        answer_selected = true;
        if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
        if (answer_input) answer_input->gameObject().setActive(false);
      }
      Tick(response);
      // The waiting text appears only if the state knows this player as part of the running game.
      if (mine && state->running_game.Player(id)) {
        Show(submit_btn, false);
        UIHandler::PlainText(waiting_lbl, kWaiting);
      }
      if (reconnecting) UpdateRoundAndQuestion(response);
      return;
    }
    case int32_t(room::HANDLE::ON_ROUND_RESULTS):
      answer_submitted = true;
      if (game_mode_lbl) game_mode_lbl->gameObject().setActive(false);
      state->isReviewScreen = true;
      // Ready marks from the previous round must be gone before the next panel opens and collects
      // new ones.
      if (GameFiller::Instance) GameFiller::Instance->pMarkedReadyProfiles.clear();
      // Stats and highlights are stored before the fade, so the panel that opens finds this
      // round's results in the state.
      state->UpdateStats(response);
      state->GetHighlights(response);
      UpdateRoundAndQuestion(response);
      if (UIHandler::instance)
        UIHandler::instance->FadeToScreen(engine::handleOf(gameObject()), Bluff() ? filler_panel : review_panel, {}, 0, {});
      return;
    case int32_t(room::HANDLE::ON_ANSWER_ALREADY_TAKEN):
      // The player is back in the typing stage, so the next tap sends text again and not a vote.
      answer_submitted = false;
      if (already_taken) {
        already_taken->setActive(true);
        startRoutine(HideTaken(), "taken");
      }
      SetAnswerBox(true);
      // Enabled at once because the box still holds the refused text; an edit then runs the usual
      // empty check.
      SetSubmit(true, true);
      UIHandler::PlainText(waiting_lbl, "");
      return;
    default:
      return;
  }
}

engine::Routine QuestionManager::HideTaken() {
  co_await engine::waitSeconds(1.0);
  Show(already_taken, false);
}

// Takes over only what the reply carries: round 0 or an empty question leaves the old value. The
// picture differs, since an "image" that is present but empty removes it.
void QuestionManager::UpdateRoundAndQuestion(const JsonObject& reply) {
  Handle<GameManager> state = GameManager::Instance();
  if (const int32_t round = RoundOf(reply); round != 0) state->running_game.currentRound = round;
  if (std::string question = ReplyText(reply, "question"); !question.empty()) state->UpdateQuestion(question);
  if (reply.find("image")) state->running_game.questionImg = ReplyText(reply, "image");
  // Runs after the state is updated, as both this and UpdateLabels draw from it.
  UpdatePlayers();
  UpdateLabels();
  // The routine is started only on a screen that is active. The flag is not cleared at once: for
  // half a second further replies still count as part of the rejoin and can restore more.
  if (gameObject().activeInHierarchy()) startRoutine(DisableReconnect(), "reconnect");
}

engine::Routine QuestionManager::DisableReconnect() {
  co_await engine::waitSeconds(0.5);
  if (Handle<GameManager> state = GameManager::Instance()) state->isReconnect = false;
}

// Reads the options and builds a widget for each. The result is false only when the options cannot
// be read, in which case the old widgets stay; a missing table or template still gives true with
// the records stored.
bool QuestionManager::fetchAnswers(const JsonObject& reply) {
  // The option this player voted for earlier, if the server sends one; its dot is shown again
  // below.
  const std::string mine = Given(reply, "myResponse");
  std::optional<std::vector<OptionRecord>> parsed = ParseOptions(reply);
  options.clear();
  if (!parsed) return false;
  options = std::move(*parsed);
  for (const Handle<Options>& option : options_objects)
    if (option) {
      // Detached first, so the table no longer has the old widgets as children when reposition
      // lays out the new ones, whenever the destruction takes effect.
      option->transform().setParent(nullptr, false);
      engine::destroy(Handle<GameObject>(&option->gameObject()));
    }
  options_objects.clear();
  if (!option_table || !options_object) return true;
  // The player's own answer stands first and is the only one that cannot be picked.
  std::vector<OptionRecord> shown = options;
  const auto own = std::find_if(shown.begin(), shown.end(), [](const OptionRecord& option) { return option.isMe; });
  // A swap and not a rotation: A, B, mine, C becomes mine, B, A, C. It works on a copy, so options
  // keeps the order received.
  if (own != shown.end()) std::iter_swap(shown.begin(), own);
  for (const OptionRecord& record : shown) {
    Handle<GameObject> widget = engine::instantiate(*options_object, &option_table->transform());
    widget->setName("Option" + std::to_string(options_objects.size()));
    widget->setActive(true);
    Handle<Options> option = widget->getComponent<Options>();
    if (!option) continue;
    option->id = record.id;
    option->answer = record.answer;
    option->isMe = record.isMe;
    if (widget->transform().childCount() > 0)
      UIHandler::PlainText(widget->transform().child(0)->gameObject().getComponent<engine::ui::Label>(), record.answer);
    // Set for each widget, so a dot left visible in the template does not show up on a fresh
    // option.
    Show(Dot(*option), !mine.empty() && mine == record.id);
    if (auto button = widget->getComponent<engine::ui::Button>()) {
      // The handle to the option is captured by value, so the tap reaches its own option whatever
      // later happens to options_objects.
      button->onClick.add([self = Handle<QuestionManager>(this), option] {
        if (self) self->OptionTapped(option);
      });
    }
    if (record.isMe) {
      // The player's own answer is greyed out and loses its collider; OptionTapped refuses it as
      // well, should a tap still arrive.
      UIHandler::EnableDisableButton(false, *widget);
      if (auto collider = widget->getComponent<engine::Collider>()) collider->setEnabled(false);
    }
    options_objects.push_back(option);
  }
  // Laid out once, after the last widget is in place.
  option_table->reposition();
  return true;
}

}  // namespace jollivo::cards
