/*
 * Connects taps on the two buttons to callbacks that the owner sets, and fills the line and button
 * area for one group; the subscriptions last from enable to disable and do not depend on the
 * group, so initialising may come before or after enabling.
 */
#include "chat/settings/QBGroupChatSettingFooter.h"

#include <utility>

#include "engine/ui/EventSystem.h"

namespace quenbrook::chat {

void QBGroupChatSettingFooter::OnEnable() {
  // The handler is a pointer to member, and the function it names is read at tap time, so a
  // callback assigned after enabling still takes effect and an empty one makes the tap do nothing.
  const auto tap = [this](const engine::Handle<engine::GameObject>& button, std::function<void()> QBGroupChatSettingFooter::*handler) {
    if (!button) return;
    taps_.Add(engine::ui::EventListener::get(*button).onClick, [this, handler](engine::GameObject&) {
      if (this->*handler) (this->*handler)();
    });
  };
  tap(mExitGroupBtn, &QBGroupChatSettingFooter::OnExitGroupBtnClicked);
  tap(mReportGroupBtn, &QBGroupChatSettingFooter::OnReportGroupBtnClicked);
}

void QBGroupChatSettingFooter::OnDisable() { taps_.Clear(); }

void QBGroupChatSettingFooter::InitializeGroupSettingFooter(const std::string& footerText, bool shouldHideNegativeOptions,
                                                            std::function<void(int, int)> onFooterClick,
                                                            std::shared_ptr<QBChatConversation> group) {
  mChatConversation = std::move(group);
  if (mSeeAllFooter) {
    mSeeAllFooter->SetBGColor(kBackground);
    mSeeAllFooter->Populate(footerText, std::move(onFooterClick), kInk, false);
  }
  if (mNegativeOptionsHolder) mNegativeOptionsHolder->setActive(!shouldHideNegativeOptions);
}

}  // namespace quenbrook::chat
