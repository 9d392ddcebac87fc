#pragma once
// The screens that close a match away from the network: after a match against the bot
// (`HC_BotGameOverScript`), after two players on one phone (`HC_GameOverScript`) and after a
// tutorial match (`HC_TutorialGameOverScript`). Each shows the arena played and the local
// player's avatar and name, counts the game, logs the round's end and the screen's opening,
// and leads back to the main menu; the bot and local screens show the result, the local one
// also replays, and the tutorial one fills its progress bar by half a bar a game. The match manager runs `ShowGameOverScreen` on itself.
//
// Guarantees: each shown screen counts the game and the result, and logs the round-end event
// (for the four round types only), once. Home loads the main menu (a name never entered does
// not send the player to the name screen: the profile is always set up), and moves the
// tutorial's step 6 to 7 (9 to 10) with one event. Main thread.
//
//   manager->startRoutine(screen->ShowGameOverScreen(isBlueLose, *manager->PlayerScript, isDraw));
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/WeakReceiver.h"
#include "games/lane/core/MatchResult.h"

namespace jollivo::lane {

class HC_UnlockCard;
class HC_RateUsScreen;

class HC_PlayerScript;

// What the four screens share.
namespace GameOver {
// The round-end event of the round type in the profile; none for another type.
void LogRoundEnded();
// The screen-open event: "scr_game_end_tie", "scr_game_end_defeat" or "scr_game_end_victory".
void LogScreenOpen(MatchOutcome outcome);
// The local player's rendered avatar, cropped, at `height`; no picture leaves it as it was.
void ShowLocalAvatar(const engine::Handle<engine::ui::TextureWidget>& picture,
                     const engine::Handle<engine::GameObject>& sprite, int height);
// The stored result and the tutorial's step, as Home and Replay leave them.
void KeepRoundAndStep();
// Home: the tap sound when tapped, time scale 1, the main menu.
void MainMenu(bool tapped);
}  // namespace GameOver

class HC_BotGameOverScript : public engine::Behaviour {
 public:
  static constexpr int kAvatarHeight = 140;
  engine::Handle<engine::ui::Label> lbl_ArenaIndex, lbl_ArenaName, lbl_BluePlayerStatus, lbl_BluePlayerName;
  engine::Handle<engine::ui::Button> m_MainMenuButton;
  engine::Handle<engine::ui::TextureWidget> texture_BluePlayeriCon;
  engine::Handle<engine::GameObject> m_BluePlayerIcon;

  engine::Routine ShowGameOverScreen(bool isBlueLose, engine::Handle<HC_PlayerScript> PlayerScript, bool isDraw);
  void MainMenuButtonOnTap(bool tapped);

 protected:
  void Start() override;

 private:
  vintor::WeakReceiver alive_;
};

// The scene parts of the two screens that show both players side by side, a band each.
struct TwoPanelScreenParts {
  engine::Handle<engine::GameObject> m_OverLayBg;
  engine::Handle<engine::ui::Label> lbl_ArenaIndex, lbl_ArenaName, lbl_BluePlayerStatus, lbl_RedPlayerStatus;
  engine::Handle<engine::ui::Widget> BgTopAnchor, BgBottomAnchor;
  engine::Handle<engine::ui::Sprite> BgTop, BgBottom;
  engine::Handle<engine::GameObject> m_RedPlayerBase, m_BluePlayerBase;
  engine::Handle<engine::ui::Button> m_MainMenuButton;
  engine::Handle<engine::ui::TextureWidget> texture_BluePlayeriCon;
  engine::Handle<engine::GameObject> m_BluePlayerIcon;
  engine::Handle<engine::ui::Sprite> m_RedPlayerIcon;
  engine::Handle<engine::ui::Label> lbl_BluePlayerName, lbl_RedPlayerName;
};

class HC_GameOverScript : public engine::Behaviour, public TwoPanelScreenParts {
 public:
  static constexpr int kAvatarHeight = 140;
  engine::Handle<engine::ui::Button> m_ContinueButton;

  engine::Routine ShowGameOverScreen(bool isBlueLose, engine::Handle<HC_PlayerScript> PlayerScript,
                                     engine::Handle<HC_PlayerScript> OpponentScript, bool isDraw);
  void ReplayButtonOnTap();
  void MainMenuButtonOnTap(bool tapped);

 protected:
  void Start() override;
  void Update() override;

 private:
  vintor::WeakReceiver alive_;
};

// After an online match: the local screen's slide-in with both players' trophy counts, the
// arena's trophies moved by the result (capped at the pool, never below 0), and the change
// flying into each count. The loss side shows the arena's full TrophyLose whatever was left.
class HC_PvP_GameOverScript : public engine::Behaviour, public TwoPanelScreenParts {
 public:
  static constexpr int kAvatarHeight = 100;
  engine::Handle<engine::ui::Label> lbl_Blue_TrophyCount, lbl_Red_TrophyCount;
  engine::Handle<engine::ui::Label> lbl_Blue_TrophyRewardCount, lbl_Red_TrophyRewardCount;
  // The match's rate-us screen, which this screen does not show.
  engine::Handle<HC_RateUsScreen> m_RateUsScreen;
  int iDiff_p = 0;

  engine::Routine ShowGameOverScreen(bool isBlueLose, engine::Handle<HC_PlayerScript> PlayerScript,
                                     engine::Handle<HC_PlayerScript> OpponentScript, bool isDraw);
  void MainMenuButtonOnTap(bool tapped);
  // Kept as designed: every read of the arena's trophies asks the server's record anew.
  void CalculatingPoints(bool isBlueLose, bool isDraw);
  engine::Routine TrophyAnimation(bool isDraw, bool isBlueLose, engine::Handle<HC_PlayerScript> PlayerScript,
                                  engine::Handle<HC_PlayerScript> OpponentScript);

 protected:
  void Start() override;
  void Update() override;

 private:
  vintor::WeakReceiver alive_;
};

class HC_TutorialGameOverScript : public engine::Behaviour {
 public:
  static constexpr int kAvatarHeight = 140;
  static constexpr float kFillStep = 0.02f;
  engine::Handle<engine::GameObject> m_TutorialProgressionContainer, m_TutorialCompleted;
  engine::Handle<engine::ui::Sprite> spr_ProgressBarFiller;
  engine::Handle<engine::ui::Label> lbl_ButtonText, lbl_ArenaIndex, lbl_ArenaName, lbl_BluePlayerName;
  engine::Handle<engine::ui::Button> m_VsBotButton;
  // The new-card popup, shown for the tutorial just played (`iPlayedTutorial`, set by the match).
  engine::Handle<HC_UnlockCard> unlockCard;
  int iPlayedTutorial = -1;
  engine::Handle<engine::ui::TextureWidget> texture_BluePlayeriCon;
  engine::Handle<engine::GameObject> m_BluePlayerIcon;

  engine::Routine ShowGameOverScreen(engine::Handle<HC_PlayerScript> PlayerScript);
  void MainMenuButtonOnTap(bool tapped);
  // Against the bot at once: what the design offers, though nothing binds it.
  void VsBotButtonOnTap();
  void UpdateTutorialProg();
  engine::Routine UpdateFillerBar(float fDelay, float fMaxFill);

 private:
  vintor::WeakReceiver alive_;
  bool wired_ = false;
};

}  // namespace jollivo::lane
