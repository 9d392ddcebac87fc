/*
 * Runs the card scene around a hosted game: it takes invites and launch links, turns the room's
 * replies into state and screens, and reports the end or the leave to the platform. Replies enter
 * through the listener of registerGameRoomEvents and go through onActionHandling, which writes to
 * the shared GameManager before it switches screens. The screen methods end in one fade helper or,
 * for an instant switch, in a plain setActive. A start reply must come before EndGame can report
 * another end, since GameStarting is what clears the ended flag.
 */
#include "games/cards/shell/GameController.h"

#include <map>
#include <optional>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Constant.h"
#include "games/cards/net/ReplyFields.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/MainScreen.h"
#include "games/cards/shell/MatchEndAPIHelper.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/shell/SoundManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/game/GameLoader.h"

namespace jollivo::cards {

using engine::Handle;
using Tullimo::GameManager;
using Tullimo::GameType;
using vintor::JsonObject;
using vintor::JsonValue;
namespace room = Constant::GameCommands;

namespace {

// A game of the variant the scene does not run.
bool OtherVariant(const std::string& mode) {
  // With no splitter in the scene nothing counts as another variant, and neither does an empty or
  // unknown mode: only "TCO" in a bluff scene and "BLUFF" in a funniest one are turned away.
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  return splitter && ((splitter->isBluff && mode == "TCO") || (splitter->isFunniest && mode == "BLUFF"));
}

// An invite's "mode": a whole number naming a game type, else friends mode.
GameType InvitedType(const vintor::JsonValue* mode) {
  // The text "2" is not an integer and falls back to Normal, while the number 2 gives QuickPlay.
  // The numbers 1 and 7 both reach the default and give Normal too.
  if (!mode || !mode->isInteger()) return GameType::Normal;
  switch (mode->asInteger()) {
    case 0: return GameType::None;
    case 2: return GameType::QuickPlay;
    default: return GameType::Normal;
  }
}

}  // namespace

void GameController::Start() {
  CheckDeepLinked();
  StartJollivoGame();
  // This sets the flags alone and leaves game_code as it is. If the invite's text comes through
  // JoinInvitedGame, the type is replaced by the one its "mode" names.
  if (quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite()) {
    pIsInvitedGame = true;
    pInvitedGameType = GameType::Normal;
  }
  if (mHomeButton) {
    if (auto button = mHomeButton->getComponent<engine::ui::Button>())
      button->onClick.add([self = engine::Handle<GameController>(this)] {
        // The click handler holds a handle rather than a bare pointer, so a click that comes after
        // the controller is gone finds it empty and does nothing.
        if (self) self->OnHomeButton();
      });
  }
  // The main screen waits hidden behind the splash; its set-up is the scene's start.
  if (main_panel)
    if (engine::Handle<MainScreen> main = main_panel->getComponent<MainScreen>()) main->SetUp();
}

void GameController::OnDestroy() {
  // Awake of a newer controller may already have taken `instance`; clearing it without this test
  // would wipe out the live one.
  if (instance.get() == this) instance = {};
}

// A screen the scene does not hold counts as not showing, so callers need no null test of their
// own.
bool GameController::Showing(const engine::Handle<engine::GameObject>& screen) {
  return screen && screen->activeInHierarchy();
}

void GameController::SlideInJoinScreen() {
  if (!join_game_panel) return;
  // The object is made active before its tween is played. A join screen without the tween still
  // appears, only without the slide.
  join_game_panel->setActive(true);
  if (auto slide = join_game_panel->getComponent<engine::ui::PositionTween>()) slide->playForward();
}

// Returns true only when this call brought the join screen up. The tests come before the first
// write, so a refused call leaves hasJoinedUsingLink and the round's start type as they were, and
// CheckDeepLinked can try again on a later focus. `startType` is kept for LogRoundStarting, which
// sends it with the round.
bool GameController::OpenJoinScreen(const char* startType) {
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state || !main_panel || !join_game_panel) return false;
  if (!Showing(main_panel) || Showing(join_game_panel)) return false;
  state->hasJoinedUsingLink = true;
  SlideInJoinScreen();
  AnalyticsEvents::round_start_type = startType;
  return true;
}

