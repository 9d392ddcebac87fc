#pragma once
// The onboarding screen (ScreenType Onboarding): hosts the sliding cards of a new or
// incomplete player (phone, password, create-profile, the game-first start card and the
// profile-request card), picks the first from the player's state and the variation group,
// themes its background with the card on show and routes to the next card as each slides
// out; at the end it hands the player to the deep-link router and hides itself.
//
// Guarantees:
// - Every Show, hiding included, raises OnScreenActive and then OnScreenReady with
//   "Onboarding".
// - The first card comes from the player's state and the group alone (StartScreenId plays no
//   part): a fresh install gets the game-first card in group 2, else the phone card; a guest
//   in group 2 the profile-request card, else the phone card; a phone user without a profile
//   the create-profile card; anyone else the phone card.
// - The game-first and the profile-request card are not shown again while current.
// - A card with no entry in the variation is armed with the variation's defaults (logged).
// - A hidden card is deactivated before its routing runs, so a card routed to itself stays up.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/onboarding/OnboardingSettings.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {

enum class OnboardFormState { PhoneEntry = 0, OTPEntry = 1, ProfileUpdate = 2, GameOnboardingStart = 3, GameOnboardingEnd = 4 };

class JollivoOnboarding : public screens::AbstractGameScreen {
 public:
  JollivoOnboarding() { Screen = ScreenType::Onboarding; }

  // Scene settings.
  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Handle<engine::ui::TextureWidget> m_overlayTexture;
  engine::Handle<engine::ui::Label> m_varLabel, m_HeaderLabel;
  engine::Handle<engine::ui::Sprite> m_Logo;
  engine::Handle<BaseSlidingCard> m_createProfileForm, m_phoneEntryForm, m_otpEntryForm;
  engine::Handle<BaseSlidingCard> m_gameOnboardingForm, m_profileRequestForm;
  float m_startDelay = 0.2f;
  // The variation's default card look, taken from the screen data on every show.
  std::shared_ptr<ScreenProperties> m_defaultProperties;

  using screens::AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;

  void ShowForm(OnboardFormState state, bool isAppStart);
  void ShowPhoneEntryForm(bool forceAnimIn, bool isAppStart);
  void ShowOTPEntryForm();
  void ShowCreateProfileForm(bool isAppStart);
  void ShowGameOnboardingForm();
  void ShowCreateProfileRequestForm(bool isAppStart);

  std::shared_ptr<ScreenProperties> GetScreenProperties(const std::string& cardId) const;
  void SetScreen(std::shared_ptr<ScreenProperties> properties);
  void OnFormShown(BaseSlidingCard& card);
  void OnFormHidden(BaseSlidingCard& card, ScreenOutputData* screenOutputData);
  // Lets stored referral data route first; the action runs only when it routed nothing.
  static void HandleReferralData(std::function<void()> action);
  void FadeOutToScreen(std::function<void()> callback);

  void SetBG(const std::string& baseColorHex, const std::string& texUrl);
  void SetBaseBG(const std::string& colorHex);
  void SetTexture(const std::string& texUrl);
  void SetHeaderLabel(const std::string& text);
  void ShowLogo(bool visible);
  void ShowTexture(bool visible);
  void SetVariantLabel(const std::string& text);

  const std::string& CurrentCardId() const { return _currentCardId; }
  bool IsGuestProfile() const { return _isGuestProfile; }
  bool IsReady() const { return _isReady; }
  std::shared_ptr<ScreenProperties> CurrentScreenProperties() const { return _currentScreenProperties; }

 private:
  // What the card is armed with: its own properties, else the variation's defaults.
  std::shared_ptr<ScreenProperties> PropertiesFor(BaseSlidingCard& card) const;
  void Present(BaseSlidingCard& card, std::shared_ptr<ScreenProperties> properties, float startDelay);

  std::shared_ptr<ScreenProperties> _currentScreenProperties;
  std::string _currentCardId;
  bool _isGuestProfile = false;
  bool _isReady = false;
};

}  // namespace quenbrook
