#pragma once
// The game-first cards. GameOnboardingForm, the start card: one tap registers a guest, gives
// it a random default avatar and slides out with the button's action, which the onboarding
// controller routes (normally into a game). CreatePhoneProfileForm, the profile-request card
// shown after that first game: its one button leads to the phone card. Both take the
// button's look and action from their properties and keep the button off until the card
// has slid in.
//
// Guarantees:
// - A tap turns the button off first, so fast taps register once.
// - Every answer of the start card's steps hides its loader; a failure puts the button back
//   and shows the failure's text (none for codes the player is told nothing about).
// - A failed avatar step leaves a registered guest on the card; the next tap registers again
//   (the backend answers with the same player) and runs the avatar step again. Without a
//   default avatar to give (no avatar catalogue) the step is passed over, and the guest goes
//   on with the look of a player who has none.
// Main thread only.
#include <memory>
#include <string>

#include "backend/clients/QBRegisterResponse.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "platform/ui/CustomButton.h"
#include "ui/onboarding/BaseSlidingCard.h"

namespace quenbrook {

// What both cards share: the button built from the properties and switched with the slide.
class OnboardingButtonCard : public BaseSlidingCard {
 public:
  void SetButtonUI(const std::shared_ptr<ButtonProperties>& buttonProperties);
  void EnableButton(bool enabled);
  void OnCardAnimationDone() override;
  virtual void OnStartButtonTap() = 0;

 protected:
  virtual CustomButton* ActionButton() const = 0;
  void InitOnAwake() override;
  void InitOnEnable() override;
};

class GameOnboardingForm : public OnboardingButtonCard {
 public:
  static constexpr const char* ErrorColorHex = "e73735";

  engine::Handle<CustomButton> m_startGameButton;
  engine::Handle<engine::ui::Label> m_statusLabel;

  void OnStartButtonTap() override;
  void OnRegister(const QBRegisterResponse& response);
  void OnRegisterSuccess();
  void HandleRegisterFailure(const QBRegisterResponse& response);
  void ShowStatusMsg(const std::string& message, const std::string& colorHex);
  void EnableStatus(bool visible);

 protected:
  CustomButton* ActionButton() const override { return m_startGameButton.get(); }

 private:
  // The button's action becomes the card's output, and the card slides out.
  void SlideOutToAction();
};

class CreatePhoneProfileForm : public OnboardingButtonCard {
 public:
  engine::Handle<CustomButton> m_continueButton;

  void OnStartButtonTap() override;

 protected:
  CustomButton* ActionButton() const override { return m_continueButton.get(); }
};

}  // namespace quenbrook
