/*
 * Fetches and shows one group's invite link, and hands that link to sharing or copying. Show
 * stores the conversation, starts the fetch and falls back on the link cached on the conversation
 * until an answer comes. The buttons read the link field at tap time, so they use whichever link
 * was stored last. The option that came with the screen input is kept, since both the view event
 * and the later share events send it.
 */
#include "chat/settings/QBGroupInviteLinkScreen.h"

#include <utility>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "chat/settings/GroupInviteLinkRequest.h"
#include "engine/ui/EventSystem.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/sdk/TexturePicture.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "shell/util/QBShareUtility.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
namespace {

using Tracker = GameAnalyticsEventTracker;

constexpr const char* kViewed = "WA_Group_Link_Screen_Viewed";
constexpr const char* kShared = "WA_Group_Link_Shared";
constexpr const char* kInviteUi = "group_invite";

// Builds a new object on each call, so LogShared can add its own key without touching the
// parameters of another event.
vintor::JsonObjectPtr WhereAndType(const std::string& type) {
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set(Tracker::Via_key, EventParameterMapping::ViaScreen);
  parameters->set("type", type);
  return parameters;
}

}  // namespace

QBGroupInviteLinkScreen::QBGroupInviteLinkScreen() { Screen = ScreenType::GroupInviteDisplayScreen; }

void QBGroupInviteLinkScreen::OnEnable() {
  // Read again on each enabling. The two share handlers return early while it is null; copying
  // needs only the link.
  _inviteSetting = GroupInviteSetting();
  const auto connect = [this](const engine::Handle<engine::GameObject>& button, void (QBGroupInviteLinkScreen::*tap)()) {
    if (button) buttons_.Add(engine::ui::EventListener::get(*button).onClick, [this, tap](engine::GameObject&) { (this->*tap)(); });
  };
  connect(m_WhatsAppButton, &QBGroupInviteLinkScreen::OnWhatsAppTapped);
  connect(m_ShareButton, &QBGroupInviteLinkScreen::OnShareTapped);
  connect(m_ResetButton, &QBGroupInviteLinkScreen::OnResetTapped);
  connect(m_CopyButton, &QBGroupInviteLinkScreen::OnCopyTapped);
  // The back action captures nothing, so unlike the other callbacks here it needs no check that
  // the screen still exists.
  screens::HUDManager::ShowNavigationBar(HUDTitle::Group_Invite_Link(), [] {
    ScreenManager::Instance().GoToPreviousScreen(ScreenType::GroupInviteCreateScreen, false);
  }, nullptr, "", "", false, nullptr, false);
}

void QBGroupInviteLinkScreen::OnDisable() { buttons_.Clear(); }

void QBGroupInviteLinkScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  std::shared_ptr<ChatInputData> chat = std::dynamic_pointer_cast<ChatInputData>(screenData);
  AbstractGameScreen::Show(value, screenData);
  // Hiding, or input of another type, leaves the previous conversation and link in place.
  if (!value || !chat) return;
  _selectedConversation = chat->Conversation;
  if (_selectedConversation) {
    RequestGroupInviteLink(_selectedConversation,
                           [this, alive = alive_.Watch()](bool ok, const std::string& link) {
                             // Must stay ahead of every member access: the captured this is a raw
                             // pointer and cannot tell by itself that the screen is gone.
                             if (alive.Gone()) return;
                             if (ok) _groupInviteLink = link;
                             // A failed fetch keeps the link the buttons already use on show.
                             ShowLink(ok ? link : _groupInviteLink);
                           });
  }
  const std::string cached = _selectedConversation ? _selectedConversation->GroupInviteLink : std::string();
  if (m_GroupNameLabel) m_GroupNameLabel->setText(_selectedConversation ? _selectedConversation->Title() : "");
  ShowLink(cached);
  if (_selectedConversation) {
    // The picture may come after another group was opened. If A was asked for and B is selected by
    // then, shown is A and the comparison fails, so A's cover is not put on B's screen. The cast
    // gives null for a missing picture or one of another kind, which leaves the cover as it is.
    _selectedConversation->GetCoverImage(
        [self = engine::handleOf(*this), shown = _selectedConversation](std::shared_ptr<core::models::Picture> picture) {
          auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
          if (self && texture && self->_selectedConversation == shown && self->m_GroupTexture)
            self->m_GroupTexture->setTexture(texture->Texture());
        });
  }
  _groupInviteLink = cached;
  // Stored before the view event is built, which sends it as its type.
  _openedVia = chat->optionSelected;
  Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kViewed, WhereAndType(_openedVia));
}

// Changes only what is seen; storing the link is left to the callers. An empty link gives the
// loading text and no copy icon. Otherwise the label is sized from the background before the text
// is set: a background 500 wide gives 0.8 * 500 = 400.
void QBGroupInviteLinkScreen::ShowLink(const std::string& link) {
  if (!m_GroupLinkLabel) return;
  if (m_CopyIcon) m_CopyIcon->setActive(!link.empty());
  if (link.empty()) return m_GroupLinkLabel->setText(kLoading);
  if (m_BG) m_GroupLinkLabel->setWidth(int(kLinkWidthOfBackground * m_BG->width()));
  m_GroupLinkLabel->setText(link);
}

// The event is logged as soon as the share call returns, without waiting for a result from the
// other app.
void QBGroupInviteLinkScreen::OnWhatsAppTapped() {
  if (_groupInviteLink.empty() || !_inviteSetting) return;
  QBShareUtility::ShareGroupInviteLink(*_inviteSetting, _selectedConversation ? _selectedConversation->Title() : "",
                                       _groupInviteLink, QBShareUtility::kWhatsAppPackageName, false, -1);
  LogShared("whatsapp", kInviteUi, "whatsapp");
}

void QBGroupInviteLinkScreen::OnShareTapped() {
  if (_groupInviteLink.empty() || !_inviteSetting) return;
  QBShareUtility::ShareGroupInviteLink(*_inviteSetting, _selectedConversation ? _selectedConversation->Title() : "",
                                       _groupInviteLink, "", true, -1);
  LogShared("other", kInviteUi, "external");
}

void QBGroupInviteLinkScreen::OnCopyTapped() {
  if (_groupInviteLink.empty()) return;
  // The popup needs nothing from the screen and appears even if the screen is gone by then; the
  // event reads _openedVia, so it is logged only while the screen exists.
  QBShareUtility::CopyText(_groupInviteLink, [self = engine::handleOf(*this)] {
    ui::PopupManager::ShowLinkCopiedPopUp(AlertMessages::Link_Copied_Msg(), ui::PopupPurpose::eLinkCopied, std::nullopt);
    if (self) self->LogShared("copy", EventParameterMapping::ViaScreen, "copy");
  });
}

// Sends two events per share: the first carries the type and how, the second the UI name and
// channel. The names can differ between them: the share button sends "other" in the first and
// "external" in the second.
void QBGroupInviteLinkScreen::LogShared(const std::string& how, const std::string& uiName, const std::string& channel) {
  vintor::JsonObjectPtr shared = WhereAndType(_openedVia);
  shared->set("how", how);
  Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kShared, shared);
  vintor::JsonObjectPtr extra = vintor::JsonObject::make();
  extra->set("ui_sub_type", "group_invite_link");
  Tracker::Instance().LogPlatformAction(QBConstants::PlatformAppName, Tracker::screen, uiName, "GenericPlatformInvite",
                                        "GenericPlatformInviteSent", Tracker::manual, channel, QBConstants::AppCode, 0,
                                        extra);
}

}  // namespace quenbrook::chat
