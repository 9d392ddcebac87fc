#pragma once
// The card game's state holder: the friends-mode game the player is in, the last round's
// results, the current deck, the screen shown and the one before it, the kind of game played
// and the flags by which the screens coordinate. It turns round results into that state, works
// out the local player's score and position at match end and counts quick-play games.
//
// Guarantees:
// - Instance() is the loaded card-game scene's, none while none is up.
// - Starting with its scene it switches multi-touch off and makes sure the player's record
//   for the card game exists (MatchEndAPIHelper); going with it, the helper goes too.
// - A results text that is not a JSON object is logged and read as an empty object; the
//   reply's other values still apply.
//
//   Tullimo::GameManager::Instance()->SetCurrentScreen(Tullimo::Screen::MainScreen);
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Job.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/WeakReceiver.h"
#include "framework/SceneSingleton.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards::Tullimo {

enum class Screen : int32_t {
  None = 0,
  Splash = 1,
  MainScreen = 2,
  CreateGame = 3,
  JoinGame = 4,
  QuestionScreen = 5,
  QuestionReview = 6,
  Highlights = 7,
  Confetti = 8,
  OnBoarding = 9,
  Filler = 10,
  EditProfile = 11,
  ModeSelection = 12,
};

enum class GameType : int32_t { None = 0, Normal = 1, QuickPlay = 2 };

// Told once a picture asked for is there (the texture and the URL as asked), or with none when
// its download failed.
using TextureDone = vintor::OnceCallback<void(const std::shared_ptr<engine::Texture>&, const std::string&)>;

// One widget waiting for one picture. The completion is shared as the scene's components are
// copyable: a copy of the list tells each waiter once, whichever copy serves it first.
struct TextureCacheRequest {
  std::string pUrl;  // as the caller gave it, before any host rewrite
  engine::Handle<engine::ui::TextureWidget> pPicture;
  bool pIsFixedAspect = false;
  std::shared_ptr<TextureDone> pCallback;
};

class GameManager : public engine::Behaviour, public vintor::SceneSingleton<GameManager> {
 public:
  static constexpr const char* kQuickPlayGamesKey = "QP_GamesPlayed";

  Game_Base current_game;
  RunningGame running_game;
  GameStats game_stats;
  std::optional<DeckInfo> pCurrentDeck;
  std::vector<HighlightsInfo> highlightsInfos;
  // The end-of-game screen the winner screen moves on to, set by the scene.
  engine::Handle<engine::GameObject> _HighlightsUiGO;
  Screen pCurrentScreen = Screen::None;
  Screen pPrevScreen = Screen::None;
  GameType pCurrGameType = GameType::Normal;
  int32_t pScore = 0;
  int32_t pPosition = 0;
  std::string game_code;
  std::string endedMsg;
  bool inLobby = false;
  bool isReconnecting = false;
  bool isReconnect = false;
  bool hasJoinedUsingLink = false;
  bool isFetchDeckReqSended = false;
  bool isGameStarting = false;
  bool isResultScreen = false;
  bool isReviewScreen = false;
  bool wrong_mode = false;
  bool isFirstTime = false;

  // The pictures waiting, in the order asked; the picture hosts, set with the scene (either
  // empty: no URL is rewritten); whether the game server is the release one, asked of the
  // scene's connector at the first fetch (unset, with no connector: it counts as release).
  std::vector<TextureCacheRequest> mTextureRequests;
  std::string ReleaseLink, StagingLink;
  std::optional<bool> mIsReleaseBuild;

