#pragma once
// The call panel's three small views:
// - the ended view, shown for a moment after my call ends with the people of the call (its
//   admin first, none with a status text) or the other person's card; it closes itself after
//   m_SecondsBeforeClose, raises OnEndScreenClosed, then runs the close callback it was given.
//   Disabled earlier, it closes nothing and calls nobody back;
// - the no-friends view, explaining calls to a player with nobody to call, with the invite
//   section (the Friends tab outside games, the share buttons inside one);
// - the no-network view: no internet, or a call lost to a bad network (its title shown).
//
//   ended->Populate(QBAudioCallManager::Instance().GetCurrentCallItem(), [self] { self->UpdateUI(); });
//   noNetwork->InitializeScreen();
//
// Main thread only; scene components inside the call panel.
#include <functional>
#include <optional>

#include "calls/screens/QBAudioCallMemberPanel.h"
#include "calls/screens/QBCallWidgets.h"
#include "engine/ui/Label.h"

namespace quenbrook {

class QBAudioCallEndView : public QBAudioCallMemberPanel {
 public:
  float m_SecondsBeforeClose = 2;

  void Populate(RowPtr row, std::function<void()> closeCallback);
  void ResetData() {}
  void ClearData() {}
  const std::optional<Users>& UserList() const { return _userList; }

 protected:
  void OnEnable() override;
  void PopulateTable() override;
  void OnRowUpdate(int section, int row, lists::QBTableCell& cell) override;

 private:
  engine::Routine CloseAfterDelay();

  std::optional<Users> _userList;
  std::function<void()> _closeCallback;
};

class QBAudioCallNoFriendsView : public AbstractView {
 public:
  static constexpr const char* kAudioChatDescText =
      "Use the audio chat to hang out with friends while playing games. It\u2019s a lot of fun!";
  static constexpr const char* kInviteFriendsBtnText = "Invite your friends";
  static constexpr const char* kShareLinkBtnText = "Send elsewhere";
  static constexpr const char* kWhatsappShareBtnText = "Share on WhatsApp";

  engine::Handle<engine::ui::Label> mStatusLabel;
  // Its invite-friends button is the part shown outside games, its share part the one inside.
  engine::Handle<QBInviteFriendButtonView> mInviteSection;
  engine::Handle<engine::ui::Label> mInviteBtnLabel, mShareBtnLabel, mWhatsAppShareLabel;

  void InitializeScreen();
};

class QBAudioCallNoNetworkView : public AbstractView {
 public:
  static constexpr const char* kNoActiveInternetText =
      "You need to have an active internet connection to place or receive calls";
  static constexpr const char* kCallDisconnectedText = "Call Disconnected";
  static constexpr const char* kPoorNetworkDesc =
      "This was probably due to a bad network. You can ask someone to add you to the call again";

  engine::Handle<engine::ui::Label> mHeaderLabel, mStatusLabel, mGroupNameLabel;

  void InitializeScreen();

 protected:
  void OnDisable() override;
};

}  // namespace quenbrook
