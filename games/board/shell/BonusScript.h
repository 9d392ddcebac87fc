#pragma once
// The hourly free-coins gift of the board game's top bar. Closed, it counts down once a second
// ("hh:mm:ss", each part two digits, hours of 10 or more as they are) to the next hourly reward
// the calendar manager holds; at zero it opens and shows its free badge (and, in the main menu,
// lifts). A tap on the open box claims the hour's coins; on success "+n" rises from the box, the
// next free prize is stored four hours on, the box's claim callback hears it (the top bar's
// coin shower) and 2.5 s later the box closes and counts again. A tap while counting, a claim
// before the hourly status has loaded, or a refused claim leaves the box as it was.
//
//   bonus->CallBAck = [this](engine::GameObject& box) { UpdateCoinsAndGems(box); };
// Main thread only.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::dicequest {

class BonusScript : public engine::Behaviour {
 public:
  static constexpr const char* kClosed = "dq_hourly_gift";
  static constexpr const char* kOpen = "dq_gift";
  static constexpr float kClosesAfter = 2.5f;
  // "hh:mm:ss" of a number of seconds.
  static std::string Countdown(int seconds);
  BonusScript();

  engine::Handle<engine::ui::Sprite> GiftButton;
  engine::Handle<engine::ui::Label> lbl_RemainingTimer, lbl_Reward;
  engine::Handle<engine::GameObject> m_CoinsIcons, lbl_Free;
  std::function<void(engine::GameObject&)> CallBAck;
  bool bIsMainMenuScene = false;
  int timer = 0;
  bool isGifReady = false;

  // Counts again from the manager's time (0 while its hourly status has not loaded).
  void SetOnEnable(bool wasAppBackgrounded);
  void UpdateTimer();
  void ReadyToOpenGiftBox();
  void GiftButtonOnTap();
  void BonusAvtiveAgain();

 protected:
  void Start() override;

 private:
  engine::Routine AddBonus(int coins);
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