void GameController::JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) {
  // The base class is given the invite first, before any test, so it hears of texts that this
  // class then ignores.
  JollivoGameBehaviour::JoinInvitedGame(json, user);
  if (json.empty()) return;
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed || !parsed->isObject()) return;
  const vintor::JsonObject& invite = *parsed->object();
  const vintor::JsonValue* code = invite.find("invite_code");
  if (!code) return;
  // For {"invite_code":"AB12","mode":1} the type becomes Normal, game_code becomes "AB12" and the
  // join screen opens with "lobby" as the start type. The type and the flag are set before the
  // state is looked up, so they hold even when there is no GameManager.
  pInvitedGameType = InvitedType(invite.find("mode"));
  pIsInvitedGame = true;
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  state->game_code = code->isString() ? std::string(code->asString()) : std::string();
  OpenJoinScreen("lobby");
}

// Runs at the start of the scene and again at each focus gained on the main screen, so it has to
// bear reading the same launch text more than once: the code is simply stored again, and
// hasJoinedUsingLink keeps the join screen from being reopened.
void GameController::CheckDeepLinked() {
  const bool ftueDone = GameManager::FTUEDone();
  if (GameSplitter::isQuenbrookPlatform()) return;
  const std::string data = vintor::Etcetera::Platform().launchIntentData();
  // The code is the link's tail; a shorter text holds none.
  if (data.size() < kCodeLength) return;
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // Launch data of 20 characters that ends in "AB12" is cut at position 16 and leaves "AB12". The
  // code is stored before the tests below, so it is there even when this method does not open the
  // join screen itself.
  state->game_code = data.substr(data.size() - kCodeLength);
  // A player with a user name is taken to the join screen by the main screen.
  if (ftueDone || state->hasJoinedUsingLink) return;
  OpenJoinScreen("invite_link");
}

void GameController::OnApplicationFocus(bool focused) {
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  // Coming back may bring a new link, so the launch data is read again, but only on the main
  // screen, where it cannot break into a running game. Losing focus clears the link flag so that
  // the next return may open the join screen; while explicitly_left is set the flag stays as it
  // is.
  if (focused) {
    if (state->pCurrentScreen == Tullimo::Screen::MainScreen) CheckDeepLinked();
  } else if (!explicitly_left) {
    state->hasJoinedUsingLink = false;
  }
}

void GameController::LeaveGame(const std::string& reason) {
  vintor::QBDebug::Log("Leaving the card game: " + reason);
  // A leave passes false, an empty result and the reason; EndGame passes true, the result and an
  // empty reason.
  EndJollivoGame(false, "", reason);
}

void GameController::EndGame(const std::string& result) {
  // The end screen and the room's closing notice both end the game: the platform hears one.
  if (gameEnded_) return;
  // Set before anything is reported, so a second notice that arrives during the calls below is
  // already turned away. GameStarting clears it for the next game.
  gameEnded_ = true;
  vintor::QBDebug::Log("The card game ended");
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  // A scene without a splitter is counted as the funniest variant. A variant that is neither
  // funniest nor bluff gets an empty cohort name.
  const Variant variant = splitter ? splitter->variant() : Variant::Funniest;
  const char* cohort = variant == Variant::Funniest ? quenbrook::GameAnalyticsEventTracker::CohortDRXPlayed
                       : variant == Variant::Bluff  ? quenbrook::GameAnalyticsEventTracker::CohortTullimoPlayed
                                                    : "";
  AnalyticsEvents::LogCohortForGamePlayed(cohort);
  EndJollivoGame(true, result, "");
}

void GameController::OnHomeButton() {
  // GameManager::Start switched multi-touch off for the card scene; it is given back here because
  // the setting belongs to the engine's input and not to this scene.
  engine::Input::setMultiTouchEnabled(true);
  quenbrook::GameLoader::UnloadGame(nullptr);
  LeaveGame(kHomeLeaveReason);
}

void GameController::EnableHomeBtn(bool enable) {
  if (mHomeButton) mHomeButton->setActive(enable);
}

void GameController::EnableOnBoardingScreen(bool enable) {
  if (Showing(mOnBoardingScreen)) mOnBoardingScreen->setActive(enable);
}

