#pragma once
// The speech bubble beside the floating call button: the calls' explanation the first time
// and the unmute hint (a multi-line bubble of a fixed text), an invitation or a join (one line
// with the other player's picture). It opens toward the middle of the screen from the button's
// side, its backgrounds mirrored on the left; the chosen form shows 0.1 s after the set-up.
//
// Guarantees:
// - Each set-up hides both forms first and cancels the hide an earlier one asked for, so a
//   bubble shown within 5 s of an auto-dismissing one stays its own time.
// - The single line is the caller's text, printed as written (names are not markup).
// - Held back (under a modal) it is out of sight and takes no taps; let go, it comes back as it
//   was, or, set up anew meanwhile, as a set-up shows it: whole, each form's tap area on.
//
//   popup->InitializePopUp(QBAudioCallDescPopUpType::eIncomingCall, core::ChatHeadPosition::eRight, true, id,
//                          "Bo is calling you", pictureUrl);
//
// Main thread only; a scene component on the popup layer, next to the button.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/events/BusTypes.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "social/ProfileDisplay.h"

namespace quenbrook {

enum class QBAudioCallDescPopUpType : int32_t { eOnBoarding = 0, eJoinCall = 1, eIncomingCall = 2, eUnmuteCall = 3, eNone = 4 };

class QBAudioCallDescPopUp : public engine::Behaviour {
 public:
  static constexpr const char* kOnBoardingDesc =
      "Use [b]Audio Chat[/b] to hang out and play together with group voice calling across all games";
  static constexpr const char* kUnmuteDesc = "Unmute your mic on [b]Audio Chat[/b] to chat with players in the game";
  static constexpr double kAutoDismissSeconds = 5, kShowDelaySeconds = 0.1;

  engine::Handle<engine::GameObject> mSingleLineDescHolder, mMultiLineDescHolder;
  engine::Handle<engine::ui::Label> mSingleLineDescLabel, mMultiLineDescLabel;
  engine::Handle<engine::ui::Widget> mSingleLineDescBg, mMultiLineDescBg;
  engine::Handle<ProfileDisplay> mProfilePic;
  engine::Handle<engine::GameObject> mCallButton, mAudioCallPanel;
  engine::Handle<engine::GameObject> mMultiLineDismissButton, mSingleLineDismissButton;
  bool mIsSingleLineText = false;

  void InitializePopUp(QBAudioCallDescPopUpType popupType, core::ChatHeadPosition position, bool shouldAutoDismiss,
                       const std::string& playerId, const std::string& desc, const std::string& avatarUrl);
  void HideTheDescPopup();
  void DismissPopUp(engine::GameObject* go);
  static std::string GetDescFor(QBAudioCallDescPopUpType popupType);
  void SetAvatar(const std::string& playerId, const std::string& avatarUrl);
  // Targets: with `useSameTarget` the left one for all four; none given leaves them as they were.
  static void SetAnchor(engine::ui::Widget& uiWidget, int left, int right, int bottom, int top, bool useSameTarget,
                        const engine::Handle<engine::GameObject>& leftTargetGo,
                        const engine::Handle<engine::GameObject>& rightTargetGo = {},
                        const engine::Handle<engine::GameObject>& bottomTargetGo = {},
                        const engine::Handle<engine::GameObject>& topTargetGo = {});
  void SetAnchorsToPopUpComponents(core::ChatHeadPosition position);
  void SetSceneObjectsToDefaultState();
  void EnableThePopUp();
  void HoldBack(bool held);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine AfterSeconds(double seconds, void (QBAudioCallDescPopUp::*step)());
  struct Look {
    float alpha = 1;
    std::array<bool, 2> tappable{true, true};  // the single-line form's tap area, the multi-line one's
  };
  Look LookNow() const;
  void Show(const Look& look);

  std::optional<Look> heldBack_;  // while held back, the look to come back to

  engine::Event<engine::GameObject&>::Id multiTap_ = 0, singleTap_ = 0;
};

}  // namespace quenbrook
