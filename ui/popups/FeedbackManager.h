#pragma once
// The feedback prompt: an alert whose one button opens the feedback chat link. The HUD's
// button shows it on demand; the home screen asks CheckToShowFeedback once the tutorial is
// done, and it shows by itself once enough launches were counted ("ffreq", "fshow"). Closing
// it in any way marks it shown, so it never comes back by itself, unless "resetf" starts the
// count over for an automatic prompt.
//
// Guarantees:
// - While the popup manager shows another alert nothing shows and nothing is stored, so the
//   automatic prompt tries again at the next check.
// - Only a prompt the player opened logs the UI-open event; a tap on the button opens the
//   "wurl" link (the company link when absent) and logs "FeedBackTap".
// - The prompt belongs to the main scene's screens: when that scene goes (a game loads, by a
//   tile or a link), the alert goes with it unanswered. Nothing is stored, so an automatic
//   prompt is offered again on the next home screen.
//
//   FeedbackManager::IncrementFeedbackCounter();   // once per launch, by the splash
//   FeedbackManager::CheckToShowFeedback();        // on the home screen, after the tutorial
//
// Main thread only; a scene component and singleton.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {
class PopupScript;
}

namespace quenbrook::ui {

class FeedbackManager : public engine::Behaviour, public vintor::SceneSingleton<FeedbackManager> {
 public:
  static constexpr const char* auto_feedbk_chk_key = "auto_feedbk_chk";
  static constexpr const char* auto_feedbk_shwn_key = "auto_feedbk_shwn";

  // Instance(): the first manager that woke and is not destroyed, or none.

  engine::Handle<PopupScript> FeedbackAlert;
  std::int32_t feedbackFreq = 0;
  bool shouldReset = false;
  static inline bool shouldAutoShow = false;

  // Reads "ffreq", "resetf" and "fshow" while feedbackFreq is still 0.
  void SetFeedbackParameters();

  static void IncrementFeedbackCounter();
  static void CheckToShowFeedback();
  // isAuto: false for the HUD's button.
  static void ShowFeedback(bool isAuto);
  static void ShowFeedbackAlert(const std::string& title, const std::string& desc, const std::string& subdesc,
                                const std::string& btn, std::function<void(bool)> onButtonTap, bool isAuto,
                                std::function<void()> onDismiss);

  static std::int32_t AutoFeedbackCounter();
  static void SetAutoFeedbackCounter(std::int32_t value);
  static bool HasShownFeedback();
  static void SetHasShownFeedback(bool value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t sceneUnloadedId_ = 0;
};

}  // namespace quenbrook::ui
