#pragma once
// The small pieces the call panels are built from, besides the member row:
// - QBAudioCallOneonOneProfile: the one-person card of a one-to-one call (picture, name and
//   always the offline badge);
// - QBCallControlButtons: the in-call strip of the add-people button and my voice controls
//   (calls/AudioParticipantSetting.h), laid out again at once when the button comes or goes;
// - QBInviteFriendButtonView: the invite buttons (the Friends tab outside games, WhatsApp and
//   the share sheet), each logged as "qb_audio_call_invite_friends" with where it came from;
// - QBAudioCreateFooterView: the create-call list's footer that carries the invite buttons.
// Every scene reference may be absent; that part is skipped.
//
//   strip->Initialize(false, call->GroupId(), nullptr);   // no add-people button
//
// Main thread only; scene components.
#include <functional>
#include <string>

#include "calls/AudioParticipantSetting.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "social/ProfileDisplay.h"
#include "ui/lists/QBTableCells.h"

namespace quenbrook {

class QBAudioCallOneonOneProfile : public engine::Behaviour {
 public:
  engine::Handle<ProfileDisplay> mProfileAvatar;
  engine::Handle<engine::ui::Label> mPlayerName;

  void InitializeOneOnOneProfile(const std::string& playerName, const std::string& playerId,
                                 const std::string& avatarUrl);
};

class QBCallControlButtons : public engine::Behaviour {
 public:
  engine::Handle<AudioGroupParticipantSetting> m_AudioSetting;
  engine::Handle<engine::GameObject> m_AddFriendButton;
  engine::Handle<engine::ui::Grid> m_ButtonGrid;

  void Initialize(bool canAddFriend, const std::string& groupId, std::function<void()> onAddButtonTap);
  void RefreshButtons(bool canAddFriend);
  void ShowAddFriendButton(bool visible);
  void InitAudioSettings(const std::string& groupId);

 protected:
  void Start() override;

 private:
  void OnAddFriendTap();
  void LayOut();

  std::function<void()> _onAddButtonTap;
};

class QBInviteFriendButtonView : public engine::Behaviour {
 public:
  static constexpr const char* kInviteEvent = "qb_audio_call_invite_friends";

  engine::Handle<engine::GameObject> mInviteFriendsBtn, mWhatsAppShareBtn, mShareGameLinkBtn;
  engine::Handle<engine::GameObject> m_InGameModeUI;

  void SetUpInviteSection();
  void ShowFriendsTab();
  void ShareGameLinkInWhatsApp();
  void ShowShareSheet();
  // "from": where the invite was tapped.
  static void LogAudioCallButtonTap(const std::string& event, const std::string& from);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Tap {
    engine::Handle<engine::GameObject> button;
    engine::Event<engine::GameObject&>::Id id = 0;
  };
  std::vector<Tap> taps_;
};

class QBAudioCreateFooterView : public lists::QBTableFooter {
 public:
  engine::Handle<QBInviteFriendButtonView> m_InviteFriendButtonView;

  void Populate(const std::string& footer, std::function<void(int section, int row)> onFooterItemClick,
                const std::string& fontColor, bool showUnderLine) override;
};

}  // namespace quenbrook