void GameController::SendMessage(const engine::Handle<engine::GameObject>& screen, const std::string& method,
                                 bool deferred) {
  // A missing screen is passed over in silence, while a screen on which no behaviour knows the
  // method is logged at the end.
  if (!screen) return;
  for (engine::Component* component : screen->components()) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
    if (!behaviour || !behaviour->hasOperation(method)) continue;
    if (deferred)
      behaviour->invoke(method, 0);
    else
      behaviour->runOperation(method);
    // The first behaviour in component order that has the operation takes the message; a second
    // one with the same operation name on that object is not called.
    return;
  }
  vintor::QBDebug::LogError("no screen behaviour of " + screen->name() + " takes \"" + method + "\"");
}

// Without the UI helper neither screen changes and `then` is not run, so nothing that must happen
// in every case belongs in `then`. An empty `from` is allowed: GameStarting passes one after
// hiding the screens itself.
void GameController::Fade(engine::Handle<engine::GameObject> from, const engine::Handle<engine::GameObject>& to,
                          std::function<void()> then) {
  if (!UIHandler::instance) {
    vintor::QBDebug::LogError("the card game's scene has no UI helper to switch screens with");
    return;
  }
  UIHandler::instance->FadeToScreen(std::move(from), to, {}, 0, std::move(then));
}

void GameController::SwitchToMain(engine::Handle<engine::GameObject> from) {
  if (from) Fade(std::move(from), main_panel);
  EnableHomeBtn(false);
}

void GameController::SwitchToModeSelectionScreen(engine::Handle<engine::GameObject> from) {
  if (from) Fade(std::move(from), mModeSelectionScreen);
}

void GameController::SwitchToQuickPlayJoinUI(engine::Handle<engine::GameObject> from, bool showInstant,
                                             const std::string& messageMethod) {
  // The instant form leaves `from` as it is, so a caller that wants it gone has to hide it. The
  // message is deferred here, whereas after a fade it runs directly in the fade's callback.
  if (showInstant) {
    if (mQPJoinUI) mQPJoinUI->setActive(true);
    SendMessage(mQPJoinUI, messageMethod, true);
    return;
  }
  Fade(std::move(from), mQPJoinUI, [join = mQPJoinUI, messageMethod] { SendMessage(join, messageMethod, false); });
}

void GameController::SwitchToFullBCJoinUI(engine::Handle<engine::GameObject> from, bool showInstant) {
  // As with the quick-play screen, the instant form only shows the loader and does not touch
  // `from`.
  if (showInstant) {
    if (mFullBCLoader) mFullBCLoader->setActive(true);
    return;
  }
  Fade(std::move(from), mFullBCLoader);
}

void GameController::SwitchToQPTutorial(engine::Handle<engine::GameObject> from, bool showInstant,
                                        const std::string& messageMethod) {
  // Both screens are needed even for the instant form, although that form does not change `from`.
  // Its message runs at once, unlike the deferred one of SwitchToQuickPlayJoinUI.
  if (!from || !mQPTutorial) return;
  if (showInstant) {
    mQPTutorial->setActive(true);
    SendMessage(mQPTutorial, messageMethod, false);
    return;
  }
  Fade(std::move(from), mQPTutorial, [tutorial = mQPTutorial, messageMethod] { SendMessage(tutorial, messageMethod, false); });
}

void GameController::ShowQuestionScreen(engine::Handle<engine::GameObject> from) {
  FadeToPart(std::move(from), mQuestionScreen, "ShowQuestionScreen: the scene has no question-card screen");
}

void GameController::SwitchToResultScreen(engine::Handle<engine::GameObject> from) {
  FadeToPart(std::move(from), mResultScreen, "SwitchToResultScreen: the scene has no result screen");
}

void GameController::SwitchToDancecreen(engine::Handle<engine::GameObject> from) {
  FadeToPart(std::move(from), mDanceScreen, "SwitchToDancecreen: the scene has no dance screen");
}

void GameController::FadeToPart(engine::Handle<engine::GameObject> from, const engine::Handle<engine::GameObject>& to,
                                const char* missing) {
  // With no screen handing over nothing happens at all, and a missing target is then not logged
  // either.
  if (!from) return;
  if (!to) {
    // A screen the scene does not hold yet: the screen handing over goes as it would for the
    // fade, and the game runs on without the next one (the home button still leads out).
    from->setActive(false);
    vintor::QBDebug::LogError(missing);
    return;
  }
  Fade(std::move(from), to);
}

