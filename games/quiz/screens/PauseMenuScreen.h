#pragma once
// The quit pop-up: asks whether to leave the game, with texts chosen by why it opened and the
// round mode (and the room's admin); Yes leaves the game (and the room, online), No closes it.
// Callers activate its object, then call ShowPauseMessage.
//
// Guarantees:
// - The texts are those of the first set of that type and mode; a missing set, or one with
//   no header, gives the fallback, the list's second entry (else its last, else empty texts).
// - While it is open, No is the top of the back-key stack after each completed show.
// - Yes online makes one screen change, to Yes's screen: whichever of the leave reply and
//   the 1.5-s timer comes first makes it; the other then finds nothing left to do.
// - Yes in an onboarding round leaves the quiz scene instead of changing screens.
//
//   quit->gameObject().setActive(true);
//   quit->ShowPauseMessage(PauseMenuHeaderType::QuitOnboardingTutorial, RoundMode::OnBoarding);
// Main thread only.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace quenbrook::screens {
struct BackKeyStackItem;
}

namespace jollivo::bekora {

class InGameScreen;
class RoomDataManager;

struct PauseMenuMessages {
  PauseMenuHeaderType HeaderTypes = PauseMenuHeaderType::Default;
  std::string Header;
  std::string Message;
  RoundMode Mode = RoundMode::None;  // matched exactly
  bool isDifferentForNonAdmin = false;
  std::string NonAdminHeader;
  std::string NonAdminMessage;
};

class PauseMenuScreen : public GenericScreen {
 public:
  static constexpr double kLeaveWait = 1.5;  // seconds Yes waits online for the leave reply

  ButtonScreenMap _QuitYevoButton;  // Yes: where the game goes after quitting
  ButtonScreenMap _QuitQuibButton;  // No
  engine::Handle<InGameScreen> _InGameScreen;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<engine::ui::Label> _HeaderLabel;
  engine::Handle<engine::ui::Label> _MessageLabel;
  std::vector<bekora::PauseMenuMessages> _PauseMenuMessages;
  // The type the in-round pause button opens the pop-up with.
  PauseMenuHeaderType MessageType = PauseMenuHeaderType::QuitGame;

  void ShowPauseMessage(PauseMenuHeaderType type, RoundMode mode);
  void QuibButtonOnTap();
  void YevoButtonOnTap();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnableQuibButtonForBackKey();
  // The change to Yes's screen, made once whether the timer or the leave reply comes first.
  void LeftTheRoom();
  engine::Routine LeaveTimer();

  common::HubSubscription<> shown_;
  quenbrook::home::OverlayTaps taps_;
  std::shared_ptr<quenbrook::screens::BackKeyStackItem> backKey_;
  engine::RoutineHandle timer_;
  bool leaving_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
