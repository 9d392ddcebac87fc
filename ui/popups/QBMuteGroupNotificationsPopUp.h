#pragma once
// The popup in which the player picks how long to mute a group's notifications (8 hours,
// 1 week or 1 year) and confirms or cancels. It only reports the choice: it stores and sends
// nothing.
//
// Guarantees:
// - OK and Cancel each report the duration last selected (eEightHours on a new popup; a
//   later set-up keeps the earlier choice) to their callback when one is set, then close.
// - Radio button i stands for duration i; which buttons exclude each other is the toggles'
//   group, set in the scene.
// Main thread only.
//
//   mute->SetUpMuteNotificationPopUp(onSelected, onCancel);
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/widgets/RadioToggle.h"

namespace quenbrook {

// Scene data numbers: they never change.
enum class QBMuteNotificationDuration { eEightHours = 0, eOneWeek = 1, eOneYear = 2, eNone = 3 };

class QBMuteGroupNotificationsPopUp : public engine::Behaviour {
 public:
  using Answer = std::function<void(QBMuteNotificationDuration)>;
  static constexpr const char* mMuteNotifString = "Mute Notification";
  static constexpr const char* mOkBtnString = "Ok";
  static constexpr const char* mCancelBtnString = "Cancel";
  static constexpr const char* kEnabledColour = "66bd89";
  static constexpr const char* kDisabledColour = "d8d2cc";

  engine::Handle<engine::ui::Label> mHeaderText, mOkBtnText, mCancelBtnText;
  engine::Handle<engine::GameObject> mOkBtn, mCancelBtn;
  std::vector<engine::Handle<widgets::RadioToggle>> mRadioToggle;

  void SetUpMuteNotificationPopUp(Answer onSelected, Answer onCancel);
  void OnOkBtnTap();
  void OnCancelButtonTap();
  QBMuteNotificationDuration SelectedDuration() const { return mUserMuteNotifDuration; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  QBMuteNotificationDuration mUserMuteNotifDuration = QBMuteNotificationDuration::eEightHours;
  Answer OnDurationSelectedForMuteNotification, OnCancelBtnClickedInMutePopup;
  engine::Event<engine::GameObject&>::Id okTap_ = 0, cancelTap_ = 0;
};

}  // namespace quenbrook
