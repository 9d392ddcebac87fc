#pragma once
// The pop-up a friends-room link opens: from the game server's answer about the room it works
// out whether the friend's room still waits for players, has started its game or has ended,
// shows the inviter with the message for that case (and, for a started or ended game, how long
// ago it was) and offers one action: join the waiting room, play by topic alone, or open party
// mode. A returning player invited into a waiting room joins it at once. While the room
// waits the pop-up asks the server again every kRecheckSeconds.
//
// Guarantees:
// - A failed answer, a room whose starter is not the inviter and a link that names no inviter
//   all read as ended.
// - An elapsed time under kShownHours is appended in its short form ("2h", "5m", "7s", "0s").
// - The inviter's name reaches the message escaped, as plain text in markup.
// - A change to any screen but home closes it; a round's start deactivates it.
//
//   popup->Init(code, hub->DeepLinkData(), ok, payload, true);
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/GameUIManager.h"
#include "sdk/zoneroom/Payload.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;

class UiInvitePopUp : public engine::Behaviour {
 public:
  static constexpr double kRecheckSeconds = 5;
  static constexpr long long kShownHours = 6;

  struct InviteMessage {
    std::string _ActionText;
    InviteStatus _InviteStatus = InviteStatus::None;
    std::string _MessageText;  // "{player}" is the inviter's name
  };

  std::vector<InviteMessage> _InviteMessages;
  engine::Handle<engine::ui::Button> _ActionBtn, _CloseBtn;
  engine::Handle<engine::ui::Label> _MessageLabel, _ActionLabel;
  engine::Handle<Profile> _Profile;
  engine::Handle<ProfileManager> _ProfileManager;
  std::string _TimeFormat = "({time} ago)";
  InviteStatus _CurrentStatus = InviteStatus::None;
  UserProfileData mInviterData;
  std::string mRoomCode;
  vintor::JsonObjectPtr mDeepLinkData;
  vintor::JsonObjectPtr mOpenedWith;  // the link's whole data at the last set-up
  bool mIsRechecking = false;

  void Init(const std::string& roomCode, const vintor::JsonObjectPtr& deepLinkData, bool available,
            const sdk::zoneroom::Payload* roomInfo, bool initProfile);
  void OnClick(bool action);

  // The short form of an elapsed time in seconds.
  static std::string ShortTime(long long seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Abort(const std::string& reason);
  void FillTexts(long long elapsed);
  void LogEntry();
  engine::Routine Recheck();
  std::string User() const;

  quenbrook::home::OverlayTaps taps_;
  common::HubSubscription<> gameStarted_;
  common::HubSubscription<GenericScreen&> screenChange_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
