#pragma once
// The challenged side of an async challenge: the game opened from a challenge link. The screen
// loads the challenge the link names, shows who challenged and the score to beat, and Accept
// starts a solo round of the challenge's deck with its questions.
//
// Guarantees:
// - Each show puts "--" in the deck and score labels, stops any room connection and loads the
//   challenge of the link's "game_deeplink" payload when its "InviteType" is "PBT_CHALLENGE".
//   A payload that is missing, not a dictionary or of another type leaves through Back one frame
//   after the show (the hub makes the screen visible only once the show has returned).
//   "CorrectAnswered" that is no whole number counts as 0.
// - Accept stays disabled until the challenge has loaded; a failed load raises the Error alert
//   and sets no challenge. A loaded challenge is Game.pCurrentChallenge, its "{player}" the
//   link's name or "Your Friend".
// - Leaving by any way but Accept clears the challenge; Accept keeps it for the round.
// - Each show spawns the player's runner afresh under the character parent, jogging; hiding
//   the screen puts it away.
// - The challenger's name from the service is escaped before it enters the label's markup and
//   shortened past kNameUnits characters to its first kShortUnits and "...".
// Main thread only.
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RoomDataManager;

// The name as a label shows a challenger: past `longest` characters its first `kept` and "...".
std::string ShortName(const std::string& name, size_t longest = 7, size_t kept = 5);

class AsyncChallengedScreen : public GenericScreen {
 public:
  static constexpr const char* kInviteType = "PBT_CHALLENGE";
  static constexpr const char* kYourFriend = "Your Friend";

  std::string _ChallengeText = "{player} has challenged you";
  static constexpr const char* kCharacterName = "LoadingCharacter";
  static constexpr float kCharacterScale = 30;
  engine::Handle<engine::ui::Label> _ChallengeLabel, _DeckNameLabel, _ScoreToBeatLabel;
  // Where the player's runner jogs while the screen shows, drawn at `CharacterDepth`.
  engine::Handle<engine::GameObject> _CharacterParent;
  int CharacterDepth = 4;
  engine::Handle<engine::GameObject> Character() const { return mCharacter; }
  ButtonScreenMap _AcceptKey, _BackKey;
  engine::Handle<RoomDataManager> _RoomManager;

  void ShowScreen() override;
  void HideScreen() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;

 private:
  void OnChallengeLoaded(bool success, std::optional<ChallengerInfo> challenger, std::optional<DeckData> deck,
                         QuestionListPtr questions);
  void Back();
  void Accept();
  engine::Routine LeaveNextFrame();
  void LoadCharacter();
  engine::Handle<engine::GameObject> mCharacter;

  std::string mChallengeCode;
  int mCorrectAnswered = 0;
  std::optional<DeckData> mChallengedDeck;
  QuestionListPtr mChallengedQuestions;
  vintor::JsonObjectPtr mGameDeeplink;
  bool mKeepChallenge = false;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
