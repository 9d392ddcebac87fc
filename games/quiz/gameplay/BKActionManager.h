#pragma once
// The quiz's own event hub: its parts (the round's state, the question sequence, the runners,
// the play field, the obstacles, the sounds, and the quiz's screens, room state and content
// service) talk through these events instead of holding each other. Separate from the app-wide
// buses.
//
// Guarantees (engine::Event's): handlers run in the order they were added, synchronously; a
// handler added twice runs twice; a raise with none does nothing. The hub lives as long as
// the application and is never reset: a component adds its handlers through a
// common::HubSubscription member, which removes what it added before adding again (so a
// component disabled and enabled holds its handlers once) and when it goes.
//
//   common::HubSubscription<int, bool, bool> questionOver;            // member
//   questionOver.Add(BKActionManager::Game::QuestionOver, [this](int n, bool over, bool won) { ... });
//   BKActionManager::Game::QuestionOver.raise(3, false, true);
// Main thread only.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "games/quiz/gameplay/GridCell.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class Character;
class GameCharacter;

enum class ReviveMethod : int { Gems = 0, Ad = 1 };

struct BKActionManager {
  struct Game {
    static inline engine::Event<bool> OnGameCreated;  // isSinglePlayer
    static inline engine::Event<const std::vector<UserDataPtr>&> OnMMOGameInitialized;
    static inline engine::Event<> OnGameStarted;
    static inline engine::Event<Character&> OnCharacterRemoved;
    static inline engine::Event<bool, int> OnRoundStarted;      // isSolo, roundNumber
    static inline engine::Event<int, bool, bool> QuestionOver;  // number (from 1), isOver (dead), didWin (survived)
    static inline engine::Event<bool> OnRoundEnd;               // didWin
    static inline engine::Event<bool> OnRoundScoreShown;
    static inline engine::Event<> OnRoundEndAnimation;
    static inline engine::Event<const std::string&> OnDeckSelected;  // the deck's name
    static inline engine::Event<bool> OnGameOver;                    // didWin
    static inline engine::Event<int, int> OnScoreUpdate;             // increment, score
    static inline engine::Event<const QuestionPtr&> OnQuestionLoaded;
    static inline engine::Event<MoveDirection> OnQuestionShown;  // the side of the correct answer
    static inline engine::Event<> OnKilledPlayers;
    static inline engine::Event<GameCharacter&> OnKilledCharacter;
    static inline engine::Event<> OnGoAnimationComplete;
    static inline engine::Event<> OnLoadingBarCompleted;
    static inline engine::Event<> OnShowScreenAnimationComplete;
  };
  struct CharacterActions {
    static inline engine::Event<bool> OnDealtDamage;  // the hit killed the runner
    static inline engine::Event<ReviveMethod, int> Revive;
    static inline engine::Event<float> DidDie;
    static inline engine::Event<Character&, MoveDirection, bool> SelectedOption;  // runner, dir, isCorrect
    static inline engine::Event<const GridCellPtr&> OnCharacterMovedFromCell;
    static inline engine::Event<const GridCellPtr&> OnCharacterMovedToCell;
    static inline engine::Event<> OnAllCharactersMoved;
  };
  struct Controls {
    static inline engine::Event<int, bool> OnButtonTap;  // button (0 yes, 1 no), isCorrect
    static inline engine::Event<bool> OnPause;
    static inline engine::Event<GenericScreen&> OnScreenChange;
    static inline engine::Event<AlertType, bool> OnGameAlert;  // alert, forceShow
    static inline engine::Event<> OnReplay;
    static inline engine::Event<> OnLeaderboardTap;
    static inline engine::Event<> OnLoadResultOverview;
    static inline engine::Event<> OnLeavingGame;
    static inline engine::Event<> OnHomeLoad;
  };
  struct PlayerDataEvents {
    static inline engine::Event<> DataOutOfSync;
    static inline engine::Event<int> OnScoreUpdate;
  };
  struct GameInit {
    static inline engine::Event<> OnManagersInitComplete;
  };
  struct Scene {
    static inline engine::Event<int> OnSceneLoaded;  // the scene's index
  };
  struct Audio {
    static inline engine::Event<bool> SFXSettingChange;
    static inline engine::Event<bool> MusicSettingChange;
    static inline engine::Event<const std::string&> SFXPlay;
    static inline engine::Event<const std::string&> LoopSFXPlay;
  };
  struct TimerActions {
    static inline engine::Event<> OnTimerDone;
    static inline engine::Event<> OnTimerStarted;
    static inline engine::Event<> OnTimerAlmostDone;
    static inline engine::Event<> OnMMOTimerStarted;
    static inline engine::Event<> OnMMOTimerDone;
  };
};

}  // namespace jollivo::bekora
