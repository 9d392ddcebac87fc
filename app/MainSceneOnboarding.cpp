#include "app/MainSceneOnboarding.h"

#include "app/SceneParts.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextureWidget.h"
#include "ui/onboarding/CreateProfileForm.h"
#include "ui/onboarding/GameOnboardingForm.h"
#include "ui/onboarding/InputCheckScript.h"
#include "ui/onboarding/OTPEntryForm.h"
#include "ui/onboarding/PhoneEntryForm.h"
#include "ui/onboarding/PhoneInputUI.h"
#include "ui/tutorial/ActionItemHandler.h"
#include "ui/widgets/UIInputWithStatus.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;
using quenbrook::OnboardingFormScreens;

constexpr int kDepth = 20;  // over the screens and the HUD, under the popup layer
constexpr int kWidth = 720, kHeight = 1280;

// A card resting at that height of the screen (0 bottom, 1 top), inactive until shown; a card
// holding its button alone is as tall as that button needs, with no empty panel above it.
template <class Card>
Handle<Card> card(GameObject& screen, const std::string& name, const char* id, float restingHeight,
                  int height = 480) {
  Handle<GameObject> object = scene::child(screen, name);
  object->setActive(false);
  Handle<Card> form = object->addComponent<Card>();
  form->CardId = id;
  form->m_viewPortToPos = {0.5f, restingHeight, 0};
  Handle<engine::ui::Sprite> card = scene::sprite(*object, "Card", kDepth + 1, 640, height);
  // The cards' rounded art, here and on their fields and buttons, is sliced: sharp corners at any size.
  card->type = engine::ui::Sprite::Type::Sliced;
  form->m_cardWidget = card;
  form->m_headerLabel = scene::label(*object, "Header", kDepth + 2, "", 600, 0, height / 2.0f - 90);
  return form;
}

// A field on its dark box: what is typed (or the hint while nothing is) reads from its left
// edge, `indent` in from the box's (room for what sits before it).
Handle<engine::ui::InputField> input(GameObject& parent, const std::string& name, float y, const std::string& hint,
                                     int indent = 0) {
  constexpr int kFieldWidth = 560, kMargin = 30;
  Handle<GameObject> object = scene::button(parent, name, kDepth + 2, kFieldWidth, 90, 0, y);
  object->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::InputField> field = object->addComponent<engine::ui::InputField>();
  const int width = kFieldWidth - 2 * kMargin - indent;
  field->label = scene::label(*object, "Text", kDepth + 3, "", width, indent / 2.0f, 0);
  field->label->alignment = engine::ui::Label::Alignment::Left;
  field->setDefaultText(hint);
  return field;
}

// The card's button saying what it does; a card whose settings give its button a label
// replaces it.
Handle<quenbrook::CustomButton> captioned(Handle<quenbrook::CustomButton> button, const std::string& caption) {
  button->SetButtonLabel(caption);
  button->ButtonBG->type = engine::ui::Sprite::Type::Sliced;
  return button;
}

// The number field with its country code and its status line.
Handle<quenbrook::PhoneInputUI> phoneField(GameObject& parent) {
  // The country code sits at the box's left, the number after it.
  Handle<engine::ui::InputField> field = input(parent, "Number", 40, "Mobile number", 120);
  Handle<quenbrook::InputCheckScript> check = field->gameObject().addComponent<quenbrook::InputCheckScript>();
  check->input = field;
  check->type = quenbrook::FormInputType::Numbers;
  check->StatusLabel = scene::label(field->gameObject(), "Status", kDepth + 3, "", 560, 0, -70);
  Handle<quenbrook::PhoneInputUI> phone = field->gameObject().addComponent<quenbrook::PhoneInputUI>();
  phone->PhoneNumberInput = check;
  // The code is a button of its own over the box's left end: a tap there opens the picker.
  phone->CountryCodeButton = scene::button(field->gameObject(), "CountryCode", kDepth + 3, 100, 70, -225);
  Handle<engine::ui::Sprite> look = phone->CountryCodeButton->getComponent<engine::ui::Sprite>();
  look->setSpriteName("ChangeNumber");  // the cards' small button
  look->type = engine::ui::Sprite::Type::Sliced;
  phone->CountryCodeLabel = scene::label(field->gameObject(), "Code", kDepth + 4, "", 100, -225);
  return phone;
}

Handle<quenbrook::widgets::UIInputWithTickStatus> nameField(GameObject& parent, const std::string& name, float y,
                                                            const std::string& hint) {
  Handle<engine::ui::InputField> field = input(parent, name, y, hint);
  Handle<quenbrook::widgets::UIInputWithTickStatus> named =
      field->gameObject().addComponent<quenbrook::widgets::UIInputWithTickStatus>();
  named->Input = field;
  named->StatusLabel = scene::label(field->gameObject(), "Status", kDepth + 3, "", 560, 0, -60);
  named->Tick = scene::child(field->gameObject(), "Tick", 250)->addComponent<quenbrook::widgets::TickStatusUI>();
  return named;
}

