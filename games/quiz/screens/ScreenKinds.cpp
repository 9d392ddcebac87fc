/*
 * Turns the kind named by a layout entry into a screen component on the given object, through a
 * chain of exact, case-sensitive comparisons that returns at the first match. The caller gets a
 * GenericScreen handle whatever class was added; the layout's wiring later casts that handle back
 * to the concrete class to fill its fields.
 */
#include "games/quiz/screens/ScreenKinds.h"

#include "framework/QBDebug.h"
#include "games/quiz/content/AsyncChallengedScreen.h"
#include "games/quiz/content/AsyncChallengerScreen.h"
#include "games/quiz/content/ChallengeEndScreen.h"
#include "games/quiz/content/QuestionCardScreen.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/HighlightsScreen.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/results/RoundScoreScreen.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/round/LoadingScreen.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/screens/EditProfileScreen.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/screens/HomeScreen.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PartyModeScreen.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"
#include "games/quiz/screens/PlayOnlineLobbyScreen.h"
#include "games/quiz/screens/QuickPlayScreen.h"
#include "games/quiz/screens/SettingsScreen.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/UiInvitePopUp.h"

namespace jollivo::bekora {

// A new kind needs a branch here and, if its screen has keys or labels to fill, a matching cast in
// Layout::Wire; without the second the component exists but its fields stay empty.
engine::Handle<GenericScreen> AddScreen(engine::GameObject& object, const std::string& kind) {
  // "retry" is as bare as "screen" here. Its name matters later, when Layout::Wire compares the
  // kind again and hands the screen to the room manager.
  if (kind == "screen" || kind == "retry") return object.addComponent<GenericScreen>();
  if (kind == "splash") {
    // The returned handle is the bare screen, so the helper can be reached only through the object
    // they share.
    object.addComponent<BKR_SplashScreen>();
    return object.addComponent<GenericScreen>();
  }
  if (kind == "onboarding") return object.addComponent<BKROnboardingScreen>();
  if (kind == "onboardingEnd") return object.addComponent<BKROnboardingEndScreen>();
  if (kind == "round") return object.addComponent<InGameScreen>();
  if (kind == "loading") return object.addComponent<LoadingScreen>();
  if (kind == "home") return object.addComponent<HomeScreen>();
  if (kind == "quickPlay") return object.addComponent<QuickPlayScreen>();
  if (kind == "partyMode") return object.addComponent<PartyModeScreen>();
  if (kind == "roundEnd") return object.addComponent<RoundEndScreen>();
  if (kind == "playByTopic") return object.addComponent<PlayByTopicScreen>();
  if (kind == "deckSelection") return object.addComponent<DeckSelectionScreen>();
  if (kind == "quit") return object.addComponent<PauseMenuScreen>();
  if (kind == "notification") return object.addComponent<NotificationManager>();
  if (kind == "onlineLobby") return object.addComponent<PlayOnlineLobbyScreen>();
  if (kind == "friendsLobby") return object.addComponent<PlayFriendsLobbyScreen>();
  if (kind == "roundScore") return object.addComponent<RoundScoreScreen>();
  if (kind == "gameEnd") return object.addComponent<GameEndScreen>();
  if (kind == "gameOver") return object.addComponent<GameOverScreen>();
  if (kind == "gameResult") return object.addComponent<GameResultScreen>();
  if (kind == "highlights") return object.addComponent<HighlightsScreen>();
  if (kind == "shop") return object.addComponent<ShopScreen>();
  if (kind == "leaderboard") return object.addComponent<LeaderboardScreen>();
  if (kind == "settings") return object.addComponent<SettingsScreenScript>();
  if (kind == "profile") return object.addComponent<UIEditProfile>();
  if (kind == "rateUs") return object.addComponent<RateUsPopUpScreen>();
  // Layout::Wire finds this helper with getComponent on the object, as a cast of the returned
  // handle would give just the bare screen.
  if (kind == "invitePopUp") {
    // The pop-up is no screen of its own: the hub shows it by activating its object.
    object.addComponent<UiInvitePopUp>();
    return object.addComponent<GenericScreen>();
  }
  if (kind == "challenger") return object.addComponent<AsyncChallengerScreen>();
  if (kind == "challenged") return object.addComponent<AsyncChallengedScreen>();
  if (kind == "challengeEnd") return object.addComponent<ChallengeEndScreen>();
  if (kind == "questionCard") return object.addComponent<QuestionCardScreen>();
  // The fallback still returns a real component, because BuildScreen writes to the returned screen
  // without testing it.
  vintor::QBDebug::LogError("the quiz's screens layout: screen kind \"" + kind + "\" is none: a bare screen stands for it");
  return object.addComponent<GenericScreen>();
}

}  // namespace jollivo::bekora
