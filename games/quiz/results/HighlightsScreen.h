#pragma once
// The carousel of a friends-room game's highlights: one card a highlight, in the server's
// order, with a dot each under them. It moves on by itself every _AutoScrollTime seconds while
// nobody touches it; a dot tap or a drag holds that off for two periods. The same screen
// offers the room's replay: any player may ask for one; the others get a pop-up for
// _ReplayPopupTime seconds to join it.
//
// Guarantees:
// - The replay offer follows the room's RLOBBY: none ("Replay"), open (true: the pop-up,
//   "Join Replay"), begun (false: closed, "A new Game has already started"), cancelled
//   (cleared after an offer: closed, the cancelled text, the button gone 3 s later).
// - The replay admin's name is cut to 6 letters and "..." when longer than 8 and escaped
//   before it goes into the texts; an admin whose profile is not cached is "someone".
// - While pShowTempHighlights is set (the console's "highlights"), the next showing shows the
//   layout's sample highlights with its sample players, and clears the flag.
// - Taps count only while the screen is fully shown; a replay tap offline raises the
//   Internet alert and leaves the button disabled.
//
//   BKActionManager::Controls::OnScreenChange.raise(*highlights);
// Main thread only.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/results/HighlightCard.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;

class HighlightsScreen : public GenericScreen {
 public:
  static constexpr float kImpulse = 0.4f, kTapSpring = 4, kDragSpring = 8, kSettledSpring = 10;
  static constexpr double kHoldDisabled = 0.1, kReplayGoneDelay = 3;
  static inline bool pShowTempHighlights = false;
  static constexpr const char* kShareChild = "ShareObj";
  static constexpr const char* kWhatsapp = "com.whatsapp";
  static constexpr int kShareFrames = 3;
  // The clock the pictures are named by; a test sets its own.
  static inline std::function<std::chrono::system_clock::time_point()> pClock = [] { return std::chrono::system_clock::now(); };

  // Layout settings.
  engine::Handle<engine::GameObject> _HighlightCardPanel;
  engine::Handle<engine::ui::Button> _WhatsappButton, _ShareButton, _DownloadButton;
  ButtonScreenMap _ReplayKey, _HomeKey;
  engine::Handle<HighlightCard> _HighlightCardTemplate;
  engine::Handle<NavigationDot> _NavigationDotTemplate;
  engine::Handle<engine::ui::ScrollView> _ScrollView;
  engine::Handle<engine::ui::Table> _HighlightTable, _NavigationDotTable;
  engine::Handle<engine::ui::CenterOnChild> _HighlightTableCenter;
  engine::Handle<RoomDataManager> _RoomManager;
  std::vector<HighlightCardMap> _HighlightCardMaps;
  std::vector<HighlightCardColor> _HighlightCardColors;
  float _AutoScrollTime = 3;
  engine::Handle<engine::ui::Label> _ReplayButtonLabel, _ReplayStatusLabel;
  std::string _ReplayStartingText = "{player} has started a replay";
  std::string _ReplayStartedText = "A new Game has already started";
  std::string _ReplayCancelledText = "{player} cancelled the replay";
  engine::Handle<engine::GameObject> _ReplayPopupObject;
  engine::Handle<Profile> _ReplayProfile;
  engine::Handle<engine::ui::Button> _ReplayYevoBtn, _ReplayQuibBtn;
  engine::Handle<engine::ui::Sprite> _ReplayTimerFill;
  float _ReplayPopupTime = 5;
  engine::Handle<engine::ui::Label> _ReplayPopUpLabel;
  std::string _ReplayPopupText = "{player} is starting another game. do you want to join?";
  // The layout's sample highlights and players (JSON lists, the highlights as GHIGHS names
  // their keys), shown in place of the room's while pShowTempHighlights is set.
  std::string highlightsJson, profileJson;

  // State.
  int mCurrentHighlightNum = 0;
  int mHighlightColorIdx = 0;
  float mElapsedTime = 0;
  float mReplayTimeElapsed = 0;
  std::vector<engine::Handle<NavigationDot>> _NavigationDots;
  std::vector<engine::Handle<HighlightCard>> _HighlightCards;
  std::vector<GameHighlight> _GameHighlights;
  engine::Handle<NavigationDot> mSelectedDot;
  bool mSetSpringStrength = false, mCameFromAutoScroll = false, mReplayInitialized = false;
  std::string mReplayAdmin;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;

  void SetupCards();
  void SpawnCard(const GameHighlight& highlight);
  void CheckForReplay();
  void OnRoomVariableUpdated(const std::vector<std::string>& names);
  void OnNavigationDotTap(NavigationDot& newDot);
  void DragStarted();
  void DragFinished();
  void CenterTheObject(engine::GameObject& card, bool forward);
  void OnTapped(engine::GameObject& button);
  void ReplayButtonTap();
  void OnReplay(bool success, const std::string& command, const CreatedRoom* roomInfo, const std::string& error);
  void OnRoomLeft(bool success);
  void HomeButtonTapped();
  void Download();
  void ShareOther();
  void WhatsappShare();
  // "Bekora_<the centred card's type>_<local time as yyyy-MM-dd-HH-mm-ss>.png".
  std::string ImageName() const;
  // The samples as read; an entry that does not read is left out.
  std::vector<GameHighlight> SampleHighlights() const;
  std::vector<UserProfileData> SampleProfiles() const;
  // A name of more than 8 letters cut to its first 6 and "...", escaped, for "{player}".
  static std::string ReplaceStringWithPlayer(std::string inString, const std::string& inName);

 private:
  void CloseReplayOffer();
  void SetReplayLabel(const char* text);
  void SetStatus(const std::string& text);
  engine::Routine TurnCentringOff();
  engine::Routine SpringLater(engine::Handle<engine::GameObject> card);
  engine::Routine HideReplayLater();
  engine::Routine HoldDisabled(engine::Handle<engine::ui::Button> button);
  engine::Routine Share(std::string package);
  void LogShareActionEvent(const std::string& channel) const;
  engine::Handle<HighlightCard> CentredCard() const;

  common::HubSubscription<const std::vector<std::string>&> roomVars_;
  quenbrook::home::OverlayTaps taps_;
  engine::Event<>::Id dragStarted_ = 0, dragFinished_ = 0;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
