#pragma once
// The first-time onboarding of friends mode: pages with a Next button. Outside the
// funniest-answer variant one Next hides it; in that variant its animator walks four pages and
// two main-screen tutorial steps, one per Next, and the sixth Next hides it. Each step logs its
// event under the variant's app code; a page's clip can start the typing of the sample answer.
//
// Guarantees:
// - Each showing starts again at page 1 (played at once in the funniest-answer variant) and
//   hides the home button; the first start logs "<app code>_onboarding_shown".
// - The typing takes 19 steps of 0.08 s and shows the wrong "d" at step 7, taken back at 8,
//   ending on "Big Boss results"; it runs only when asked with 0 and when there is a label.
//
// - The dance shows the display and draws the fixed onboarding avatar (kDanceAvatar) as a
//   winner, for no player; without a display it does nothing.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "games/cards/quickplay/QPDanceScreen.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards {

class OnBoardingScript : public engine::Behaviour {
 public:
  static constexpr const char* mAnimKey = "DRX_OnboardingScreen";
  static constexpr const char* kTutorial1 = "DRX_MainScreenTutorial1";
  static constexpr const char* kTutorial2 = "DRX_MainScreenTutorial2";
  // The clips' events: the typing (its int the start), and the page shown (its name).
  static constexpr const char* kTypingEvent = "StartAnswerTyping";
  static constexpr const char* kPageEvent = "ShowPage";
  static constexpr const char* kDanceEvent = "ShowDanceAnimation";
  // The onboarding's dancer: an avatar configuration (an array whose first object is the
  // part map: part id to colour, and the character).
  static constexpr const char* kDanceAvatar =
      R"([{"avpart-064":"ffc423","avpart-000":"f2cfc3","avpart-013":"56d8ff","avpart-016":"4c555d",)"
      R"("avpart-026":"17A589","avpart-024":"f2cfc3","avpart-022":"d13749","avpart-037":"4c555d",)"
      R"("avpart-200":"FFFFFF","avpart-223":"FFFFFF","avpart-217":"FFFFFF","charId":"IGC-002"}])";
  static constexpr float kTypingStep = 0.08f;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> m_NextButton;
  engine::Handle<engine::anim::Animator> mTutorialAnimator;
  engine::Handle<engine::ui::Label> mTypingLabel;
  engine::Handle<QPDancingAvatar> mPlayerAvatarDisplay;

  int32_t mCurrScreenIndex = 1;

  void NextButtonOnTap();
  void StartAnswerTyping(int32_t start);
  void ShowDanceAnimation();
  // The dancer's record: kDanceAvatar as its configuration, its first object as the map.
  static ProfileInfo DanceProfile();
  // The typed text after `step` steps of the typing (0 to 18).
  static std::string TypedAt(int step);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine Typing();
  void ShowPage(const std::string& page);
  static void Log(const std::string& format, int32_t index = 0);
  static bool Funniest();
};

}  // namespace jollivo::cards
