#pragma once
// The one-off overlay that tells a new player that friends are already on the app. While it
// shows, a tap on its close control, its object losing the selection, a touch that starts
// outside its touch area and a hosted game being loaded each close it; closing marks the
// popup as seen (QBFriendManager::ShouldShowOnboardingFriendPopup false) and tells the app
// (OnCloseOfFriendsOnBoardPopUp(false)).
// Main thread only; a scene component.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "ui/screens/AbstractView.h"

namespace quenbrook {

class FriendsOnBoardPopUp : public AbstractView, public engine::ui::PointerHandler {
 public:
  static constexpr const char* kSecondaryText = "Tap on the Avatars to chat or send a game invite";

  engine::Handle<engine::ui::Label> mPrimaryText, mSecondaryText;
  engine::Handle<engine::GameObject> mCloseBtn;
  const std::string kPrimaryText;

  FriendsOnBoardPopUp();
  FriendsOnBoardPopUp(const FriendsOnBoardPopUp& other);

  void ShowFriendsOnBoardingPopUp();
  void OnCloseBtnTapped();

  void Show() override;
  void Hide() override;
  void OnSelect(bool selected) override;

 protected:
  void Update() override;
  void OnDestroy() override { Unlisten(); }

 private:
  void Unlisten();

  uint64_t closeId_ = 0, gameLoadedId_ = 0;
  engine::Handle<engine::GameObject> closeSource_;
};

}  // namespace quenbrook
