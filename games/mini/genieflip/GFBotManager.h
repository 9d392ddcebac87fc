#pragma once
// The bot at the far end of a Genieflip bot match. It does not look at the screen: a while
// after each wish is shown it plays the next input of the plan laid out at the match's start
// (GFGameManager), through the same tap rule as a person's taps.
//
// Guarantees:
// - The wait is 5 s while the player's opening grants are at most 2 (so the player's 4-s hint
//   comes first), else a uniform draw between the level's shortest and longest reaction.
// - Each shown wish schedules one call; a pending call is not withdrawn when the wish is
//   granted or changes. Each call uses one entry of the plan, misses included: a right tap
//   taps the wish current when it runs, a wrong one another item (eNone among them, which
//   taps nothing); once the plan is used up the bot taps no more.
// - Without a level (one the configuration lacks) it schedules nothing.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace jollivo::genieflip {

class GFUIManager;

class GFBotManager : public engine::Behaviour {
 public:
  static constexpr float kOpeningWait = 5;
  static constexpr const char* kProvideBotInput = "ProvideBotInput";

  engine::Handle<GFUIManager> mUIManager;

  void StartBotGamePlay();
  void ProvideBotInput();

 protected:
  void Awake() override;
};

}  // namespace jollivo::genieflip
