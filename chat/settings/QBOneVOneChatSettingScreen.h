#pragma once
// The settings of a one-to-one chat (OneVOneChatSettingScreen): the other player's picture,
// display name and user name, and one action, reporting that player.
//
// Guarantees:
// - There is never a block control: the block button is hidden on every enabling and the
//   report button stands in its place.
// - A report is sent only after "Yes"; one that succeeds shows "This user has been
//   reported.", one that fails shows nothing.
// - Names are shown as text, never as markup.
// Main thread only.
//
//   screen->mReportBtn = button; screens.AddScreen(screen);
#include <memory>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class QBOneVOneChatSettingScreen : public screens::AbstractGameScreen {
 public:
  engine::Handle<engine::ui::TextureWidget> mPlayerProfileIcon;
  engine::Handle<engine::ui::Label> mPlayerDisplayNameLabel, mPlayerUserNameLabel;
  engine::Handle<engine::GameObject> mBlockButton;
  engine::Handle<engine::ui::Label> mBlockButtonLabel;
  engine::Handle<engine::GameObject> mReportBtn;
  engine::Handle<engine::ui::Widget> mReportBtnWidget;

  QBOneVOneChatSettingScreen();

  using AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;
  void OnReportBtnClicked();
  void ShowGroupChatConversationScreen();
  const std::shared_ptr<QBChatConversation>& Conversation() const { return mChatConversation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<QBChatConversation> mChatConversation;
  EventSubscriptions taps_;
};

}  // namespace quenbrook::chat