// Finds the screens as the siblings of main_panel, so the scene must keep them under one parent.
// Only direct children are looked at: a tagged object deeper down is not switched off itself, and
// a sibling without the tag stays as it is.
void GameController::HideScreenPanels() {
  if (!main_panel || !main_panel->transform().parent()) return;
  engine::Transform& screens = *main_panel->transform().parent();
  for (int i = 0; i < screens.childCount(); ++i)
    if (engine::GameObject& screen = screens.child(i)->gameObject(); screen.compareTag(kScreenTag)) screen.setActive(false);
}

void GameController::registerGameRoomEvents() {
  Handle<Connector> connector = Connector::Instance();
  if (!connector) return;
  // The listener is kept by the connector under this namespace, and removeGameRoomEvents takes it
  // off by the same name. The handle makes a reply that comes after the controller is gone do
  // nothing.
  connector->AddReplyListener(kNamespace, [self = Handle<GameController>(this)](int32_t action, const JsonObject& reply) {
    if (self) self->onActionHandling(action, reply);
  });
}

void GameController::removeGameRoomEvents() {
  // The method is static, so `instance` stands in for the object: once the scene's controller is
  // gone, this does nothing.
  if (!instance) return;
  if (Handle<Connector> connector = Connector::Instance())
    connector->removeEventListener(kNamespace, Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE);
}

void GameController::RequestsDecks() {
  if (Handle<GameManager> state = GameManager::Instance()) state->RequestsDecks();
}

void GameController::continueQuestion() {
  Handle<GameManager> state = GameManager::Instance();
  Handle<Connector> connector = Connector::Instance();
  if (!state || !connector) return;
  // The room name is the one GameManager::UpdateGame stored, so the game must have been recorded
  // before the next question can be asked for.
  connector->SendCommand(int32_t(room::SEND::READY_FOR_NEXT_QUESTION), {}, {{"room", state->current_game.room_name}});
}

void GameController::sendReady(const std::string& roomName) {
  // The lobby flag is dropped even when there is no connector to send through. The room is passed
  // in rather than read from current_game.
  if (Handle<GameManager> state = GameManager::Instance()) state->inLobby = false;
  if (Handle<Connector> connector = Connector::Instance())
    connector->SendCommand(int32_t(room::SEND::READY), {}, {{"room", roomName}});
}

// Replaces the whole set of copies: the old objects are destroyed first, so a second list does not
// pile up under the controller. Without a `deck_ref` to copy, the set simply ends up empty.
void GameController::CopyDeckTiles(const std::vector<DeckInfo>& decks) {
  for (const Handle<Deck>& copy : deck_copies)
    if (copy) engine::destroy(engine::handleOf(copy->gameObject()));
  deck_copies.clear();
  if (!deck_ref) return;
  for (const DeckInfo& info : decks) {
    Handle<engine::GameObject> object = engine::instantiate(*deck_ref, &transform());
    // The copies hold each deck with its picture (which the list's tiles then find fetched);
    // they are never drawn, so they stay hidden under the controller.
    object->setActive(false);
    // The copy is now a child of the controller, so its local placement is reset and whatever
    // offset, turn or scale `deck_ref` had does not carry over.
    object->transform().setLocalPosition({0, 0, 0});
    object->transform().setLocalRotation(engine::Quaternion::identity());
    object->transform().setLocalScale({1, 1, 1});
    Handle<Deck> tile = object->getComponent<Deck>();
    if (!tile) continue;
    tile->pDeckInfo = info;
    tile->UpdateImg(info.image, false);
    deck_copies.push_back(tile);
  }
}

// The callback is taken by value because it has to live in the coroutine's frame during the wait;
// a reference could point at a temporary of the caller that is gone by then. The controller may go
// during the wait as well, so callbacks test their own handle.
engine::Routine GameController::ShowAfter(float seconds, std::function<void()> show) {
  co_await engine::waitSeconds(seconds);
  show();
}

