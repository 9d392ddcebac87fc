#include "app/MainSceneOnboarding.h"

#include "app/SceneParts.h"
#include "engine/ui/TextureWidget.h"
#include "ui/onboarding/GameOnboardingForm.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;
using quenbrook::OnboardingFormScreens;

constexpr int kDepth = 20;  // over the screens and the HUD, under the popup layer
constexpr int kWidth = 720, kHeight = 1280;

// A card resting at that height of the screen (0 bottom, 1 top), inactive until shown.
template <class Card>
Handle<Card> card(GameObject& screen, const std::string& name, const char* id, float restingHeight) {
  Handle<GameObject> object = scene::child(screen, name);
  object->setActive(false);
  Handle<Card> form = object->addComponent<Card>();
  form->CardId = id;
  form->m_viewPortToPos = {0.5f, restingHeight, 0};
  form->m_cardWidget = scene::sprite(*object, "Card", kDepth + 1, 640, 420);
  form->m_headerLabel = scene::label(*object, "Header", kDepth + 2, "", 600, 0, 150);
  return form;
}

}  // namespace

Handle<quenbrook::startup::QBUIManager> addMainOnboarding(GameObject& parent) {
  Handle<GameObject> screenObject = scene::child(parent, "Onboarding");
  screenObject->setActive(false);
  Handle<quenbrook::JollivoOnboarding> screen = screenObject->addComponent<quenbrook::JollivoOnboarding>();
  screen->m_BG = scene::sprite(*screenObject, "Background", kDepth, kWidth, kHeight);
  screen->m_overlayTexture = scene::child(*screenObject, "Overlay", 0, 300)->addComponent<engine::ui::TextureWidget>();
  screen->m_overlayTexture->setDepth(kDepth + 1);
  screen->m_overlayTexture->gameObject().setActive(false);
  screen->m_Logo = scene::sprite(*screenObject, "Logo", kDepth + 1, 240, 120, 0, 420);
  screen->m_HeaderLabel = scene::label(*screenObject, "Header", kDepth + 2, "", 640, 0, 560);
  screen->m_varLabel = scene::label(*screenObject, "Variant", kDepth + 2, "", 200, 0, -620);

  Handle<quenbrook::GameOnboardingForm> start =
      card<quenbrook::GameOnboardingForm>(*screenObject, "StartGame", OnboardingFormScreens::StartGame, 0.3f);
  start->m_startGameButton = scene::customButton(start->gameObject(), "Start", kDepth + 2, 400, 100, 0, -60);
  start->m_statusLabel = scene::label(start->gameObject(), "Status", kDepth + 2, "", 600, 0, -150);
  start->m_statusLabel->gameObject().setActive(false);
  screen->m_gameOnboardingForm = start;

  Handle<quenbrook::CreatePhoneProfileForm> request = card<quenbrook::CreatePhoneProfileForm>(
      *screenObject, "ProfileRequest", OnboardingFormScreens::CreatePhoneProfile, 0.3f);
  request->m_continueButton = scene::customButton(request->gameObject(), "Continue", kDepth + 2, 400, 100, 0, -60);
  screen->m_profileRequestForm = request;

  Handle<GameObject> managerObject = scene::child(parent, "UIManager");
  managerObject->setActive(false);  // wakes with its screen set
  Handle<quenbrook::startup::QBUIManager> manager = managerObject->addComponent<quenbrook::startup::QBUIManager>();
  manager->m_jollivoOnboardScreen = screen;
  managerObject->setActive(true);
  return manager;
}

}  // namespace app