void addPhoneCards(GameObject& screenObject, quenbrook::JollivoOnboarding& screen) {
  Handle<quenbrook::PhoneEntryForm> phone =
      card<quenbrook::PhoneEntryForm>(screenObject, "Phone", OnboardingFormScreens::Phone, 0.4f);
  phone->m_phoneInputUI = phoneField(phone->gameObject());
  phone->m_continueButton = captioned(scene::customButton(phone->gameObject(), "Continue", kDepth + 2, 400, 100, 0, -120),
                                      "CONTINUE");
  phone->m_headerLabel->setText("Enter your mobile number");
  phone->m_descLabel = scene::label(phone->gameObject(), "Description", kDepth + 2,
                                    "We'll text you a code to sign in with", 600, 0, 100);
  phone->m_inviterLabel = scene::label(phone->gameObject(), "Inviter", kDepth + 2, "", 600, 0, -190);
  screen.m_phoneEntryForm = phone;

  Handle<quenbrook::OTPEntryForm> otp = card<quenbrook::OTPEntryForm>(screenObject, "Password", OnboardingFormScreens::OTP, 0.4f, 560);
  quenbrook::OTPEntryBase& entry = otp->m_otpEntryBase;
  entry.m_otpInput = input(otp->gameObject(), "Code", 40, "4-digit code");
  otp->m_headerLabel->setText("Enter the code we texted you");
  entry.m_continueButton = captioned(scene::customButton(otp->gameObject(), "Continue", kDepth + 2, 400, 100, 0, -120),
                                     "CONTINUE");
  // A taller card: the number row between the header and the code box, the resend row under
  // the continue button, each clear of its neighbours.
  entry.m_changeNoBtn = captioned(scene::customButton(otp->gameObject(), "ChangeNumber", kDepth + 2, 240, 60, -160, 130),
                                  "Change number");
  entry.m_resendOtpBtn = captioned(scene::customButton(otp->gameObject(), "Resend", kDepth + 2, 240, 60, 160, -215),
                                   "RESEND");
  entry.m_phoneLabel = scene::label(otp->gameObject(), "Number", kDepth + 2, "", 300, 100, 130);
  entry.m_timerLabel = scene::label(otp->gameObject(), "Timer", kDepth + 2, "", 200, -160, -215);
  entry.m_statusLabel = scene::label(otp->gameObject(), "Status", kDepth + 2, "", 560, 0, -30);
  // A tutorial step may point at the card's continue button.
  Handle<quenbrook::ui::ActionItemHandler> item =
      entry.m_continueButton->gameObject().addComponent<quenbrook::ui::ActionItemHandler>();
  item->key = "otp_continue";
  item->ButtonBG = entry.m_continueButton->ButtonBG;
  item->actionButton = engine::handleOf(entry.m_continueButton->gameObject());
  otp->actionItemHandler = item;
  screen.m_otpEntryForm = otp;

  // The password card's path for a player without a profile names "profile".
  Handle<quenbrook::CreateProfileForm> profile = card<quenbrook::CreateProfileForm>(screenObject, "Profile", "profile", 0.45f);
  quenbrook::ProfileEntryBase& names = profile->m_profileEntryBase;
  names.m_userNameInput = nameField(profile->gameObject(), "UserName", 60, "User name");
  names.m_displayNameInput = nameField(profile->gameObject(), "DisplayName", -60, "Display name");
  names.m_continueButton = captioned(scene::customButton(profile->gameObject(), "Continue", kDepth + 2, 400, 100, 0, -170),
                                     "CONTINUE");
  screen.m_createProfileForm = profile;
}

}  // namespace

Handle<quenbrook::startup::QBUIManager> addMainOnboarding(GameObject& parent) {
  Handle<GameObject> screenObject = scene::child(parent, "Onboarding");
  screenObject->setActive(false);
  Handle<quenbrook::JollivoOnboarding> screen = screenObject->addComponent<quenbrook::JollivoOnboarding>();
  // The screen is drawn over the HUD and the screens under it: its background takes every tap
  // that its cards do not, so nothing under it hears one.
  screen->m_BG = scene::button(*screenObject, "Background", kDepth, kWidth, kHeight)->getComponent<engine::ui::Sprite>();
  screen->m_overlayTexture = scene::child(*screenObject, "Overlay", 0, 300)->addComponent<engine::ui::TextureWidget>();
  screen->m_overlayTexture->setDepth(kDepth + 1);
  screen->m_overlayTexture->gameObject().setActive(false);
  screen->m_Logo = scene::sprite(*screenObject, "Logo", kDepth + 1, 240, 120, 0, 420);
  screen->m_HeaderLabel = scene::label(*screenObject, "Header", kDepth + 2, "", 640, 0, 560);
  screen->m_varLabel = scene::label(*screenObject, "Variant", kDepth + 2, "", 200, 0, -620);

  addPhoneCards(*screenObject, *screen);

  Handle<quenbrook::GameOnboardingForm> start =
      card<quenbrook::GameOnboardingForm>(*screenObject, "StartGame", OnboardingFormScreens::StartGame, 0.3f, 260);
  start->m_startGameButton = captioned(scene::customButton(start->gameObject(), "Start", kDepth + 2, 400, 100, 0, 20),
                                       "PLAY NOW");
  start->m_statusLabel = scene::label(start->gameObject(), "Status", kDepth + 2, "", 600, 0, -75);
  start->m_statusLabel->gameObject().setActive(false);
  screen->m_gameOnboardingForm = start;

  Handle<quenbrook::CreatePhoneProfileForm> request = card<quenbrook::CreatePhoneProfileForm>(
      *screenObject, "ProfileRequest", OnboardingFormScreens::CreatePhoneProfile, 0.3f, 260);
  request->m_continueButton = captioned(
      scene::customButton(request->gameObject(), "Continue", kDepth + 2, 400, 100, 0, 20), "SIGN UP");
  screen->m_profileRequestForm = request;

  Handle<GameObject> managerObject = scene::child(parent, "UIManager");
  managerObject->setActive(false);  // wakes with its screen set
  Handle<quenbrook::startup::QBUIManager> manager = managerObject->addComponent<quenbrook::startup::QBUIManager>();
  manager->m_jollivoOnboardScreen = screen;
  managerObject->setActive(true);
  return manager;
}

}  // namespace app
