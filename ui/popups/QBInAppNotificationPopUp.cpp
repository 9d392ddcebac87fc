#include "ui/popups/QBInAppNotificationPopUp.h"

#include <cmath>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Tweener.h"
#include "shell/notifications/InAppNotificationHandler.h"

namespace quenbrook::ui {

using engine::ui::PositionTween;

void QBInAppNotificationPopUp::Awake() {
  // Its hidden place above the screen.
  if (engine::GameObject* holder = mPopupHolder.get()) mInitialPopUpPos = holder->transform().localPosition();
}

void QBInAppNotificationPopUp::OnEnable() {
  if (engine::ui::EventListener* button = mPopUpBtn.get()) {
    clickSource_ = mPopUpBtn;
    clickId_ = button->onClick.add([self = handleOf(*this)](engine::GameObject&) {
      if (QBInAppNotificationPopUp* banner = self.get()) banner->OnPopUpClicked();
    });
  }
}

void QBInAppNotificationPopUp::OnDisable() {
  if (engine::ui::EventListener* button = clickSource_.get()) button->onClick.remove(clickId_);
  clickSource_ = nullptr;
}

void QBInAppNotificationPopUp::InitializePopup(const InAppPopUpDetail& popUpDetail,
                                               PopupManager::BannerTapped OnPopUpTapped) {
  mCurrentPopUpDetail = popUpDetail;
  mOnPopupClicked = std::move(OnPopUpTapped);
  if (engine::ui::Label* first = mDesc1Label.get()) first->setText(popUpDetail.Desc1);
  if (engine::ui::Label* second = mDesc2Label.get()) {
    // An empty second line collapses and keeps its old text.
    const bool shown = !popUpDetail.Desc2.empty();
    second->transform().setLocalScale({1, shown ? 1.0f : 0.0f, 1});
    if (shown) second->setText(popUpDetail.Desc2);
  }
  if (ProfileDisplay* picture = mProfilePic.get())
    picture->Populate(popUpDetail.PlayerId, "", popUpDetail.ProfilePicUrl, core::models::OnlineStatus::Offline,
                      nullptr, false);
  transform().setLocalScale({1, 1, 1});
  gameObject().setActive(true);
  SlideIn();
}

void QBInAppNotificationPopUp::SlideIn() {
  engine::GameObject* holder = mPopupHolder.get();
  if (!holder) return;
  engine::Vector3 down{mInitialPopUpPos.x, mInitialPopUpPos.y - kSlideInDistance, mInitialPopUpPos.z};
  engine::Handle<PositionTween> slide = PositionTween::begin(*holder, kSlideSeconds, down);
  slide->delay = kSlideInDelay;
  slide->onFinished.add([self = handleOf(*this)] {
    QBInAppNotificationPopUp* banner = self.get();
    // Without the automatic slide-out it stays down until tapped, swiped or replaced.
    if (banner && banner->mCurrentPopUpDetail.ShouldAutoSlideOut) banner->SlideOut();
  });
}

void QBInAppNotificationPopUp::SlideOut() {
  engine::GameObject* holder = mPopupHolder.get();
  if (!holder) return;
  engine::Handle<PositionTween> slide = PositionTween::begin(*holder, kSlideSeconds, mInitialPopUpPos);
  slide->delay = kSlideOutDelay;
  slide->onFinished.add([self = handleOf(*this)] {
    if (QBInAppNotificationPopUp* banner = self.get()) banner->gameObject().setActive(false);
    AskForNext();
  });
}

void QBInAppNotificationPopUp::OnPopUpClicked() {
  transform().setLocalScale({1, 0, 1});
  if (mOnPopupClicked) {
    PopupManager::BannerTapped tapped = mOnPopupClicked;
    tapped(true, mCurrentPopUpDetail);
  }
}

void QBInAppNotificationPopUp::OnSwipeOfPopUp(engine::GameObject&, bool isPressed) {
  if (isPressed || engine::Input::pointerCount() == 0) return;
  engine::Handle<PopupManager> manager = PopupManager::Instance();
  const float adjustment = manager ? manager->pixelSizeAdjustment() : 1;
  const int width = static_cast<int>(static_cast<float>(engine::Application::screenWidth()) * adjustment);
  const float dragged = std::abs(engine::Input::pointer(0).totalDelta().x);
  if (dragged < static_cast<float>(width / 2)) return;
  engine::GameObject* holder = mPopupHolder.get();
  if (!holder) return;
  engine::Vector3 at = holder->transform().localPosition();
  engine::Handle<PositionTween> swipe =
      PositionTween::begin(*holder, kSlideSeconds, {at.x + static_cast<float>(width), at.y, at.z});
  // The card stays active: the queue's next banner brings it back.
  swipe->onFinished.add([] { AskForNext(); });
}

void QBInAppNotificationPopUp::AskForNext() { InAppNotificationHandler::Instance().CheckForQuequedNotification(); }

}  // namespace quenbrook::ui
