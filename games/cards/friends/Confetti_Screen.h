#pragma once
// The winner screen at the end of a friends-mode game: the present players with the highest
// score win (as dancing avatars when every winner has an avatar configuration, else as player
// widgets), named in a line ending " won! Congratulations!"; after 6 s or a tap it slides on
// to the state's _HighlightsUiGO, or only hides when a new game is already starting. It plays
// the winner sound as it names the winners; hiding it fades the effects out over 0.5 s.
//
// Guarantees:
// - The best score starts at 0: players on 0 tie as winners while nobody scored more, a
//   negative score never wins, and with no present player the line is the ending alone.
// - The winners become the round stats' winners; the local player among them makes the
//   round's analytics result "won" (otherwise it is left).
// - With more than two full characters every winner after the first is drawn on player2.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/cards/shell/GameRecords.h"
#include "social/AvatarDisplay.h"

namespace jollivo::cards {

class Confetti_Screen : public engine::Behaviour {
 public:
  static constexpr const char* kWon = " won! Congratulations!";
  static constexpr float kStaySeconds = 6;
  static constexpr float kSoundFadeSeconds = 0.5f;

  static inline engine::Handle<Confetti_Screen> Instance;

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> result_label;
  engine::Handle<engine::GameObject> filler_object, confetti_container, bordered_rectangle, background, result_panel,
      star, multiple_winners_container;
  engine::Handle<engine::ui::Table> filler_container, winner_grid;
  engine::Handle<quenbrook::AvatarDisplay> player1, player2;
  // Where each display's figure is drawn in the UI: its renders, a frame every kFrameSeconds.
  engine::Handle<engine::ui::TextureWidget> player1_picture, player2_picture;
  static constexpr float kFrameSeconds = 0.1f;
  static constexpr int kFigureSize = 260;  // a figure's cell, the row of them centred over the line

  void UpdateWinner();
  void populateWinners(const std::vector<ProfileInfo>& winners);
  void ShowFullCharacter(const ProfileInfo& profile);
  void ShowFullCharacter(const engine::Handle<quenbrook::AvatarDisplay>& playerAvatar, const ProfileInfo& profile);
  void HideFullCharacters();
  void ShowResultScreen();
  void MoveToResults();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine MoveToResultsWrapper();
  engine::Routine ShowFrames();

  bool leaving_ = false;
};

}  // namespace jollivo::cards
