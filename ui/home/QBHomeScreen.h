#pragma once
// The signed-in player's home: one pooled, sectioned table whose sections follow the home-tile
// layout (the online strip, the three game categories as grids of tiles, the feedback tile,
// the suggested friends and the group-invite banner). Each time it is shown it resets the
// table, logs the UI open and refills the table from a fresh tile grid; a tap on a tile runs
// the home launch checks, which end in the description popup, a web link or an alert.
//
// Guarantees:
// - Every cell fills from the kept state (the tile grid, the row counts, the suggestions), never by
//   recomputing it: the table is pooled and refills cells as it scrolls.
// - The row counts are the very list the table holds, so a section the table removes is gone
//   from it as well.
// - At most one populate routine runs; disabling the screen stops it, removes the listeners
//   and closes the description popup unless a game is starting from it.
// - The feedback tile opens the survey page only when it is http(s); else the refusal is logged.
// Main thread only.
//
//   auto home = object->addComponent<QBHomeScreen>();
//   home->mTableView = table; home->mTwoGameTileRow = rowTemplate; ...
//   screenManager->AddScreen(home);
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "framework/SceneSingleton.h"
#include "platform/social/QBRequestManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/QBSuggestedFriendsRow.h"
#include "ui/lists/QBTableView.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::home {

class QBGameDescPopUp;
class SubGameScreen;

class QBHomeScreen : public screens::AbstractGameScreen, public vintor::SceneSingleton<QBHomeScreen> {
 public:
  using Template = lists::QBTableView::Template;
  using Suggestions = QBSuggestedFriendsRow::Suggestions;
  static constexpr const char* kSuggestedFriendsTitle = "Suggested Friends";

  static constexpr int kMaxOnlineGroupFriendCountDisplayed = 15;
  static constexpr float kPopulateDelay = 0.01f, kRepositionDelay = 0.2f;
  static constexpr float kMaxTileHeight = 256;
  static constexpr const char* kFeedbackTileTap = "qb_feedback_tile_tap";
  static constexpr const char* kGroupInviteTap = "WA_Group_Invite_Tapped";

  // Instance(): the first screen that woke and is not destroyed, or none.

  engine::Handle<engine::ui::Widget> mBg;
  Template mGameTypeHdr, mDummyHeader, mOnlineFriendRow, mTwoGameTileRow, mAppFeedBackRow, mSuggestedFriendRow,
      mWhatsappInviteRow, mDummyRow, mDummyFooter;
  engine::Handle<lists::QBTableView> mTableView;
  engine::Handle<QBGameDescPopUp> mGameDescPopUp;

  float minWidth = 0, maxWidth = 0, maxHeight = 0;

  // --- the populate chain ---
  void ShowGames();
  void SetupScreen();
  void CheckAndStartPopulatingScroll();
  void PopulateHomeScreenWithGameTile();
  void SetUpIndexingForGameTiles();
  void FillNumberOfRowsInEachSection();

  // --- table callbacks ---
  Template GetTemplateForCell(int section, int row) const;
  void HandleTableRowUpdate(int section, int row, lists::QBTableCell& cell);
  void HandleRowClickedEvent(int section, int row, lists::QBTableCell& cell);
  void HandleRowRemovedEvent(int section, int row);
  void HandleRowAddedEvent(int /*section*/, int /*row*/) {}

  HomeScreenUISection GetUISectionFor(int tableSection) const;
  Template GetRequiredHeader(int tableSection) const;
  int GetFooterIndexFor(int tableSection) const;
  // The home tile placed at that content row (from 1) and column of the category, or none.
  std::shared_ptr<HomeTileDetails> GetHomeTileDetailsFor(QBGameCategory category, int tableRow, int column) const;
  void GetHomeTileDetailsFor(QBGameCategory category, int tableRow, lists::QBTableCell& cell);
  void SetGameTileDimensions(QBGameCategory category);
  bool CanShowOnlineFriendsRow() const;

  // --- suggested friends ---
  void FecthSuggestedFriendsAndReload();
  // The suggestion answer: kept when it holds any, then acknowledged and the table rebuilt.
  void OnSuggestedFriendsReceived(std::optional<std::vector<core::models::QBPlayerDescriptions>> suggestions);
  void OnNewFriendRequestRecieved(const QBRequestManager::RequestPtr& request);
  // Whether a friend request from that sender fetches the suggestions again: one from another
  // player while none are held, or from one of those held.
  static bool AsksForNewSuggestions(const std::string& senderId, const std::string& localPlayerId,
                                    const Suggestions& held);
  // The kept list (shared with the suggested-friends row), or none.
  const Suggestions& SuggestedFriends() const { return mSuggestedFriends; }

  // A package's tile opens the sub-game screen with its games; any other game runs the launch checks.
  void OnGameClicked(int index);
  void OnGameLoaded(bool) {}
  void FeedbackTileClicked();
  void OnWhatsAppBannerInviteBtnClicked();
  // Chat for a phone-registered player (set up once), voice by the settings for a registered one.
  void InitChat();
  void SetUpVoiceChat();

  void TriggerHomeLoadedForTutorial();
  void AllowDebugConsole();
  void ResetUI() { SetGameTileDimensions(QBGameCategory::ePartyGame); }

  const std::map<QBGameCategory, std::vector<QBGameTileDetail>>& GameTileDetails() const { return mGameTileDetails; }
  const lists::QBTableView::Sections& RowsInEachSection() const { return mRowsInEachSection; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadGamesIntoScrollView();
  // Shows the next queued in-app notification once the tutorial is done.
  engine::Routine CheckForPendingNotifications();
  void ShowHUD();
  // The sub-game screen when the tile at `index` is a package with games and the scene has one.
  SubGameScreen* SubGamesOf(int index) const;
  void AddListeners();
  void RemoveListeners();

  std::map<QBGameCategory, std::vector<QBGameTileDetail>> mGameTileDetails;
  lists::QBTableView::Sections mRowsInEachSection = std::make_shared<std::vector<int>>();
  std::vector<HomeScreenUISection> sections_;
  Suggestions mSuggestedFriends;
  engine::Event<QBRequestManager::RequestPtr>::Id requestId_ = 0;
  engine::RoutineHandle populate_;
  engine::Event<int, int, lists::QBTableCell&>::Id updateId_ = 0, clickId_ = 0;
  engine::Event<int, int>::Id removedId_ = 0, addedId_ = 0;

};

}  // namespace quenbrook::home
