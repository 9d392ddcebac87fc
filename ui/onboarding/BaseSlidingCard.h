#pragma once
// One onboarding step's card: slides up from below the screen to its resting place, moves up
// out of the keyboard's way and back, and slides down off the screen when its step is done.
// The onboarding controller arms it with its properties and two callbacks; the card reports
// when it has slid in (shown) and when it has slid out (hidden, with the output that names
// the next card). Main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "shell/screens/ScreenInputData.h"
#include "ui/onboarding/OnboardingSettings.h"

namespace quenbrook {

// The card ids and where a card's step leads.
struct OnboardingFormScreens {
  static constexpr const char* Home = "home";
  static constexpr const char* Game = "game";
  static constexpr const char* OTP = "otp";
  static constexpr const char* Phone = "phone";
  // What the password card gives after a new registration.
  static constexpr const char* Profile = "profie";
  static constexpr const char* CreatePhoneProfile = "createprofile";
  static constexpr const char* StartGame = "startgame";
};

class BaseSlidingCard : public engine::Behaviour {
 public:
  using Shown = std::function<void(BaseSlidingCard&)>;
  using Hidden = std::function<void(BaseSlidingCard&, ScreenOutputData*)>;

  // Scene settings.
  engine::Handle<engine::ui::Widget> m_containerWidget;
  engine::Handle<engine::ui::Widget> m_cardWidget;
  engine::Handle<engine::ui::Widget> m_logo;
  engine::Handle<engine::ui::Label> m_headerLabel;
  // Resting place as a viewport point of the camera (x and y from 0 to 1).
  engine::Vector3 m_viewPortToPos;
  float m_animDuration = 0.8f;
  float m_animDelay = 0;
  // None: the popup manager's UI camera.
  engine::Handle<engine::Camera> m_camera;
  std::string CardId;

  Shown OnCardShown;
  Hidden OnCardHidden;

  // Arms and activates the card. Without a slide-in it counts as shown before this returns.
  void ShowForm(std::shared_ptr<ScreenProperties> screenProperties, Shown onFormShown, Hidden onFormHidden,
                float startDelay = 0, float animDuration = 0, float animDelay = 0);
  void SlideIn();
  // Subclasses call it once they have filled the output.
  void SlideOut();
  // Up by the amount (down for a negative one), never below the first resting place.
  void MoveCard(float amount, float animDuration, float animDelay);
  void MoveCardBackToOrignalPos();
  // The input at that world position was selected or let go: clear the keyboard or come back.
  // Off Android (no on-screen keyboard) the card stays where it is.
  void MoveOnTextfieldSelection(engine::Vector3 position, bool isSelected);
  // The card's one position move; a new one replaces one still running, whose end is then
  // never reported. A zero duration ends at once.
  void Move(engine::Vector3 from, engine::Vector3 to, float duration, float delay, bool isWorldSpace);
  // The end of every move.
  virtual void OnCardAnimationDone();

  void SetActive(bool active);
  virtual ScreenOutputData* GetScreenOutputData() { return _screenOutputData.get(); }
  std::shared_ptr<ScreenProperties> GetScreenProperties() const { return _screenProperties; }
  void SetHeader(const std::string& text);
  void SetWidgetWidthBasedOnContainer();

  bool IsShowingCard() const { return _isShowingCard; }
  bool DidDisplaceCard() const { return _didDisplaceCard; }
  bool DidClose() const { return _didClose; }
  bool DidTriggerCardAnimDoneEvent() const { return _didTriggerCardAnimDoneEvent; }
  engine::Vector3 SlideInToPos() const { return m_slideInToPos; }
  engine::Vector3 InitialSlideInToPos() const { return m_initialSlideInToPos; }

 protected:
  void Awake() override { InitOnAwake(); }
  void OnEnable() override;
  void OnDisable() override { CleanUpOnDisable(); }

  virtual void InitOnEnable();
  virtual void CleanUpOnDisable() {}
  virtual engine::Routine ShowCard();
  // Works out the resting place.
  virtual void InitOnAwake();

  static float ScreenHeight();

  engine::Vector3 m_slideInToPos;
  engine::Vector3 m_initialSlideInToPos;
  bool _animateIn = false;
  bool _animateOut = false;
  std::shared_ptr<ScreenProperties> _screenProperties;
  std::shared_ptr<ScreenOutputData> _screenOutputData = std::make_shared<ScreenOutputData>();
  float _startDelay = 0.2f;

 private:
  bool _isShowingCard = false;
  bool _didDisplaceCard = false;
  bool _didClose = false;
  bool _didTriggerCardAnimDoneEvent = false;
};

}  // namespace quenbrook
