#pragma once
// The popup in which the player mutes a group's notifications for a while, as far as the
// popup layer opens it: it keeps each set-up it is asked for, so the caller's part can be
// checked, and answers nothing until the chat screens build it. Main thread only.
//
//   mute->SetUpMuteNotificationPopUp(onSelected, onCancel);
#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

namespace quenbrook {

// Scene data numbers: they never change.
enum class QBMuteNotificationDuration { eEightHours = 0, eOneWeek = 1, eOneYear = 2, eNone = 3 };

class QBMuteGroupNotificationsPopUp : public engine::Behaviour {
 public:
  using Answer = std::function<void(QBMuteNotificationDuration)>;
  struct SetUpCall {
    Answer onSelected, onCancel;
  };
  std::vector<SetUpCall> setUps;

  void SetUpMuteNotificationPopUp(Answer onSelected, Answer onCancel) {
    setUps.push_back({std::move(onSelected), std::move(onCancel)});
  }
};

}  // namespace quenbrook
