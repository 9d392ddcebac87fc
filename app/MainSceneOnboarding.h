#pragma once
// The main scene's onboarding as the scene lays it out: the onboarding screen ("Onboarding")
// with its background, overlay picture, header, logo and variant label, and its cards, each
// with its button: the phone card ("Onboarding/Phone", its field "Number", whose country code
// "Number/Code" sits on the button that opens the picker, "Number/CountryCode", and
// "Continue"), the password card ("Onboarding/Password": "Code", "Continue", which is the
// tutorial's item "otp_continue", "ChangeNumber", "Resend"), the create-profile card ("Onboarding/Profile": "UserName", "DisplayName", "Continue"), the
// game-first start card ("Onboarding/StartGame/Start", with its status line "Status") and the
// profile-request card ("Onboarding/ProfileRequest/Continue"); and the
// main-scene UI manager ("UIManager"), which routes the player once the screen manager is
// ready.
//
//   app::addMainOnboarding(*mainSceneRoot);
//
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/startup/QBUIManager.h"

namespace app {

engine::Handle<quenbrook::startup::QBUIManager> addMainOnboarding(engine::GameObject& parent);

}  // namespace app
