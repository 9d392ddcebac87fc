#pragma once
// The friends-mode main screen: each showing puts the player in the lobby, where the deck
// manager shows the decks held or asks for them, and hands the deck list the server sends
// while the player is in the lobby to the deck manager; a game the player created and hosts
// (701) slides the create-game screen in. Its callbacks are the connector's namespace "DECK".
//
// Guarantees:
// - A showing first shows the notice of a forced exit (the state's endedMsg, as plain text,
//   then cleared); without one, a stand-alone build that is not rejoining a game, with the join
//   screen hidden, opens the feedback popup at a games count above 4 that is a multiple of 5,
//   which counts one more.
// - In the bluff and funniest-answer variants the home button shows 0.5 s after a showing
//   while the screen is still the current one, and hides with the screen; the back arrow
//   hides. In the meme game the back arrow leads to the mode selection.
// - With a finished first-time experience, a showing opens the join screen for a game code the
//   state holds (from a launch link or an invite).
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

class MainScreen : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "DECK";
  static constexpr const char* mDeckPickInfo = "Pick a deck to begin";
  static constexpr float kHomeButtonDelay = 0.5f;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> create_game_panel, join_panel, feedback_panel, action_panel, m_BackButton,
      hamburger, full_screen_collider;
  engine::Handle<engine::ui::Label> action_lbl, mDecksInfoLabel, lbl_title_1, lbl_title_2;
  std::string mFunniestInfo, mBluffText;

  // The scene's start (the scene controller's): the hint under the decks and, in the bluff and
  // funniest-answer games, the home button shown and bound, the back arrow hidden.
  void SetUp();
  void InitConnection();
  void EnableHomeButton();
  void HomeButtonOnTap();
  void OnBackButtonTapped();
  void EnableCollider();
  void DisableCollider();
  // Outside the funniest-answer game: "TULLIMO" and the title's second word in capitals with
  // "!", both white at kTitleSize. The funniest-answer game keeps the scene's titles.
  void SplitUI();
  static constexpr int kTitleSize = 45;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void onRoomExtensionResponse(const Connector::Event& evt);
  // The notice, or else perhaps the feedback popup, of this showing.
  void ShowNoticeOrFeedback(int32_t gamesPlayed);
  static bool FriendsVariant();
};

}  // namespace jollivo::cards
