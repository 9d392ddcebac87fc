#pragma once
// The round's loading screen: it names the deck (or shows the creating-game set while a room
// picks one), fills a loading bar and runs the player's avatar, which near the end flies onto
// the player's runner on the track. A full bar raises Game.OnLoadingBarCompleted, on which the
// hub shows the in-round screen. Solo the bar fills on ticks (0.02 every 0.07 s from 1 s after
// the show: the avatar leaves at the 43rd, the bar is full at the 51st, about 4.5 s); in a room
// it follows the state's stay time, fading the backdrop from 60 % and sending the avatar at
// 85 %, and the room's ROUND_START ends it. The avatar is the runner chosen on this device,
// dressed as the player and running; the backdrop, its cubes and the bar take the round mode's
// colours (quick play outside a challenge: the colour of the key that started it).
//
// Guarantees:
// - A solo round without a deck name cannot fill: the hub's Error alert is raised instead of a
//   bar that would never complete.
// - Room states count as written: MARK_ROUND_START brings the screen, ROUND_START ends it while
//   it is shown, any other hides it while shown (and always before a game exists).
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"

namespace quenbrook {
class AvatarDisplay;
}

namespace jollivo::bekora {

class LoadingScreen : public GenericScreen {
 public:
  static constexpr float kTickStep = 0.02f, kTickPeriod = 0.07f, kFirstTick = 1, kAvatarAt = 0.85f, kFadeAt = 0.6f;

  static constexpr float kAvatarScale = 30;
  static constexpr const char* kCharacterName = "LoadingCharacter";

  // The player's avatar, spawned at each show, and where it stands while the bar fills.
  engine::Handle<engine::GameObject> anim, CharacterParent;
  engine::Handle<quenbrook::AvatarDisplay> mCurrentAvatar;
  int CharacterDepth = 0;
  engine::Handle<engine::GameObject> BackGround, ForeGround, Header, _DeckNameSet, _RandomDeckSet, _Footer;
  engine::Handle<engine::ui::Sprite> _MainBg, _BGCubes, _LoadingBar;
  engine::Handle<engine::ui::Label> _FooterLabel, _RoundNumLabel, lbl_CategoryName;
  engine::Handle<engine::ui::Sprite> LoadingBarFiller;
  engine::Color defaultColor = engine::Color::white();  // the header's, as the screen started
  std::string _RoundScoreTxt = "{NUM}X";
  std::string _RoundNumTxt = "Round {NUM} of {NUM1}";
  float _TotalStayTime = 1.5f;
  float mStayTime = 0;
  bool bgFgAnimationStarted = false, charAnimationStarted = false;
  engine::Handle<RoomDataManager> _RoomManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void ShowScreen() override;
  void UpdateMMOScreen(const CreatedRoom& roomInfo) override;

  void LoadGameScreen();  // the solo tick
  void LoadCharacter();
  void SetColorThemePerMode();
  void onHideScreen();
  void OnGameStateChanged(SFSGameState newState);

 private:
  void ShowCreatingGame();
  void StartTicks();
  void SendAvatar(float duration);
  void Fade(float duration);
  engine::Routine HeaderAnimation();
  engine::Routine ScaleIn(engine::Handle<engine::GameObject> set);

  common::HubSubscription<> barCompleted_;
  common::HubSubscription<SFSGameState> gameState_;
  common::HubSubscription<const DeckData&> deckUpdated_;
  common::HubSubscription<const CreatedRoom&> gameStateUpdated_;
};

}  // namespace jollivo::bekora
