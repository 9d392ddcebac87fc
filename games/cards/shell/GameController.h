#pragma once
// The card-game scene's host object: it registers the card game as the running hosted game
// when the scene starts, takes the invites the platform's lobbies hand over, reads the invite
// code of the link that launched a stand-alone build, holds the scene's top-level screens and
// ends or leaves the hosted game. One per scene (instance, none once it is gone).
//
// Guarantees:
// - Start runs, in order: the launch-link check, StartJollivoGame, the platform invite's
//   flags, the home button's handler, the main screen's set-up.
// - An invite text that is empty, not an object or without "invite_code" is ignored; a
//   code that is not a text flags the invite with an empty code; a "mode" that is not a
//   whole number from 0 to 2 is friends mode, as a missing one is.
// - Launch data is read only outside the platform app, and only a tail of 4 characters
//   becomes a code: shorter data stores none. It is data: it only ever becomes game_code.
// - Home switches multi-touch on, unloads the game through the shell, then leaves it with
//   "Home button tapped".
// - The game room's replies (namespace "GameController", registered by the lobby controller
//   for each game) record arriving players, bring a rejoining player back to its game's
//   screen, start the game on every device (round analytics, the match, the filler screen),
//   keep the current question, fill an empty deck list and end or leave the game when the
//   server forces the player out. A reply without the members an action needs does nothing.
//
//   controller->JoinInvitedGame(R"({"invite_code":"AB12","mode":1})", me);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/QuestionBase.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::cards {

class GameController : public quenbrook::core::JollivoGameBehaviour {
 public:
  static constexpr const char* kHomeLeaveReason = "Home button tapped";
  static constexpr size_t kCodeLength = 4;
  static constexpr const char* kNamespace = "GameController";
  // A rejoining host of a game still being created, and a rejoining guest, wait this long.
  static constexpr float kHostRejoinDelay = 1.0f, kGuestRejoinDelay = 0.5f;

  static inline engine::Handle<GameController> instance;

  bool pIsInvitedGame = false;
  Tullimo::GameType pInvitedGameType = Tullimo::GameType::None;
  bool explicitly_left = false;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> main_panel, join_game_panel, create_game_panel, to_question, filler_panel,
      mOnBoardingScreen, mModeSelectionScreen, mFullBCLoader, mQPJoinUI, mQPTutorial, mQuestionScreen, mResultScreen,
      mDanceScreen, mHomeButton, deck_ref, review_panel;
  engine::Handle<engine::GameObject> confetti_panel, results_panel, highlights_panel;  // the end of a game
  engine::Handle<engine::GameObject> deck_browser, edit_profile;  // opened from the main screen
  engine::Handle<engine::Camera> mCamera;
  engine::Handle<QuestionBase> question_base;
  // The deck list's 704, when the list was empty: a hidden copy of `deck_ref` a deck.
  std::vector<engine::Handle<Deck>> deck_copies;

  engine::Camera* GetCameraRef() const { return mCamera.get(); }

  void JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) override;
  void CheckDeepLinked();

  void LeaveGame(const std::string& reason);
  // Once per game (until the next start): later calls do nothing.
  void EndGame(const std::string& result);
  void OnHomeButton();
  void EnableHomeBtn(bool enable);
  // Shows or hides the onboarding, only while it is showing: a hidden one stays hidden.
  void EnableOnBoardingScreen(bool enable);

  // Screen switching: each fade is UIHandler's (the old screen hidden at once, the new one
  // faded in over 0.5 s). A message names an operation of a behaviour on the screen's object
  // ("Init"); a screen without it is logged.
  // To the friends-mode main screen (a fade when `from` is given), the home button hidden.
  void SwitchToMain(engine::Handle<engine::GameObject> from);
  void SwitchToModeSelectionScreen(engine::Handle<engine::GameObject> from);
  void SwitchToQuickPlayJoinUI(engine::Handle<engine::GameObject> from, bool showInstant, const std::string& messageMethod);
  void SwitchToFullBCJoinUI(engine::Handle<engine::GameObject> from, bool showInstant);
  void SwitchToQPTutorial(engine::Handle<engine::GameObject> from, bool showInstant, const std::string& messageMethod);
  void ShowQuestionScreen(engine::Handle<engine::GameObject> from);
  void SwitchToResultScreen(engine::Handle<engine::GameObject> from);
  void SwitchToDancecreen(engine::Handle<engine::GameObject> from);
  // The join screen shown, sliding up from below.
  void SlideInJoinScreen();
  // Opens the join screen for the stored code, when the main screen shows and it does not.
  bool OpenJoinScreen(const char* startType);
  // Every screen of the scene (its objects tagged kScreenTag) hidden.
  void HideScreenPanels();

  // The game room's replies.
  void registerGameRoomEvents();
  static void removeGameRoomEvents();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);
  // 604 to the lobby (the deck list), 604 to the game's room (the next question), 600 to `room`.
  void RequestsDecks();
  void continueQuestion();
  void sendReady(const std::string& room);
  void LogRoundStarting();

 protected:
  void Awake() override { instance = engine::Handle<GameController>(this); }
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static bool Showing(const engine::Handle<engine::GameObject>& screen);
  void PlayerJoined(const vintor::JsonObject& response);
  void GameStarting(const vintor::JsonObject& response);
  void ForcedOut(const vintor::JsonObject& response);
  void CopyDeckTiles(const std::vector<DeckInfo>& decks);
  engine::Routine ShowAfter(float seconds, std::function<void()> show);
  bool gameEnded_ = false;
  // Runs the named operation of the screen's behaviour that has it, now or, `deferred`, after
  // a delay of 0 s on that behaviour's own timer queue.
  static void SendMessage(const engine::Handle<engine::GameObject>& screen, const std::string& method, bool deferred);
  void Fade(engine::Handle<engine::GameObject> from, const engine::Handle<engine::GameObject>& to,
            std::function<void()> then = {});
  // The fade to a screen, or, when the scene lacks it, the old screen hidden and `missing` logged.
  void FadeToPart(engine::Handle<engine::GameObject> from, const engine::Handle<engine::GameObject>& to,
                  const char* missing);
};

}  // namespace jollivo::cards
