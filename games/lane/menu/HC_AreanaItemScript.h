#pragma once
// One card of the main menu's arena carousel: the arena's number, name and picture, the
// trophies a win gains and a loss costs, an XP bar over the arena's level (the first arena
// shows the tutorial bar instead until the tutorial progress is done) and, for an arena not
// open or coming soon, a lock with its unlock condition. The card takes no taps: the
// carousel chooses.
//
// Guarantees: a coming-soon arena always shows the lock and its text and no bar; the bars
// grow by 0.02 every 0.02 s of game time to their target; a full tutorial bar marks the
// tutorial progress done and stores the current arena's cards to reveal; the first card to
// find the last match's unlock mark clears it and, outside tutorial mode, plays the unlock
// animation once, which starts the menu's guide to the cards tab.
//
//   card->SetAreana(HC_AreanaManager::AllVisibleAreanas()[0]);
//
// Main thread.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class AreanaItem;

class HC_AreanaItemScript : public engine::Behaviour {
 public:
  static constexpr float kFillStep = 0.02f;
  static constexpr int kPictureSide = 400;

  std::shared_ptr<AreanaItem> areanaItem;
  engine::Handle<engine::ui::Label> lbl_AreanaIndex, lbl_AreanaName, lbl_WinTrophyReward, lbl_LoseTrophyReward,
      lbl_TrophyPool, lbl_UnlockDetails, lbl_CannotGainMoreTrophy, lbl_XpPool;
  engine::Handle<engine::ui::Sprite> spr_AreanaBg, spr_AreanaiConBg, spr_ProgressBarFiller,
      spr_TutorialProgressBarFiller;
  engine::Handle<engine::GameObject> m_LockIcon, m_TutorialProgressionContainer, m_NoramalProgressionContainer,
      mTrophyProgression, mXpProgression;

  void SetAreana(std::shared_ptr<AreanaItem> item);
  void UpdateBarProg();
  void UpdateTutorialProg();

 private:
  // `tutorial` makes a full bar the end of the tutorial progress.
  engine::Routine FillBar(engine::Handle<engine::ui::Sprite> bar, float target, bool tutorial);
  engine::Routine TutorialBarDone();
  engine::Routine UnlockAnimation();
  vintor::WeakReceiver alive_;
};

// The card as the carousel copies it: inactive, under `parent`, `depth` its lowest drawing.
engine::Handle<engine::GameObject> BuildAreanaItemTemplate(engine::GameObject& parent, int depth);

// "Areana_1" → 0, "Areana_2" → 1, "Areana_3" → 2, any other name → 0.
int GetIndexForAreana(const std::string& cardName);

}  // namespace jollivo::lane
