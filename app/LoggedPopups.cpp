#include "app/LoggedPopups.h"

#include <optional>
#include <utility>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "framework/QBDebug.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace app {
namespace {

using vintor::QBDebug;

// The button a scripted answer taps, true for the positive one; none without an answer.
std::optional<bool> scriptedTap(AppSettings::PopupAnswer answer, const std::string& positive,
                                const std::string& negative) {
  if (answer == AppSettings::PopupAnswer::None) return std::nullopt;
  if (negative.empty()) return true;
  if (positive.empty()) return false;
  return answer == AppSettings::PopupAnswer::Yes;
}

constexpr const char* kLayerName = "Popups";
constexpr int kDepth = 100;  // above the screens

engine::Handle<engine::ui::Label> addLabel(engine::GameObject& parent, const std::string& name, float y) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition({0, y, 0});
  engine::Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setWidth(560);
  label->setDepth(kDepth + 1);
  return label;
}

engine::Handle<engine::GameObject> addButton(engine::GameObject& parent, const std::string& name, float x, float y,
                                             int width) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition({x, y, 0});
  engine::Handle<engine::ui::Sprite> sprite = object->addComponent<engine::ui::Sprite>();
  sprite->setSpriteName(name);
  sprite->setDepth(kDepth + 1);
  object->addComponent<engine::BoxCollider>();
  sprite->autoResizeBoxCollider = true;
  sprite->setSize(width, 80);
  return object;
}

}  // namespace

std::string popupLine(const std::string& title, const std::string& text, const std::string& positive,
                      const std::string& negative) {
  std::string buttons = positive;
  if (!negative.empty()) buttons += (buttons.empty() ? "" : ", ") + negative;
  return "[Alert] " + title + " / " + text + " {" + buttons + "}";
}

void LoggedPopup::Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                       const std::string& subBodyText, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap,
                       Dismiss onDismiss, bool closeOnTap, bool showClose) {
  const int showing = ++shown_;
  QBDebug::Log(popupLine(headerText, bodyText, positiveButtonText, negativeButtonText));
  quenbrook::PopupScript::Show(headerText, popupIcon, bodyText, subBodyText, positiveButtonText, negativeButtonText,
                               std::move(callback), swapPos, autoTap, std::move(onDismiss), closeOnTap, showClose);
  std::optional<bool> tap = scriptedTap(answer, positiveButtonText, negativeButtonText);
  if (!tap || autoTap) return;
  // Tapped in a later frame, never inside the Show that asked, as a player would.
  std::string label = *tap ? positiveButtonText : negativeButtonText;
  engine::mainThreadQueue().post([self = engine::handleOf(*this), showing, positive = *tap, label] {
    LoggedPopup* popup = self.get();
    // A popup replaced or closed since is not the one the tap was for.
    if (!popup || showing != popup->shown_ || !popup->IsActive()) return;
    QBDebug::Log("[Alert] tapped " + label);
    if (positive)
      popup->OnPositiveTap();
    else
      popup->OnNegativeTap();
  });
}

engine::Handle<LoggedPopup> addLoggedPopup(engine::GameObject& parent, const std::string& name,
                                           AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  // Wired when it first shows, so its references are set first.
  object->setActive(false);
  engine::Handle<engine::ui::Sprite> card = object->addComponent<engine::ui::Sprite>();
  card->setSpriteName("PopupCard");
  card->setDepth(kDepth);
  card->setSize(640, 600);
  engine::Handle<LoggedPopup> popup = object->addComponent<LoggedPopup>();
  popup->answer = answer;
  popup->m_HeaderText = addLabel(*object, "Header", 220);
  popup->m_BodyText = addLabel(*object, "Body", 80);
  popup->m_SubBodyText = addLabel(*object, "Sub", -40);
  popup->m_PositiveButton = addButton(*object, "Positive", -150, -200, 240);
  popup->m_NegativeButton = addButton(*object, "Negative", 150, -200, 240);
  popup->m_PositiveButtonText = addLabel(*popup->m_PositiveButton, "Caption", 0);
  popup->m_NegativeButtonText = addLabel(*popup->m_NegativeButton, "Caption", 0);
  popup->CloseButton = addButton(*object, "Close", 280, 260, 60);
  object->addComponent<quenbrook::screens::BackKeyButtonHandler>()->closeButton = popup->CloseButton;
  return popup;
}

engine::Handle<quenbrook::ui::PopupManager> addLoggedPopupLayer(AppSettings::PopupAnswer answer) {
  engine::Handle<engine::GameObject> layer = engine::GameObject::create(kLayerName);
  layer->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  layer->addComponent<engine::Camera>()->orthographicSize = 1;
  engine::Handle<engine::ui::UICamera> camera = layer->addComponent<engine::ui::UICamera>();
  engine::Handle<quenbrook::ui::PopupManager> popups = layer->addComponent<quenbrook::ui::PopupManager>();
  popups->PopupCamera = camera;
  popups->m_Root = layer->getComponent<engine::ui::Root>();
  popups->DefaultPopupAlert = addLoggedPopup(*layer, "DefaultPopupAlert", answer);
  popups->PopupAlert = addLoggedPopup(*layer, "PopupAlert", answer);
  popups->HeaderLessAlert = addLoggedPopup(*layer, "HeaderLessAlert", answer);
  return popups;
}

engine::GameObject& popupLayer() {
  if (quenbrook::ui::PopupManager* popups = quenbrook::ui::PopupManager::Instance()) return popups->gameObject();
  engine::Handle<engine::GameObject> found = engine::GameObject::find(kLayerName);
  return found ? *found : *engine::GameObject::create(kLayerName);
}

}  // namespace app
