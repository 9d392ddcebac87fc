#pragma once
// The banner that slides down from the top to announce a chat message, a friend event or a
// notice. It slides in kSlideInDistance units over kSlideSeconds after kSlideInDelay; a
// banner that slides out by itself goes back up kSlideOutDelay later, then deactivates and
// asks the notification queue for the next one. A tap hides it at once (scale (1, 0, 1)) and
// answers (true, the record), while its slides go on. A release after a horizontal drag of at
// least half the screen's width in UI units swipes the card off to the right and asks the
// queue for the next banner. The lines' other players' texts come escaped from the queue; the sender's
// picture is their profile picture, downloaded from the record's address at need.
//
// Every slide starts through the toolkit's tween start, which reuses the card's position
// tweener and drops its pending finish actions: a new banner or a swipe replaces the chain.
// Main thread only; a scene component.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/notifications/InAppPopUpDetail.h"
#include "social/ProfileDisplay.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::ui {

class QBInAppNotificationPopUp : public engine::Behaviour {
 public:
  static constexpr float kSlideInDistance = 350;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSlideInDelay = 1.5f;
  static constexpr float kSlideOutDelay = 3;

  engine::Handle<engine::GameObject> mPopupHolder;
  engine::Handle<engine::ui::Label> mDesc1Label, mDesc2Label;
  engine::Handle<ProfileDisplay> mProfilePic;  // the sender's round picture
  engine::Handle<engine::ui::Sprite> mBgSprite;
  engine::Handle<engine::ui::EventListener> mPopUpBtn;

  void InitializePopup(const InAppPopUpDetail& popUpDetail, PopupManager::BannerTapped OnPopUpTapped);
  // The card's press handler: acts on the release.
  void OnSwipeOfPopUp(engine::GameObject& go, bool isPressed);
  const InAppPopUpDetail& CurrentPopUpDetail() const { return mCurrentPopUpDetail; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPopUpClicked();
  void SlideIn();
  void SlideOut();
  static void AskForNext();

  PopupManager::BannerTapped mOnPopupClicked;
  InAppPopUpDetail mCurrentPopUpDetail;
  engine::Vector3 mInitialPopUpPos;
  uint64_t clickId_ = 0;
  engine::Handle<engine::ui::EventListener> clickSource_;
};

}  // namespace quenbrook::ui
