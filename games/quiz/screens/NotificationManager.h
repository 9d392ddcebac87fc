#pragma once
// The alert panel: an alert's header, text and colours with an OK button, shown and hidden
// through its root alpha (its object stays active). A notification closes an open quit
// pop-up.
//
// Guarantees: ShowNotification with a time of 0 stays until OK; with another time it starts
// fading after that many seconds, by 0.05 of alpha a frame. The cubes take the background
// colour 15 % darker at half alpha.
//
//   notices->ShowNotification(alert, 0);
// Main thread only.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class NotificationManager : public GenericScreen {
 public:
  engine::Handle<engine::ui::Label> _Header, _Message;
  engine::Handle<engine::ui::Sprite> _BGSprite;
  engine::Handle<engine::ui::Sprite> _ButtonSprite, _ButtonRightSprite, _ButtonLeftSprite;
  engine::Handle<engine::ui::Button> _OkayButton;
  std::vector<engine::Handle<engine::ui::Sprite>> _BGCubes;
  engine::Handle<GenericScreen> InGameQuitScreen;  // closed by a notification when open

  void ShowNotification(const AlertScreenMessages& alert, float time);
  void OnOkayTap();

 protected:
  void Start() override;

 private:
  engine::Routine FadeAfter(float time);

  quenbrook::home::OverlayTaps okay_;
};

// A plain yes-or-no screen: Yes quits the application, No closes the screen.
class QuitScreenScript : public GenericScreen {
 public:
  engine::Handle<engine::ui::Button> m_YesButton, m_NoButton;

 protected:
  void Start() override;

 private:
  quenbrook::home::OverlayTaps taps_;
};

// The splash's own component: the splash is an ordinary screen for the hub.
class BKR_SplashScreen : public engine::Behaviour {};

}  // namespace jollivo::bekora
