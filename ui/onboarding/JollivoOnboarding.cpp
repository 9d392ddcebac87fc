/*
 * Runs the onboarding flow as a loop over sliding cards. Show picks a first card, Present arms it
 * with its look and two callbacks, OnFormShown themes the screen once it is in, and OnFormHidden
 * reads its output to present the next card or leave. The properties objects are shared with the
 * screen data, so a value set on one here is seen by whoever else holds it. The current card's id
 * is recorded when a card is presented, before it has slid in.
 */
#include "ui/onboarding/JollivoOnboarding.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/GameObject.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/Widget.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/ui/QBColorUtility.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"
#include "platform/social/QBReferralManager.h"
#include "shell/social/DeeplinkManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

using ScreenEvents = core::GameActionManager::GameScreenStateActions;
constexpr float kFadeSeconds = 0.2f;

// An unassigned card matches no id, so the routing in OnFormHidden moves on to its next test.
bool IsCard(const engine::Handle<BaseSlidingCard>& card, const std::string& id) {
  return card && card->CardId == id;
}

}  // namespace

void JollivoOnboarding::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  screens::AbstractGameScreen::Show(value, screenData);
  const std::string name = ScreenTypeName(ScreenType::Onboarding);
  ScreenEvents::OnScreenActive.raise(name);
  ScreenEvents::OnScreenReady.raise(name);
  if (!value) return;
  // A widget left transparent by an earlier fade would otherwise stay unseen when the screen
  // returns.
  if (auto widget = gameObject().getComponent<engine::ui::Widget>()) widget->setAlpha(1);
  // Missing data, or data of another type, gives null here: the screen then has no default look,
  // counts as outside group 2 and is not treated as an app start.
  auto data = std::dynamic_pointer_cast<OnboardingScreenData>(screenData);
  m_defaultProperties = data ? data->DefaultScreenProperty : nullptr;
  const bool group2 = data && data->VariationGroup == 2;
  // This initial value survives only when neither branch below applies, which leaves a registered
  // phone user who has no profile yet.
  OnboardFormState state = OnboardFormState::ProfileUpdate;
  if (core::QBSDKManager::IsFreshInstall()) {
    state = group2 ? OnboardFormState::GameOnboardingStart : OnboardFormState::PhoneEntry;
  } else if (PlayerProfile::HasSetUpProfile() || !core::QBSDKManager::IsRegisteredPhoneUser()) {
    state = OnboardFormState::PhoneEntry;
    // A guest enters this branch whether or not a profile is set up, because the outer test
    // accepts either condition. Outside group 2 the phone card chosen above stands.
    if (!core::QBSDKManager::IsRegisteredPhoneUser() && group2) {
      _isGuestProfile = true;
      state = OnboardFormState::GameOnboardingEnd;
    }
  }
  ShowForm(state, data && data->IsAppStart);
  SetVariantLabel("");
}

void JollivoOnboarding::ShowForm(OnboardFormState state, bool isAppStart) {
  switch (state) {
    case OnboardFormState::PhoneEntry: return ShowPhoneEntryForm(false, isAppStart);
    case OnboardFormState::OTPEntry: return ShowOTPEntryForm();
    case OnboardFormState::ProfileUpdate: return ShowCreateProfileForm(isAppStart);
    case OnboardFormState::GameOnboardingStart: return ShowGameOnboardingForm();
    case OnboardFormState::GameOnboardingEnd: return ShowCreateProfileRequestForm(isAppStart);
  }
}

std::shared_ptr<ScreenProperties> JollivoOnboarding::PropertiesFor(BaseSlidingCard& card) const {
  if (auto data = std::dynamic_pointer_cast<OnboardingScreenData>(GetScreenInputData()))
    return data->PropertiesOf(card.CardId);
  // Without the data there are no defaults to fall back on, so the card gets an empty properties
  // object rather than null.
  vintor::QBDebug::LogError("onboarding: shown without its data; the card \"" + card.CardId + "\" as it is laid out");
  return std::make_shared<ScreenProperties>(vintor::JsonObject::make());
}

void JollivoOnboarding::Present(BaseSlidingCard& card, std::shared_ptr<ScreenProperties> properties,
                                float startDelay) {
  // Recorded before the card starts, because the two game-first methods compare against it to
  // avoid presenting the current card twice.
  _currentCardId = card.CardId;
  vintor::QBDebug::Log("onboarding: card " + card.CardId);
  // Both callbacks hold a plain pointer to the screen, so the screen must outlive any call a card
  // makes to them.
  card.ShowForm(
      std::move(properties), [this](BaseSlidingCard& shown) { OnFormShown(shown); },
      [this](BaseSlidingCard& hidden, ScreenOutputData* output) { OnFormHidden(hidden, output); }, startDelay, 0, 0);
}

