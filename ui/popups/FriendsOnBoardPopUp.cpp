/*
 * Fills and shows the overlay and leads its closing triggers into OnCloseBtnTapped, which records
 * the closing, raises the event and hides. Show attaches the listeners; Unlisten takes them off
 * again and runs on showing, hiding and destruction, so one set at most is attached.
 */
#include "ui/popups/FriendsOnBoardPopUp.h"

#include "base/util/QBConstants.h"
#include "framework/CompositeFormat.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

FriendsOnBoardPopUp::FriendsOnBoardPopUp()
    : kPrimaryText(vintor::CompositeFormat("Your friends are already  on {0}!", {QBConstants::AppDisplayName})) {}

// A copy leaves out the listener ids and closeSource_, which belong to the other popup's
// subscriptions; with them, the copy's Unlisten would detach the original.
FriendsOnBoardPopUp::FriendsOnBoardPopUp(const FriendsOnBoardPopUp& other)
    : AbstractView(other),
      mPrimaryText(other.mPrimaryText),
      mSecondaryText(other.mSecondaryText),
      mCloseBtn(other.mCloseBtn),
      kPrimaryText(other.kPrimaryText) {}

void FriendsOnBoardPopUp::ShowFriendsOnBoardingPopUp() {
  vintor::QBDebug::LogError("ShowFriendsOnBoardingPopUp");
  Show();
  if (engine::ui::Label* primary = mPrimaryText.get()) primary->setText(kPrimaryText);
  if (engine::ui::Label* secondary = mSecondaryText.get()) secondary->setText(kSecondaryText);
}

void FriendsOnBoardPopUp::Show() {
  AbstractView::Show();
  // A second Show without a Hide would overwrite the ids, and the earlier listeners could no
  // longer be removed.
  Unlisten();
  auto self = engine::handleOf(*this);
  if (engine::GameObject* close = mCloseBtn.get()) {
    // Remembered apart from mCloseBtn, so the removal reaches the object listened on even if that
    // field is reassigned meanwhile.
    closeSource_ = mCloseBtn;
    closeId_ = engine::ui::EventListener::get(*close).onClick.add([self](engine::GameObject&) {
      if (FriendsOnBoardPopUp* popup = self.get()) popup->OnCloseBtnTapped();
    });
  }
  gameLoadedId_ = core::QBEventManager::Instance().OnGameLoaded.add([self](auto) {
    if (FriendsOnBoardPopUp* popup = self.get()) popup->OnCloseBtnTapped();
  });
}

void FriendsOnBoardPopUp::Hide() {
  Unlisten();
  AbstractView::Hide();
}

void FriendsOnBoardPopUp::Unlisten() {
  if (engine::GameObject* close = closeSource_.get()) engine::ui::EventListener::get(*close).onClick.remove(closeId_);
  closeSource_ = nullptr;
  if (gameLoadedId_) core::QBEventManager::Instance().OnGameLoaded.remove(std::exchange(gameLoadedId_, 0));
}

void FriendsOnBoardPopUp::OnSelect(bool selected) {
  // A hidden popup losing the selection must not count as closed by the player.
  if (!selected && isShowing()) OnCloseBtnTapped();
}

void FriendsOnBoardPopUp::Update() {
  if (IsTouchingOutsidePopup()) OnCloseBtnTapped();
}

void FriendsOnBoardPopUp::OnCloseBtnTapped() {
  EventParameterMapping::ViaScreen = "woohoo";
  QBFriendManager::ShouldShowOnboardingFriendPopup = false;
  core::GameActionManager::UIActions::OnCloseOfFriendsOnBoardPopUp.raise(false);
  Hide();
}

}  // namespace quenbrook
