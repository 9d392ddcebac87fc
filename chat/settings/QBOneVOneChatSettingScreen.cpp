/*
 * Shows the other player of a conversation and sends a report about them once it is confirmed. The
 * conversation outlasts a single opening: Show replaces it only when the input brings one, and the
 * report and back actions read the stored one. Pictures and popup answers may come after the
 * screen has changed or gone, so their callbacks hold a handle or their own copy of the
 * conversation.
 */
#include "chat/settings/QBOneVOneChatSettingScreen.h"

#include <string>
#include <utility>

#include "base/texts/MessageTexts.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameMessages.h"
#include "platform/chat/QBChatManager.h"
#include "platform/sdk/TexturePicture.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {

QBOneVOneChatSettingScreen::QBOneVOneChatSettingScreen() { Screen = ScreenType::OneVOneChatSettingScreen; }

void QBOneVOneChatSettingScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  if (value) {
    // Input without a conversation keeps the last one, and its names and picture are filled in
    // again.
    if (auto chat = std::dynamic_pointer_cast<ChatInputData>(screenData); chat && chat->Conversation)
      mChatConversation = chat->Conversation;
    if (mChatConversation) {
      if (mPlayerDisplayNameLabel) mPlayerDisplayNameLabel->setText(mChatConversation->Title());
      if (mPlayerUserNameLabel) mPlayerUserNameLabel->setText(mChatConversation->GetOneVOneUserName());
      mChatConversation->GetCoverImage(
          [self = engine::handleOf(*this), shown = mChatConversation](std::shared_ptr<core::models::Picture> picture) {
            // A picture asked for an earlier conversation fails the comparison and is dropped, so
            // one player's face is not shown beside another's name. A picture with no texture
            // leaves the icon as it was.
            auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
            if (self && texture && texture->Texture() && self->mChatConversation == shown && self->mPlayerProfileIcon)
              self->mPlayerProfileIcon->setTexture(texture->Texture());
          });
    }
  }
  screens::HUDManager::ShowNavigationBar(mChatConversation ? mChatConversation->Title() : std::string(),
                                         [self = engine::handleOf(*this)] {
                                           if (self) self->ShowGroupChatConversationScreen();
                                         },
                                         nullptr, "", "", false, nullptr, false);
  if (engine::Handle<screens::HUDManager> hud = screens::HUDManager::Instance())
    hud->ShowSelectedTabBarFor(QBMainTabBarType::Chat);
  AbstractGameScreen::Show(value, std::move(screenData));
}

void QBOneVOneChatSettingScreen::OnEnable() {
  // Looked up only while the handle is empty; a widget assigned beforehand is kept.
  if (!mReportBtnWidget && mReportBtn) mReportBtnWidget = mReportBtn->getComponent<engine::ui::Widget>();
  if (mReportBtn)
    taps_.Add(engine::ui::EventListener::get(*mReportBtn).onClick, [this](engine::GameObject&) { OnReportBtnClicked(); });
  if (mBlockButton) mBlockButton->setActive(false);
  if (mReportBtnWidget) {
    // In the block button's place.
    mReportBtnWidget->bottomAnchor.absolute = 0;
    mReportBtnWidget->topAnchor.absolute = 0;
  }
}

void QBOneVOneChatSettingScreen::OnDisable() { taps_.Clear(); }

void QBOneVOneChatSettingScreen::OnReportBtnClicked() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups || !mChatConversation) return;
  // The callback owns a copy of the conversation, so the report is about the player shown at the
  // tap, even if another chat is opened or the screen goes away before the answer.
  popups->ShowCustomPopup(
      "", AlertTitle::Alert(), AlertMessages::Confirm_Report_User_Msg(), "", ButtonTitle::Yes(), ButtonTitle::No(),
      [conversation = mChatConversation](bool yes) {
        if (!yes) return;
        QBChatManager::Instance().ReportUser(
            conversation, conversation->GetOneVOneUserDetail(), QBReportCategory::SPAM, "", [](bool reported) {
              // Fetched again because the answer may come later, when the manager found at the tap
              // may no longer be there.
              engine::Handle<ui::PopupManager> shown = ui::PopupManager::Instance();
              if (reported && shown)
                shown->ShowCustomPopup("", AlertTitle::Alert(), AlertMessages::User_Reported_Msg(), "", vintor::GameMessages::OK(),
                                       "", nullptr, true, false, nullptr, false);
            });
      },
      true, false, nullptr, true);
}

// Opens the conversation screen with this chat as input rather than going back to the previous
// screen, so the target does not depend on where the player came from.
void QBOneVOneChatSettingScreen::ShowGroupChatConversationScreen() {
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = mChatConversation;
  ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
}

}  // namespace quenbrook::chat
