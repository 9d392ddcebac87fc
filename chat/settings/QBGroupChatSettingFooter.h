#pragma once
// The bottom of a group's settings table: the "See All" line (empty when there is nothing
// more to show) and the Exit Group and Report Group buttons, hidden in search mode.
//
// Guarantees:
// - A tap on the line reaches the screen's footer handler with the cell's section and row.
// - The buttons are listened to only while the footer is enabled.
// Main thread only.
//
//   footer->InitializeGroupSettingFooter("See All", searching, onFooterClick, group);
#include <functional>
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "ui/lists/QBTableCells.h"

namespace quenbrook::chat {

class QBGroupChatSettingFooter : public engine::Behaviour {
 public:
  static constexpr const char* kBackground = "#f4ffeb";
  static constexpr const char* kInk = "343434";

  engine::Handle<lists::QBTableFooter> mSeeAllFooter;
  engine::Handle<engine::GameObject> mNegativeOptionsHolder, mExitGroupBtn, mReportGroupBtn;
  // The footer's own buttons; the screen answers them.
  std::function<void()> OnExitGroupBtnClicked, OnReportGroupBtnClicked;

  void InitializeGroupSettingFooter(const std::string& footerText, bool shouldHideNegativeOptions,
                                    std::function<void(int section, int row)> onFooterClick,
                                    std::shared_ptr<QBChatConversation> group);
  const std::shared_ptr<QBChatConversation>& Group() const { return mChatConversation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<QBChatConversation> mChatConversation;
  EventSubscriptions taps_;
};

}  // namespace quenbrook::chat
