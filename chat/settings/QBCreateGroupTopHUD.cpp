/*
 * Collects a group name and a cover icon and asks the chat manager to create the group. Enabling
 * wires the handlers, empties the name and fills the icon carousel; a tap on create checks the
 * name, shows the loader and sends the request. SetUpGroupHUD supplies the user ids and the
 * completion. Disabling drops the ids but keeps the completion, so an answer that arrives
 * afterwards is still reported while the panel object exists.
 */
#include "chat/settings/QBCreateGroupTopHUD.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "chat/lists/ChatErrorAlert.h"
#include "engine/ui/EventSystem.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::chat {

// The delayed call in OnEnable looks the operation up by this string, so the two spellings must
// stay the same.
QBCreateGroupTopHUD::QBCreateGroupTopHUD() { registerOperation("CentreFirstIcon", &QBCreateGroupTopHUD::CentreFirstIcon); }

void QBCreateGroupTopHUD::SetUpGroupHUD(std::optional<std::vector<std::string>> userIds, GroupCreatedCallback callback) {
  _userIds = std::move(userIds);
  OnGroupCreated = std::move(callback);
}

void QBCreateGroupTopHUD::OnEnable() {
  if (m_GroupNameInputField) {
    handlers_.Add(m_GroupNameInputField->onChange, [this](const std::string& text) { OnNameChanged(text); });
    handlers_.Add(m_GroupNameInputField->onSubmit, [this](const std::string& text) { OnNameSubmitted(text); });
    m_GroupNameInputField->setValue("");
  }
  // Cleared directly too, so the name starts empty even when no input field is set.
  _groupName.clear();
  _defaultGroupIcons = QBGroupIconDetails::Instance().GetAvailableGroupIcons();
  if (m_GroupIconsScroll) {
    // Bound before Populate, so that rows updated during the filling already have a handler.
    handlers_.Add(m_GroupIconsScroll->OnRowUpdate,
                  [this](int index, lists::QBPoolableGridItem& cell) { BindGroupIconCell(_defaultGroupIcons, index, cell); });
    m_GroupIconsScroll->gameObject().setActive(true);
    m_GroupIconsScroll->Populate(int(_defaultGroupIcons.size()), 0, true, -1, -1);
  }
  // Centring waits 0.2 s after the filling is started; cancelInvoke in OnDisable drops it if the
  // panel closes sooner.
  invoke("CentreFirstIcon", kFillDelay);
  if (m_CreateGroupBtn)
    handlers_.Add(engine::ui::EventListener::get(*m_CreateGroupBtn).onClick, [this](engine::GameObject&) { OnCreateTapped(); });
}

void QBCreateGroupTopHUD::OnDisable() {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
  _userIds.reset();
  cancelInvoke();
  handlers_.Clear();
  if (m_GroupIconsScroll) m_GroupIconsScroll->gameObject().setActive(false);
}

void QBCreateGroupTopHUD::OnNameSubmitted(const std::string& text) {
  // Takes the submitted text itself, so the name does not depend on a change event having come
  // first.
  _groupName = text;
  if (m_GroupNameInputField) m_GroupNameInputField->setFocus(false);
  vintor::JsonObjectPtr where = vintor::JsonObject::make();
  where->set(GameAnalyticsEventTracker::Via_key, EventParameterMapping::ViaScreen);
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kNameEntered, where);
}

std::string QBCreateGroupTopHUD::ChosenIconPath() const {
  // With no icon to choose, the path is empty and the request is sent with an empty cover.
  const QBGroupIconDetails::Entry icon = ChosenGroupIcon(m_GroupIconsCentre, _defaultGroupIcons);
  return icon ? icon->IconPath : std::string();
}

void QBCreateGroupTopHUD::OnCreateTapped() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  // Checked before the loader is shown, so a refused name leaves no loader to hide.
  if (_groupName.empty()) {
    if (popups)
      popups->ShowDefaultAlert("", AlertTitle::Alert(), AlertMessages::Cannot_be_blank_Msg(), ButtonTitle::Ok(), "", nullptr,
                               true, false, nullptr, true);
    return;
  }
  if (popups) popups->ShowLoading("Creating group...", false, false);
  // Missing user ids go out as an empty list and a missing player id as an empty string. The
  // answer holds a handle to the panel instead of a bare pointer, which lets it test whether the
  // panel still exists.
  QBChatManager::Instance().CreatePublicGroupChat(
      _groupName, "", ChosenIconPath(), _userIds.value_or(std::vector<std::string>()), "", PlayerProfile::Id().value_or(""),
      [self = engine::handleOf(*this)](bool ok, std::shared_ptr<QBChatConversation> group) {
        if (engine::Handle<ui::PopupManager> loader = ui::PopupManager::Instance()) loader->HideLoading();
        // Hiding the loader and showing the alert do not use the panel, so a failure is reported
        // even after it is gone.
        if (!ok) ShowChatErrorAlert();
        // The panel may be gone by now; its completion then has no one to tell.
        if (self && self->OnGroupCreated) self->OnGroupCreated(ok, ok ? std::move(group) : nullptr);
      });
}

}  // namespace quenbrook::chat
