#pragma once
// One place of a mini leaderboard: display and user name, "# <position>", the score, the
// player's picture and a highlight for the local player. While enabled it follows the
// online state of the player it shows. Any label, sprite or picture may be absent; then that
// part is skipped. Names are other players' text and show as written.
// Main thread only.
//
//   place->Populate(entry->PlayerId(), OnlineStatus::Offline, entry->DisplayName(), entry->UserName(),
//                   entry->Position(), entry->Score(), entry->IsMe(), entry->PicUrl());
#include <string>

#include "backend/clients/models/FriendState.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "social/ProfileDisplay.h"

namespace quenbrook::home {

class LeaderboardEntryView : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> m_displayNameLabel, m_userNameLabel, m_posLabel, m_scoreLabel;
  engine::Handle<engine::ui::Sprite> m_highlightSprite;
  engine::Handle<ProfileDisplay> m_profilePic;

  std::string friendId, picUrl;
  bool isMe = false;

  void Populate(const std::string& friendId, core::models::OnlineStatus status, const std::string& displayName,
                const std::string& userName, int pos, int score, bool isMe, const std::string& picUrl);
  void SetDisplayName(const std::string& name);
  void SetUserName(const std::string& name);
  void SetPos(int pos);
  void SetScore(int score);
  void SetProfilePic(const std::string& friendId, core::models::OnlineStatus status, const std::string& picUrl);
  // A colour (hex) given with value true tints the highlight.
  void ShowHighlight(bool value, const std::string& colour = "");
  void UpdateProfilePic(const std::string& picUrl);
  void UpdateOnlineState(core::models::OnlineStatus status);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<const core::models::FriendState&>::Id statusId_ = 0;
};

}  // namespace quenbrook::home
