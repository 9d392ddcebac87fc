#include "ui/popups/QBMuteGroupNotificationsPopUp.h"

#include <string>
#include <utility>

#include "engine/ui/EventSystem.h"
#include "framework/QBDebug.h"

namespace quenbrook {
namespace {

const char* DurationLabel(size_t index) {
  if (index == 1) return "1 Week";
  if (index == 2) return "1 Year";
  return "8 Hours";
}

}  // namespace

void QBMuteGroupNotificationsPopUp::OnEnable() {
  if (mOkBtn) okTap_ = engine::ui::EventListener::get(*mOkBtn).onClick.add([this](engine::GameObject&) { OnOkBtnTap(); });
  if (mCancelBtn)
    cancelTap_ = engine::ui::EventListener::get(*mCancelBtn).onClick.add([this](engine::GameObject&) { OnCancelButtonTap(); });
}

void QBMuteGroupNotificationsPopUp::OnDisable() {
  if (mOkBtn) engine::ui::EventListener::get(*mOkBtn).onClick.remove(okTap_);
  if (mCancelBtn) engine::ui::EventListener::get(*mCancelBtn).onClick.remove(cancelTap_);
  okTap_ = cancelTap_ = 0;
}

void QBMuteGroupNotificationsPopUp::SetUpMuteNotificationPopUp(Answer onSelected, Answer onCancel) {
  if (mHeaderText) mHeaderText->setText(mMuteNotifString);
  if (mOkBtnText) mOkBtnText->setText(mOkBtnString);
  if (mCancelBtnText) mCancelBtnText->setText(mCancelBtnString);
  OnDurationSelectedForMuteNotification = std::move(onSelected);
  OnCancelBtnClickedInMutePopup = std::move(onCancel);
  for (size_t i = 0; i < mRadioToggle.size(); ++i) {
    if (!mRadioToggle[i]) continue;
    mRadioToggle[i]->SetUpRadioBtn(DurationLabel(i), kEnabledColour, kDisabledColour,
                                   [this, alive = handleOf(*this), i](bool on) {
                                     if (on && alive) mUserMuteNotifDuration = QBMuteNotificationDuration(int(i));
                                   });
  }
}

void QBMuteGroupNotificationsPopUp::OnOkBtnTap() {
  vintor::QBDebug::Log("mute notification: " + std::to_string(int(mUserMuteNotifDuration)));
  if (OnDurationSelectedForMuteNotification) OnDurationSelectedForMuteNotification(mUserMuteNotifDuration);
  gameObject().setActive(false);
}

void QBMuteGroupNotificationsPopUp::OnCancelButtonTap() {
  vintor::QBDebug::Log("mute notification cancelled: " + std::to_string(int(mUserMuteNotifDuration)));
  if (OnCancelBtnClickedInMutePopup) OnCancelBtnClickedInMutePopup(mUserMuteNotifDuration);
  gameObject().setActive(false);
}

}  // namespace quenbrook