void GameController::onActionHandling(int32_t action, const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  // PlayerJoined and GameStarting use the state without testing it, and this check is what allows
  // that. Calling them from elsewhere would need the same check.
  if (!state) return;
  switch (action) {
    case int32_t(room::HANDLE::ON_PLAYER_JOINED):
      PlayerJoined(response);
      return;
    case int32_t(room::HANDLE::ON_GAME_STARTING):
      GameStarting(response);
      return;
    case int32_t(room::HANDLE::ON_QUESTION): {
      // The text is replaced only when the reply has one, but the picture is replaced each time,
      // so a question without a picture clears the last one. A round that is missing or 0 leaves
      // the current round alone.
      if (response.find("question")) state->UpdateQuestion(ReplyText(response, "question"));
      state->running_game.questionImg = ReplyText(response, "image");
      if (const int32_t round = ReplyInt(response, "round").value_or(0); round != 0) {
        state->running_game.currentRound = round;
        state->running_game.roundGiven = true;
      }
      return;
    }
    case int32_t(Constant::LobbyCommands::IN_GAME_COMMANDS::HANDLE::ON_DECKS_LIST): {
      Handle<DeckManager> decks = DeckManager::Instance();
      // Only the first list is taken. Later answers find pCurrentDecksInfo filled and are dropped,
      // so the copies are not rebuilt for every request.
      if (!response.find("decks") || !decks || !decks->pCurrentDecksInfo.empty()) return;
      decks->GetDecksFromResponse(response);
      CopyDeckTiles(decks->pCurrentDecksInfo);
      return;
    }
    case int32_t(room::HANDLE::ON_ANSWERS_AVAILABLE):
      if (response.find("question")) state->UpdateQuestion(ReplyText(response, "question"));
      // Unlike at ON_QUESTION, an empty picture is ignored here, so the one that came with the
      // question stays for the answers.
      if (std::string image = ReplyText(response, "image"); !image.empty()) state->running_game.questionImg = image;
      return;
    case int32_t(room::HANDLE::ON_PLAYER_FORCE_ROOM_DISCONNECTION):
      ForcedOut(response);
      return;
    default:
      return;
  }
}

// Handles both a newcomer and a return. Each accepted profile goes to addPlayers; only a reply
// that is marked "reconnect" and carries the local player's own id goes on to restore the game and
// pick a screen.
void GameController::PlayerJoined(const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  const JsonValue* found = response.find("profile");
  if (!found || !found->isObject()) return;
  const JsonObject& profile = *found->object();
  const std::string mode = ReplyText(response, "gmode");
  // A game of the other variant cannot be played in this scene, so its player is not added and
  // both player lists are emptied.
  if (OtherVariant(mode)) {
    state->running_game.pPlayersInfo.clear();
    state->running_game.pDisconnectedPlayersInfo.clear();
    return;
  }
  const bool mine = Tullimo::ProfileManager::IsMe(ReplyText(profile, "id"));
  if (!mine) Tullimo::SoundManager::Play(&Tullimo::SoundManager::player_joined);
  // addPlayers ignores an id that is already present, so a repeated join reply does not list the
  // player twice.
  state->addPlayers(profile);
  if (!ReplyBool(response, "reconnect") || !mine) return;
  // The local player is back in a game it was in. The screens go first: a screen hidden
  // (the question screen) ends its own rejoin, which must start after it.
  HideScreenPanels();
  state->current_game.title = ReplyText(response, "gTitle");
  state->running_game.isHost = ReplyBool(profile, "isHost");
  // The rejoin is marked before a screen is shown, so that a screen waking up already finds the
  // flag and the restored title, rounds and host role.
  state->isReconnect = true;
  state->running_game.rounds = ReplyInt(response, "rounds").value_or(0);
  state->running_game.currentRound = ReplyInt(response, "crounds").value_or(0);
  if (!mode.empty()) state->running_game.gameMode = mode;
  Handle<GameController> self(this);
  // There are three ways back: a game past its creation goes to the question screen at once, the
  // host of a game still being created gets the create screen after 1 s, and a guest of such a
  // game gets the join screen after 0.5 s.
  if (!ReplyBool(response, "creating")) {
    // Shown first: a screen that never showed has not woken to take the call.
    if (to_question) to_question->setActive(true);
    SendMessage(to_question, "AddListener", false);
    RequestsDecks();
  } else if (state->running_game.isHost) {
    startRoutine(ShowAfter(kHostRejoinDelay,
                           [self] {
                             if (self && self->create_game_panel) self->create_game_panel->setActive(true);
                           }),
                 "rejoin");
    RequestsDecks();
  } else {
    // The create screen belongs to the host, so a guest's is put away before the wait rather than
    // after it.
    if (create_game_panel) create_game_panel->setActive(false);
    // The join screen, seeing the rejoin, joins again by the game's code.
    startRoutine(ShowAfter(kGuestRejoinDelay,
                           [self] {
                             if (!self) return;
                             if (self->main_panel) self->main_panel->setActive(true);
                             self->SlideInJoinScreen();
                           }),
                 "rejoin");
  }
}