void JollivoOnboarding::ShowPhoneEntryForm(bool forceAnimIn, bool /*isAppStart*/) {
  BaseSlidingCard* card = m_phoneEntryForm.get();
  if (!card) return;
  std::shared_ptr<ScreenProperties> properties = GetScreenProperties(card->CardId);
  // This writes into the variation's own object, not a copy, so the flag stays set for as long as
  // that data is used.
  if (forceAnimIn && properties) properties->Set("animIn", true);
  SetScreen(properties);
  Present(*card, properties ? properties : PropertiesFor(*card), m_startDelay);
}

void JollivoOnboarding::ShowOTPEntryForm() {
  // The password card keeps the phone card's look until it has slid in.
  if (BaseSlidingCard* card = m_otpEntryForm.get()) Present(*card, PropertiesFor(*card), m_startDelay);
}

void JollivoOnboarding::ShowCreateProfileForm(bool /*isAppStart*/) {
  BaseSlidingCard* card = m_createProfileForm.get();
  if (!card) return;
  // The two lookups can differ: a card without an entry clears the overlay and header here, yet is
  // armed with the defaults, which reach the background once it has slid in.
  SetScreen(GetScreenProperties(card->CardId));
  Present(*card, PropertiesFor(*card), m_startDelay);
}

void JollivoOnboarding::ShowGameOnboardingForm() {
  BaseSlidingCard* card = m_gameOnboardingForm.get();
  if (!card || _currentCardId == card->CardId) return;
  SetScreen(GetScreenProperties(card->CardId));
  Present(*card, PropertiesFor(*card), 0);
}

void JollivoOnboarding::ShowCreateProfileRequestForm(bool isAppStart) {
  BaseSlidingCard* card = m_profileRequestForm.get();
  if (!card || _currentCardId == card->CardId) return;
  std::shared_ptr<ScreenProperties> properties = GetScreenProperties(card->CardId);
  // Themed before the defaults are written below, so the card's own colours stand during the slide
  // and the defaults take over when it ends.
  SetScreen(properties);
  if (isAppStart && properties && m_defaultProperties) {
    // The card's shown-callback then themes the screen with the default background.
    properties->Set("bgcol", m_defaultProperties->BgColorHex());
    properties->Set("overlay", m_defaultProperties->OverlayTextureUrl());
  }
  Present(*card, properties ? properties : PropertiesFor(*card), 0);
}

// Returns null both without screen data and without an entry for the card; callers rely on that to
// tell a card's own look from the defaults that PropertiesFor supplies. The first entry with the
// id wins.
std::shared_ptr<ScreenProperties> JollivoOnboarding::GetScreenProperties(const std::string& cardId) const {
  auto data = std::dynamic_pointer_cast<OnboardingScreenData>(GetScreenInputData());
  if (!data) return nullptr;
  for (const auto& [id, properties] : data->OnboardingScreenProperties)
    if (id == cardId) return properties;
  return nullptr;
}

void JollivoOnboarding::SetScreen(std::shared_ptr<ScreenProperties> properties) {
  _currentScreenProperties = properties;
  // Null clears the overlay and the header text but leaves the background colour and the logo as
  // the previous card set them.
  if (!properties) {
    ShowTexture(false);
    SetHeaderLabel("");
    return;
  }
  SetBG(properties->BgColorHex(), properties->OverlayTextureUrl());
  SetHeaderLabel(properties->Header());
  // Has to follow SetBG, which switches the logo by the overlay address and would otherwise show
  // it again. A false value leaves SetBG's choice alone.
  if (properties->HideLogo()) ShowLogo(false);
}

void JollivoOnboarding::SetBG(const std::string& baseColorHex, const std::string& texUrl) {
  SetBaseBG(baseColorHex.empty() && m_defaultProperties ? m_defaultProperties->BgColorHex() : baseColorHex);
  // The logo gives way as soon as an overlay address exists, before the image has been downloaded.
  ShowLogo(texUrl.empty());
  SetTexture(texUrl);
}

void JollivoOnboarding::SetBaseBG(const std::string& colorHex) {
  if (m_BG) m_BG->setColor(QBColorUtility::GetColor(colorHex));
}

