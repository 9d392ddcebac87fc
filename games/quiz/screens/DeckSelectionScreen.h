#pragma once
// The screen of a friends game's deck round (room state 110): the room's admin picks the next
// round's deck in the embedded topic list under a countdown; everybody else sees the room's
// deck prompt naming the admin, the admin's card, the round line and the same countdown, and
// the deck's name once the admin has chosen. The admin's play writes the deck into the room,
// moves the room to the round's start and tells the game which deck was chosen.
//
// Guarantees:
// - The countdown runs only while the screen is shown in full: "mm:ss" of the time left, never
//   below "00:00"; the bar fills with the time spent and is full past the state's time or when
//   the room gave the state no time.
// - The admin's name is escaped before it goes into the prompt's markup.
// - After a reconnect the countdown resumes at the room's elapsed time.
//
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_DECK_SELECTION);  // shows it
// Main thread only.
#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/TopicSelectionParentScreen.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;

class DeckSelectionScreen : public TopicSelectionParentScreen {
 public:
  static constexpr const char* kAnimate = "Animate";
  static constexpr const char* kNoAdmin = "ADMIN";

  engine::Handle<engine::GameObject> _AdminSet, _NonAdminSet;
  engine::Handle<TopicSelectionScreen> _TopicSelection;
  // The choosing player's card.
  engine::Handle<Profile> _DeckSelector;
  engine::Handle<engine::ui::Label> _DeckPromptLabel, _HeaderLabel, _NonAdminRoundLabel;
  std::string _SelectingDeckText = "Choosing the next deck...";
  std::string _CurrentRoundText = "Round {NUM} of {NUM1}";
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::ui::Label> _TimerLabel;
  engine::Handle<engine::anim::Animator> SpotLightAnim;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<ProfileManager> _ProfileManager;

  float _ScreenStayTime = 0;
  float mStayedTime = 0;
  engine::Handle<DeckItem> mSelectedDeck;

  void ShowScreen() override;
  void HideScreen() override;
  void UpdateMMOScreen(const CreatedRoom& createdRoomInfo) override;
  void OnAnimationCompleted() override;
  void DeckOnTap(DeckItem& deck) override;

  // Minutes and seconds of what is left, each of at least two digits, never below zero.
  static std::string TimeLeftText(float left);
  // The part of the state's time spent: 1 once it is over or when the state has no time.
  static float SpentPart(float stayed, float total);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Populate();
  // The room's theme when it names one of the catalogue, else one drawn at random.
  void ApplyRoomTheme() const;
  void SetPrompt(const std::string& prompt);
  void DeckChanged(const DeckData& deck);
  std::string RoundLine() const;

  common::HubSubscription<SFSGameState> state_;
  common::HubSubscription<const DeckData&> deck_;
  common::HubSubscription<const std::string&> prompt_;
};

}  // namespace jollivo::bekora
