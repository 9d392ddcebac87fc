/*
 * Shows the splash and hands over to the next screen after a delay. Awake registers the operation
 * under kOpen, OnEnable schedules it by that name, and OnDisable cancels it.
 */
#include "games/cards/shell/SplashPanelScript.h"

#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"

namespace jollivo::cards {

namespace {

bool FriendsGame() {
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  // Without a splitter this is false, so the meme game's wait and screen are used.
  return splitter && splitter->variant() != Variant::Meme;
}

}  // namespace

void SplashPanelScript::Awake() { registerOperation(kOpen, &SplashPanelScript::OpenModeScreen); }

void SplashPanelScript::OnEnable() {
  if (auto state = Tullimo::GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::Splash);
  if (engine::Handle<GameController> controller = GameController::instance) controller->EnableHomeBtn(true);
  invoke(kOpen, FriendsGame() ? kBluffWait : kMemeWait);
}

void SplashPanelScript::OnDisable() { cancelInvoke(kOpen); }

void SplashPanelScript::OpenModeScreen() {
  engine::Handle<GameController> controller = GameController::instance;
  if (!controller) return;
  engine::Handle<engine::GameObject> splash = engine::handleOf(gameObject());
  // The variant is asked for again rather than remembered from OnEnable, so its value at hand-over
  // picks the screen.
  if (FriendsGame())
    controller->SwitchToFullBCJoinUI(splash, false);
  else
    controller->SwitchToModeSelectionScreen(splash);
}

}  // namespace jollivo::cards