void JollivoOnboarding::SetTexture(const std::string& texUrl) {
  if (texUrl.empty() || !m_overlayTexture) return ShowTexture(false);
  // Drops the previous card's image so that it is not seen under the new card while the download
  // runs.
  m_overlayTexture->setTexture(nullptr);
  // The download can end after the screen is gone, so the callback holds a handle and checks it,
  // and checks the overlay widget again too.
  auto self = engine::handleOf(*this);
  FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(texUrl), texUrl, FileType::Image,
      FileDownloader::Callback([self](bool success, const std::string&, const FileObject& file) {
        JollivoOnboarding* screen = self.get();
        // The file object can hold other kinds of content; get_if yields null for those, and the
        // result is ignored like a failed download.
        auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!screen || !success || !texture || !*texture || !screen->m_overlayTexture) return;
        engine::ui::TextureWidget& overlay = *screen->m_overlayTexture;
        overlay.setTexture(*texture);
        engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
        // Without a popup manager to give the screen's width, the overlay keeps its own width.
        const int width = popups ? static_cast<int>(popups->ScreenWidth()) : overlay.width();
        QBUtility::ResizeToWidth(overlay, width, (*texture)->height(), (*texture)->width());
        // Shown last, once the image and its size are in place.
        screen->ShowTexture(true);
      }),
      0, "", GameItem::DownloadRootPath());
}

void JollivoOnboarding::SetHeaderLabel(const std::string& text) {
  if (m_HeaderLabel) m_HeaderLabel->setText(text);
}
void JollivoOnboarding::ShowLogo(bool visible) {
  if (m_Logo) m_Logo->gameObject().setActive(visible);
}
void JollivoOnboarding::ShowTexture(bool visible) {
  if (m_overlayTexture) m_overlayTexture->gameObject().setActive(visible);
}
void JollivoOnboarding::SetVariantLabel(const std::string& text) {
  if (m_varLabel) m_varLabel->setText(text);
}

void JollivoOnboarding::OnFormShown(BaseSlidingCard& card) {
  _isReady = true;
  // Themes the screen from what the card was really armed with. For the password card this is the
  // first theming, and for a card on default properties the first time those defaults show.
  SetScreen(card.GetScreenProperties());
  // Once it has slid in: the card as the player reads it.
  engine::ui::ScreenChanges::get().screenChanged("Onboarding " + card.CardId);
}

void JollivoOnboarding::OnFormHidden(BaseSlidingCard& card, ScreenOutputData* screenOutputData) {
  // The card's output goes when the card is enabled again.
  const ScreenOutputData output = screenOutputData ? *screenOutputData : ScreenOutputData{};
  // Copied, like the output, so that the routing below does not depend on the card's state after
  // it is deactivated.
  const std::string hiddenId = card.CardId;
  card.SetActive(false);
  const std::string& next = output.NextScreenId;
  // The order of these tests matters. After the password card, a player without a profile goes to
  // create-profile even if the output names Home; only a return to the phone card is let through.
  // Once the profile exists, Home is followed.
  if (IsCard(m_createProfileForm, next) ||
      (hiddenId == OnboardingFormScreens::OTP && !PlayerProfile::HasSetUpProfile() &&
       next != OnboardingFormScreens::Phone)) {
    ShowCreateProfileForm(false);
  } else if (IsCard(m_phoneEntryForm, next)) {
    ShowPhoneEntryForm(output.ForceNextScreenAnim, false);
  } else if (IsCard(m_otpEntryForm, next)) {
    ShowOTPEntryForm();
  } else if (IsCard(m_gameOnboardingForm, next)) {
    ShowGameOnboardingForm();
  } else if (IsCard(m_profileRequestForm, next)) {
    ShowCreateProfileRequestForm(false);
  } else if (next == OnboardingFormScreens::Home || next == OnboardingFormScreens::Game || !output.Action.empty()) {
    // Home wins over an action when the output carries both. The action is copied into the route
    // because the referral check may run it after this method's output is gone.
    std::function<void()> route;
    if (next == OnboardingFormScreens::Home) {
      route = [] { DeeplinkManager::Instance().GoHome({}); };
    } else {
      route = [action = output.Action] { DeeplinkManager::Instance().HandleDeeplinkData(action); };
    }
    if (DeeplinkManager::didOnboardGameViaReferral) {
      HandleReferralData(std::move(route));
    } else {
      route();
    }
    vintor::QBDebug::Log("onboarding: done, to " + (next.empty() ? std::string("the card's action") : next));
    // The route does not touch the screen, so it can still run after the screen is hidden. Show
    // returns early for false and presents no card.
    Show(false, nullptr);
  }
}

void JollivoOnboarding::HandleReferralData(std::function<void()> action) {
  core::QBSDKManager::UpdateMyAvatar();
  // A true answer means the referral has routed the player, and the stored action is dropped so
  // that the player is not sent to two places.
  QBReferralManager::Instance().CheckAndHandleReferralData([action = std::move(action)](bool routed) {
    if (!routed) action();
  });
}

void JollivoOnboarding::FadeOutToScreen(std::function<void()> callback) {
  QBUtility::FadeToolkitWidget(gameObject(), kFadeSeconds, 0, 0, std::move(callback));
}

}  // namespace quenbrook
