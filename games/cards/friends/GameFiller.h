#pragma once
// The round splash between the phases of a friends-mode game. In start mode (the game
// starting) it shows the deck's start title and picture and counts down; the first question
// takes everyone to the question screen. In review mode (the results of a bluff round) it
// tells the player at once how the round went: found the real answer, or fooled by whom;
// 5 s later the answer review follows ("TCO" games go at once). While shown it collects the
// players who report ready, for the answer review. Its replies are the connector's namespace
// "Filler".
//
// Guarantees:
// - The countdown shows the start's whole seconds, one a tick: the first at showing, each
//   later one when the timer label's 1 s pulse ends; below 1 s nothing is counted.
// - The review moves on only while the state says a review is due, so a second move (the
//   5 s call after an immediate one) does nothing.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"
#include "games/cards/shell/GameRecords.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {

class GameFiller : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Filler";
  static constexpr float kReviewDelay = 5;
  static constexpr int64_t kFooledVibration = 1000;
  static constexpr const char* kFoundIt = "Drollix!\nYou got that Right";
  static inline engine::Handle<GameFiller> Instance;

  int32_t counter = 3;
  bool isReview = false;
  std::vector<ProfileInfo> pMarkedReadyProfiles;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> timer_lbl, title_lbl, subtitle_lbl, splash_lbl, tap_lbl, starting_lbl;
  engine::Handle<engine::ui::TextureWidget> picture;
  engine::Handle<Tullimo::Profile> picture_profile;
  engine::Handle<engine::GameObject> found_it, splash_container, question_panel, review_panel;

  // A title part's text and size: "Big*1" is "Big" at 80, "Small*2" "Small" at 60; no marker, none.
  struct Sized {
    std::string text;
    std::optional<int> size;
  };
  static Sized SizedPart(const std::string& part);

  void UpdateStatus();
  void ContinueGame();
  void ReduceCounter();
  void UpdateTitle();
  void UpdateImgWrapper();
  void onActionHandling(int32_t action, const vintor::JsonObject& response);

 protected:
  void Awake() override { Instance = engine::Handle<GameFiller>(this); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ContinueAfterSeconds();
};

}  // namespace jollivo::cards
