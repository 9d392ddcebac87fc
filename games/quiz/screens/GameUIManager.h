#pragma once
// The quiz's screen hub as the room side calls it: the screen shown, the way home and the end
// of the hosted game. The hub implements it and registers in its Awake; none is up until then,
// and callers ask first.
//
//   if (auto hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false, nullptr);
// Main thread only.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextureWidget.h"
#include "framework/SceneSingleton.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class GameUIManager : public engine::Behaviour, public vintor::SceneSingleton<GameUIManager> {
 public:
  void Awake() override { RegisterInstance(); }

  // Reports the game's end to the shell: not finished means result "Lost", reason "GameQuit".
  // `onLeft` runs once the shell has been told.
  virtual void LeaveJollivoGame(bool /*isFinished*/, bool /*didWin*/, std::function<void()> /*onLeft*/) {}
  // Back to the game's home; with `showError`, through `alert` as a game alert would go.
  virtual void GoToHome(bool /*showError*/, AlertType /*alert*/) {}

  // The screen shown; none before the first change.
  engine::Handle<GenericScreen> pCurrentScreen;
  // The circle that covers a screen on the way to the next, its colour and where it starts:
  // a screen's tap sets the last two before it asks for the change.
  engine::Handle<engine::ui::TextureWidget> FillCircle;
  engine::Color _CircleFillColor = engine::Color::white();
  engine::Vector3 _CircleStartPosition;
};

}  // namespace jollivo::bekora
