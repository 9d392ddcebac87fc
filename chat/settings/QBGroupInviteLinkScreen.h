#pragma once
// The group invite link screen (GroupInviteDisplayScreen, "Group invite link"): the group's
// name, cover and invite link, shared to WhatsApp, through the share sheet, or copied.
//
// Guarantees:
// - Each Show asks for the link anew; until it comes the screen shows and uses the link
//   cached on the group, or "Loading..." with every button doing nothing and logging nothing.
// - A failed fetch keeps what the screen shows; a fetched link replaces the one the buttons use.
// - The group's title is shown and shared as plain text.
// Main thread only.
//
//   screen->m_GroupLinkLabel = label; screens.AddScreen(screen);
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/GameObject.h"
#include "engine/WeakReceiver.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {
class InviteSetting;
}

namespace quenbrook::chat {

class QBGroupInviteLinkScreen : public screens::AbstractGameScreen {
 public:
  static constexpr const char* kLoading = "Loading...";
  static constexpr float kLinkWidthOfBackground = 0.8f;

  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Handle<engine::GameObject> m_WhatsAppButton, m_ShareButton, m_ResetButton, m_CopyButton, m_CopyIcon;
  engine::Handle<engine::ui::TextureWidget> m_GroupTexture;
  engine::Handle<engine::ui::Label> m_GroupNameLabel, m_GroupLinkLabel;

  QBGroupInviteLinkScreen();

  using AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;

  void OnWhatsAppTapped();
  void OnShareTapped();
  void OnCopyTapped();
  void OnResetTapped() {}  // the reset button does nothing

  const std::string& GroupInviteLink() const { return _groupInviteLink; }
  const std::string& OpenedVia() const { return _openedVia; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLink(const std::string& link);
  void LogShared(const std::string& how, const std::string& uiName, const std::string& channel);

  std::shared_ptr<QBChatConversation> _selectedConversation;
  std::shared_ptr<InviteSetting> _inviteSetting;
  std::string _groupInviteLink, _openedVia;
  EventSubscriptions buttons_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook::chat
