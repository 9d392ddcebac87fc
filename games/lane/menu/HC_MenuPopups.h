#pragma once
// Three small screens of the menu, each closing itself. The rate-us screen slides its panel
// up from 800 below in 0.5 s when shown; Later puts the next prompt one step further off
// ("iRatePopupShowOn" + 1, the count back to 0), Rate stores that the player rated and opens
// the game's store page. The exit screen's Yes quits the app, No closes it. The credits
// screen's Close closes it. Every tap sounds. The match scene holds the rate-us screen (its
// manager and its online game-over screen), the menu the exit screen; nothing shows either.
// Main thread.
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_RateUsScreen : public engine::Behaviour {
 public:
  static constexpr float kSlideFrom = -800, kSlide = 0.5f;
  engine::Handle<engine::ui::Button> m_LaterButton, m_RateButton;
  engine::Handle<engine::GameObject> m_RateUsScreenContainer;

  void LaterButtonOnTap();
  void RateButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  vintor::WeakReceiver alive_;
};

class HC_ExitScreen : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_YesButton, m_NoButton;

  void YesButtonOnTap();
  void NoButtonOnTap();

 protected:
  void Start() override;

 private:
  vintor::WeakReceiver alive_;
};

class HC_CreditsScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_ClosedButton;

  void ClosedButtonOnTap();

 protected:
  void Start() override;

 private:
  vintor::WeakReceiver alive_;
};

// Each screen hidden under `parent`, drawn from `depth` up.
engine::Handle<HC_RateUsScreen> BuildRateUsScreen(engine::GameObject& parent, int depth);
engine::Handle<HC_ExitScreen> BuildExitScreen(engine::GameObject& parent, int depth);
engine::Handle<HC_CreditsScript> BuildCreditsScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