void GameController::GameStarting(const JsonObject& response) {
  Handle<GameManager> state = GameManager::Instance();
  // The round goes back to 0 before the test for "startTitle", so it is reset even by a reply that
  // starts nothing.
  if (to_question) state->running_game.currentRound = 0;
  if (!response.find("startTitle")) return;
  state->isGameStarting = true;
  // Opens the new game for EndGame; without this its end would be taken for a repeat of the last
  // one and not reported.
  gameEnded_ = false;
  // This has to come before the logging and the match start below, which read the title, mode and
  // deck it sets. For a reply with a "deckId", timeout 30 and rounds 10, it leaves both numbers
  // alone and the two lines after it store 30 and 10.
  state->UpdateRunningGame(response);
  // A start that names its deck is still this game's length and countdown (the state keeps
  // them only from replies without a deck, so that a deck change leaves them).
  if (const std::optional<int32_t> timeout = ReplyInt(response, "timeout")) state->running_game.timeout = *timeout;
  if (const std::optional<int32_t> rounds = ReplyInt(response, "rounds")) state->running_game.rounds = *rounds;
  quenbrook::GameAnalyticsEventTracker::Instance().LogGameInviteGameStartPlatformAction(
      false, AnalyticsEvents::ui_type, AnalyticsEvents::ui_name, quenbrook::GameAnalyticsEventTracker::internalChannel,
      AnalyticsEvents::app_code);
  HideScreenPanels();
  LogRoundStarting();
  state->ResetGameCode();
  // There is no screen to hand over, since HideScreenPanels has just hidden them. isGameStarting
  // stays true until the fade calls back.
  Fade({}, filler_panel, [state] {
    if (state) state->isGameStarting = false;
  });
  // A match is reported only when a deck is known; GameManager::CallMatchEnd makes the same test
  // before it sends the results.
  if (state->pCurrentDeck)
    MatchEndAPIHelper::Instance().StartMatch(state->pCurrentDeck->id, GameManager::FTUEDone(), state->pCurrGameType);
}

void GameController::ForcedOut(const JsonObject& response) {
  namespace why = room::DISCONNECTION_REASONS;
  // The reasons that put the player out, and the leave's text (none: the game is over).
  static const std::map<int32_t, const char*> exits = {
      {why::SESSION_PROFILE_NOT_READY, "Game has ended\n Player profile not ready to join the game."},
      {why::ON_GAME_ENDED, nullptr},
      {why::ON_PLAYER_REMOVED, "Game has ended\n No more players in the game"},
      {why::ON_GAME_ALREADY_STARTED, "This game has already started."},
      {why::ON_HOST_LEFT, "Game has ended"},
  };
  // A reason that is not in the table leaves the player where they are. A null text means the game
  // ran to its end and takes the EndGame path, which reports once; the others leave with their
  // text as the reason.
  const auto found = exits.find(ReplyInt(response, "reason").value_or(0));
  if (found == exits.end()) return;
  if (found->second)
    LeaveGame(found->second);
  else
    EndGame("");
}

void GameController::LogRoundStarting() {
  Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  const std::string roundId = vintor::ValueText(AnalyticsEvents::GetParameterValue(AnalyticsEvents::APP_NAME, "round_id"));
  // Without a round id nothing is logged, and the deck is not marked as played either.
  if (roundId.empty()) return;
  const std::string title = state->running_game.startTitle.value_or("");
  quenbrook::GameAnalyticsEventTracker::Round round;
  round.roundId = roundId;
  round.roundMode = state->running_game.gameMode.value_or("");
  round.roundStartType = AnalyticsEvents::round_start_type;
  // Counts the players present at the start; those in the disconnected list are left out.
  round.adultPlayers = int(state->running_game.pPlayersInfo.size());
  round.levelFirstPlay = AnalyticsEvents::Store()->HasKey(title);
  round.level = title;
  round.roundNum = 1;
  quenbrook::GameAnalyticsEventTracker::Instance().LogRoundStarted(AnalyticsEvents::APP_NAME, round, {});
  AnalyticsEvents::DeckPlayed(title);
  DeckManager::LogDeckFunnel("_dfun_03_round_start");
}

}  // namespace jollivo::cards
