#include "games/cards/shell/GameController.h"

#include <optional>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/UIHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/game/GameLoader.h"

namespace jollivo::cards {

using Tullimo::GameManager;
using Tullimo::GameType;

namespace {

// An invite's "mode": a whole number naming a game type, else friends mode.
GameType InvitedType(const vintor::JsonValue* mode) {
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
  if (quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite()) {
    pIsInvitedGame = true;
    pInvitedGameType = GameType::Normal;
  }
  if (mHomeButton) {
    if (auto button = mHomeButton->getComponent<engine::ui::Button>())
      button->onClick.add([self = engine::Handle<GameController>(this)] {
        if (self) self->OnHomeButton();
      });
  }
}

void GameController::OnDestroy() {
  if (instance.get() == this) instance = {};
}

bool GameController::Showing(const engine::Handle<engine::GameObject>& screen) {
  return screen && screen->activeInHierarchy();
}

bool GameController::OpenJoinScreen(const char* startType) {
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state || !main_panel || !join_game_panel) return false;
  if (!Showing(main_panel) || Showing(join_game_panel)) return false;
  state->hasJoinedUsingLink = true;
  join_game_panel->setActive(true);
  if (auto slide = join_game_panel->getComponent<engine::ui::PositionTween>()) slide->playForward();
  AnalyticsEvents::round_start_type = startType;
  return true;
}

void GameController::JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) {
  JollivoGameBehaviour::JoinInvitedGame(json, user);
  if (json.empty()) return;
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed || !parsed->isObject()) return;
  const vintor::JsonObject& invite = *parsed->object();
  const vintor::JsonValue* code = invite.find("invite_code");
  if (!code) return;
  pInvitedGameType = InvitedType(invite.find("mode"));
  pIsInvitedGame = true;
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  state->game_code = code->isString() ? code->asString() : std::string();
  OpenJoinScreen("lobby");
}

void GameController::CheckDeepLinked() {
  const bool ftueDone = GameManager::FTUEDone();
  if (GameSplitter::isQuenbrookPlatform()) return;
  const std::string data = vintor::Etcetera::Platform().launchIntentData();
  // The code is the link's tail; a shorter text holds none.
  if (data.size() < kCodeLength) return;
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  state->game_code = data.substr(data.size() - kCodeLength);
  // A player with a user name is taken to the join screen by the main screen.
  if (ftueDone || state->hasJoinedUsingLink) return;
  OpenJoinScreen("invite_link");
}

void GameController::OnApplicationFocus(bool focused) {
  engine::Handle<GameManager> state = GameManager::Instance();
  if (!state) return;
  if (focused) {
    if (state->pCurrentScreen == Tullimo::Screen::MainScreen) CheckDeepLinked();
  } else if (!explicitly_left) {
    state->hasJoinedUsingLink = false;
  }
}

void GameController::LeaveGame(const std::string& reason) {
  vintor::QBDebug::Log("Leaving the card game: " + reason);
  EndJollivoGame(false, "", reason);
}

void GameController::EndGame(const std::string& result) {
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  const Variant variant = splitter ? splitter->variant() : Variant::Funniest;
  const char* cohort = variant == Variant::Funniest ? quenbrook::GameAnalyticsEventTracker::CohortDRXPlayed
                       : variant == Variant::Bluff  ? quenbrook::GameAnalyticsEventTracker::CohortTullimoPlayed
                                                    : "";
  AnalyticsEvents::LogCohortForGamePlayed(cohort);
  EndJollivoGame(true, result, "");
}

void GameController::OnHomeButton() {
  engine::Input::setMultiTouchEnabled(true);
  quenbrook::GameLoader::UnloadGame(nullptr);
  LeaveGame(kHomeLeaveReason);
}

void GameController::EnableHomeBtn(bool enable) {
  if (mHomeButton) mHomeButton->setActive(enable);
}

void GameController::SendMessage(const engine::Handle<engine::GameObject>& screen, const std::string& method,
                                 bool deferred) {
  if (!screen) return;
  for (engine::Component* component : screen->components()) {
    auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
    if (!behaviour || !behaviour->hasOperation(method)) continue;
    if (deferred)
      behaviour->invoke(method, 0);
    else
      behaviour->runOperation(method);
    return;
  }
  vintor::QBDebug::LogError("no screen behaviour of " + screen->name() + " takes \"" + method + "\"");
}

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
  if (showInstant) {
    if (mQPJoinUI) mQPJoinUI->setActive(true);
    SendMessage(mQPJoinUI, messageMethod, true);
    return;
  }
  Fade(std::move(from), mQPJoinUI, [join = mQPJoinUI, messageMethod] { SendMessage(join, messageMethod, false); });
}

void GameController::SwitchToFullBCJoinUI(engine::Handle<engine::GameObject> from, bool showInstant) {
  if (showInstant) {
    if (mFullBCLoader) mFullBCLoader->setActive(true);
    return;
  }
  Fade(std::move(from), mFullBCLoader);
}

void GameController::SwitchToQPTutorial(engine::Handle<engine::GameObject> from, bool showInstant,
                                        const std::string& messageMethod) {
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

}  // namespace jollivo::cards