  // A picture by URL into the widget, through the device's picture cache: the widget is
  // cleared at once; while one download of a URL is pending, more requests only wait for it,
  // and all get its texture, newest first. A release build fetches a staging URL from the
  // release host, the request keeping the URL as given. An empty URL does nothing at all; a
  // failed download is logged and its requests are told with none; so is an address that is
  // not https (IsPictureAddress), which leaves the widget's picture and fetches nothing. The
  // download takes 8 MiB at most and only bytes that decode as PNG or JPEG. The engine's textures have
  // no mip chain or pixel-copy switch, and its texture widget no fixed-aspect one: those
  // options are taken and not applied.
  void FetchImage(const std::string& imgurl, engine::Handle<engine::ui::TextureWidget> old_texture, bool isFixedAspect,
                  bool mipmapEnabled, bool readable, TextureDone callback);
  void FetchImage(const std::string& imgurl, engine::Handle<engine::ui::TextureWidget> old_texture, bool isFixedAspect,
                  TextureDone callback = {}) {
    FetchImage(imgurl, std::move(old_texture), isFixedAspect, false, false, std::move(callback));
  }
  // An https address with a host: the only kind of picture address fetched.
  static bool IsPictureAddress(std::string_view url);
  // Every request of the URL shown the texture and told, newest first, then dropped.
  void UpdateRequests(const std::shared_ptr<engine::Texture>& texture, const std::string& url);
  // Every request of the URL told with none and dropped.
  void RemoveRequests(const std::string& url);

  // Deck titles without their size markers: every "*2;", then "*2", "*1;" and "*1" becomes one
  // space; nothing is trimmed.
  static std::string CleanTitle(std::string title);
  // The "game" object of a 701 or 702 into current_game (missing ints 0, missing texts empty).
  void UpdateGame(const vintor::JsonObject& game);
  // A game-start (702) or deck-changed (708) reply into running_game: a known "deckId" becomes
  // the current deck and gives the title, and keeps timeout and rounds; an empty title changes
  // nothing more.
  void UpdateRunningGame(const vintor::JsonObject& reply);
  // A player joining: added once, taken out of the dropped ones.
  void addPlayers(const vintor::JsonObject& profile);
  // A player dropping or leaving: moved to the dropped ones, kept there once.
  void removePlayer(const vintor::JsonObject& profile);
  // The title the answer review showed for this game, in running_game's store ("" at first,
  // the key then made).
  std::string oldTitle() const;
  void oldTitle(const std::string& title) const;
  static constexpr const char* OLD_TITLE = "OLD_TITLE";

  // From a round-results reply.
  void UpdateStats(const vintor::JsonObject& game_obj);
  // Empties the highlights; a reply's "highlights" text that is not empty becomes them, read
  // as an array of highlight records whose member names match without regard to case. A text
  // that is not a JSON array is logged and gives none; an element that is not an object is
  // skipped.
  void GetHighlights(const vintor::JsonObject& response);
  void UpdateQuestion(const std::string& question) { running_game.question = question; }
  void UpdateWinners(std::vector<ProfileInfo> winners) { game_stats.winners = std::move(winners); }

  // Keeps the screen before only when the screen changes.
  void SetCurrentScreen(Screen inScreen);
  void ResetGameCode() { game_code.clear(); }
  // The player has a card-game user name: present, not empty and not "undefined".
  static bool FTUEDone();

  // The local player's score and position over game_stats.scores, the listed players only.
  void UpdatePlayerScoreAndPosition();
  void ResetScoreAndPosition() {
    pScore = 0;
    pPosition = 1;
  }
  // For scene controls: the deck list changes the running game's deck (606), the click sounds,
  // the analytics level becomes the deck's title and "change_deck" is logged with the current
  // deck's id.
  void ChangeDeck(const DeckInfo& deck);
  // Reports the game's one round and its end, when a deck is held (the running game is the
  // scene's own, always there).
  static void CallMatchEnd(bool isQuit);

  // Through the scene's connector, which has signed in: the lobby's deck list asked for (604,
  // flagged as asked), and the current game ended for everyone in its room (608).
  void RequestsDecks();
  void endGame();

  // Quick-play games counted in the variant's store; a fresh store gets the key at 0.
  static int32_t GetQuickPlayGamesPlayed();
  static void IncrementQuickPlayGamesPlayed();

 protected:
  void Awake() override {
    RegisterInstance();
    running_game.APP_NAME = AnalyticsEvents::APP_NAME;
  }
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<TextureCacheRequest> TakeRequests(const std::string& url);

  vintor::WeakReceiver alive_;
  // The downloads its fetches started: stopped when the scene goes, as nobody waits for them.
  std::vector<std::weak_ptr<vintor::Job>> downloads_;
};

}  // namespace jollivo::cards::Tullimo
