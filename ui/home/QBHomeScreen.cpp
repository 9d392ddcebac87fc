/*
 * Builds the home screen as one table of sections (game tiles, friends, suggestions, banners) and
 * routes taps on it. OnEnable connects the table's callbacks and then schedules a populate, which
 * places the tiles, counts the rows of each section and fills the table. The table then asks back
 * by section and row for templates and contents, so sections_, mGameTileDetails,
 * mRowsInEachSection and mSuggestedFriends have to agree with each other. Friend suggestions
 * arrive later and cause another populate. A tapped game opens either its list of sub-games or,
 * after the launch checks, the description popup.
 */
#include "ui/home/QBHomeScreen.h"

#include <algorithm>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "ui/calls/QBAudioSDKWrapper.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/notifications/InAppNotificationHandler.h"
#include "base/util/QBConstants.h"
#include "platform/chat/QBChatManager.h"
#include "engine/Log.h"
#include "framework/Etcetera.h"
#include "framework/Json.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/social/DeeplinkManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBReferralManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "platform/social/QBFriendManager.h"
#include "ui/home/GameLaunchChecks.h"
#include "ui/home/GameStandings.h"
#include "ui/home/ItemRow.h"
#include "ui/home/QBGameDescPopUp.h"
#include "ui/home/QBOnlineFriendGroup_Row.h"
#include "ui/home/SubGameScreen.h"
#include "ui/lists/QBTableCells.h"
#include "ui/popups/FeedbackManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"
#include "ui/screens/ScreenManager.h"
#include "shell/screens/TutorialService.h"

namespace quenbrook::home {
namespace {

using lists::QBTableCell;
using lists::QBTableCellType;

struct GameSectionHeader {
  const char* title;
  const char* description;
};

// Any category other than the two named ones takes the last pair of texts, so a category added
// later would show them too unless it gets a case.
GameSectionHeader HeaderOf(QBGameCategory category) {
  switch (category) {
    case QBGameCategory::ePartyGame: return {"Party Games", "Desi party games like you've never seen before"};
    case QBGameCategory::eCommonGame: return {"Games Games", "Games as you know them"};
    default: return {"2 Players, 1 Device", "Play against a friend on the same device"};
  }
}

// A missing tutorial service counts as not done, which holds back whatever waits for the tutorial.
bool TutorialDone() {
  engine::Handle<ui::TutorialService> tutorial = ui::TutorialService::Instance();
  return tutorial && tutorial->HasCompletedTutorial();
}

}  // namespace

void QBHomeScreen::Awake() {
  // All four offsets are zeroed before updateAnchorsInChildren runs below, so that the update
  // already works with the new values.
  if (engine::ui::Widget* bg = mBg.get())
    for (engine::ui::Anchor* anchor : {&bg->topAnchor, &bg->rightAnchor, &bg->leftAnchor, &bg->bottomAnchor})
      anchor->absolute = 0;
  RegisterInstance();
  engine::ui::Widget::updateAnchorsInChildren(gameObject());
  InAppNotificationHandler::Instance();
  ShowHUD();
}

void QBHomeScreen::Start() {
  QBFriendManager::Instance().Refresh(std::string(QBConstants::platformGameId), {}, false);
  InitChat();
  // Without a facade (outside the app) there is no game to leave and no token to send.
  if (!core::QBSDKManager::HasInstance()) return;
  if (core::QBSDKManager::Instance().HasRunningGame()) core::QBSDKManager::Instance().LeaveGame("");
  core::QBSDKManager::SendPushToken();
}

// Runs from Start as well as from every OnEnable, so what it calls must bear being repeated. Text
// chat needs the facade and a registered phone user; voice chat asks only for a registered
// profile.
void QBHomeScreen::InitChat() {
  if (core::QBSDKManager::HasInstance() && core::QBSDKManager::IsRegisteredPhoneUser())
    QBChatManager::Instance().SetUp();
  if (PlayerProfile::IsRegistered()) SetUpVoiceChat();
}

void QBHomeScreen::SetUpVoiceChat() {
  engine::Handle<QBAudioSDKWrapper> voice = QBAudioSDKWrapper::Instance();
  if (!voice) return;  // no voice engine in this run
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  // Without settings, audio chat is passed as not enabled.
  voice->CheckAndEnableAudioChat(settings && settings->EnableAudioChat());
}

void QBHomeScreen::OnEnable() {
  if (mTableView) mTableView->gameObject().transform().setLocalPosition({0, 0, 0});
  AddListeners();
  InitChat();
  PushnotificationManager::Instance().SendPushTags();
  AnalyticsParameterTracking::Instance().SetSessionSrc("");
  // Has to come before SetupScreen and the notification routine below: later on, it would stop the
  // populate they have just scheduled.
  stopAllRoutines();
  SetGameTileDimensions(QBGameCategory::ePartyGame);
  ShowHUD();
  SetupScreen();
  core::QBSDKManager::UpdateMyAvatar();
  ABTestManager::SetShowAudioOnStart(true);
  // Back from a game its popup started: that game's standings, as they stand now.
  GameStandings::ShowAfterReturn();
  // Until the tutorial is done, queued notifications wait in a routine and referral data is not
  // handled in this pass.
  if (!TutorialDone()) {
    startRoutine(CheckForPendingNotifications(), "CheckForPendingNotifications");
    return;
  }
  QBReferralManager::Instance().HandleReferralData();
  InAppNotificationHandler::Instance().CheckForQuequedNotification();
}

// Looks once per frame and ends in one of two ways: the tutorial is done and the queue is checked,
// or the service goes away and nothing is shown.
engine::Routine QBHomeScreen::CheckForPendingNotifications() {
  // Without a tutorial there is nothing to wait for, and nothing is shown.
  while (ui::TutorialService::Instance()) {
    if (TutorialDone()) {
      InAppNotificationHandler::Instance().CheckForQuequedNotification();
      co_return;
    }
    co_await engine::nextFrame();
  }
}

void QBHomeScreen::OnDisable() {
  mSuggestedFriends.reset();
  // A popup whose game is being started is left alone, as OnGameSceneLoaded closes or unlocks it.
  // The null source keeps a running download going.
  if (QBGameDescPopUp* popup = mGameDescPopUp.get(); popup && popup->mCanClosePopup) popup->ClosePopUp(nullptr);
  RemoveListeners();
  stopAllRoutines();
  cancelInvoke();
}

void QBHomeScreen::ShowHUD() {
  screens::HUDManager::ShowNavigationBar("", nullptr, nullptr, "", "", false, nullptr, true);
  screens::HUDManager::ShowTabBar(true);
}

// These callbacks capture this directly, not through a handle, so they must be gone before the
// screen is. OnDisable sees to that through RemoveListeners, and a listener added here needs its
// removal there.
void QBHomeScreen::AddListeners() {
  requestId_ = QBRequestManager::Instance().OnNewRequestReceived.add(
      [this](const QBRequestManager::RequestPtr& request) { OnNewFriendRequestRecieved(request); });
  lists::QBTableView* table = mTableView.get();
  if (!table) return;
  updateId_ = table->OnRowUpdate.add([this](int s, int r, QBTableCell& cell) { HandleTableRowUpdate(s, r, cell); });
  clickId_ = table->OnRowClicked.add([this](int s, int r, QBTableCell& cell) { HandleRowClickedEvent(s, r, cell); });
  removedId_ = table->OnRowRemoved.add([this](int s, int r) { HandleRowRemovedEvent(s, r); });
  addedId_ = table->OnRowAdded.add([this](int s, int r) { HandleRowAddedEvent(s, r); });
  table->GetTemplateForCell = [this](int s, int r) { return GetTemplateForCell(s, r); };
}

void QBHomeScreen::RemoveListeners() {
  QBRequestManager::Instance().OnNewRequestReceived.remove(requestId_);
  lists::QBTableView* table = mTableView.get();
  if (!table) return;
  table->OnRowUpdate.remove(updateId_);
  table->OnRowClicked.remove(clickId_);
  table->OnRowRemoved.remove(removedId_);
  table->OnRowAdded.remove(addedId_);
  // The table holds a single template callback, not a list of listeners, so it is cleared instead
  // of removed by id.
  table->GetTemplateForCell = nullptr;
}

// The games are scheduled at once, without waiting for the suggestions. Those are dropped first,
// so the first fill has none and the answer brings them in.
void QBHomeScreen::SetupScreen() {
  mSuggestedFriends.reset();
  GameAnalyticsEventTracker::Instance().LogUIOpen(QBConstants::PlatformAppName, GameAnalyticsEventTracker::screen,
                                                  "home", "");
  ShowGames();
  FecthSuggestedFriendsAndReload();
}

void QBHomeScreen::FecthSuggestedFriendsAndReload() {
  // Outside the app there is no backend to ask.
  if (!core::QBSDKManager::HasInstance()) return;
  // The answer may come after the screen is gone, hence the handle. A player without a profile
  // asks with an empty id.
  core::QBSDKManager::Instance().SuggestFriends(
      std::string(QBConstants::platformGameId), PlayerProfile::Id().value_or(""),
      [self = engine::handleOf(*this)](QBAPIResponse<QBSuggestionList> answer) {
        if (self) self->OnSuggestedFriendsReceived(answer.Response());
      });
}

// An empty answer is stored as null, just like a missing one, and then the table is not filled
// again.
void QBHomeScreen::OnSuggestedFriendsReceived(std::optional<std::vector<core::models::QBPlayerDescriptions>> suggestions) {
  mSuggestedFriends = suggestions && !suggestions->empty()
                          ? std::make_shared<std::vector<core::models::QBPlayerDescriptions>>(std::move(*suggestions))
                          : nullptr;
  if (!mSuggestedFriends) return;
  if (core::QBSDKManager::HasInstance()) {
    std::vector<std::string> ids;
    // Reads the ids from the stored list, because the vector in suggestions has been moved out of
    // by now.
    for (const core::models::QBPlayerDescriptions& suggestion : *mSuggestedFriends) ids.push_back(suggestion.Player.PlayerId);
    core::QBSDKManager::Instance().AcknowledgeSuggestionsRequest(std::string(QBConstants::platformGameId),
                                                                 PlayerProfile::Id().value_or(""), ids, nullptr);
  }
  CheckAndStartPopulatingScroll();
}

// A request may come from someone shown among the suggestions, which makes the row out of date;
// AsksForNewSuggestions decides whether to fetch again.
void QBHomeScreen::OnNewFriendRequestRecieved(const QBRequestManager::RequestPtr& request) {
  if (!request || !request->data) return;
  const core::models::QBPlayerReference sender = QBRequestManager::Instance().GetSenderDetailsFor(request->data->senderId());
  if (AsksForNewSuggestions(sender.PlayerId, PlayerProfile::Id().value_or(""), mSuggestedFriends))
    FecthSuggestedFriendsAndReload();
}

bool QBHomeScreen::AsksForNewSuggestions(const std::string& senderId, const std::string& localPlayerId,
                                         const Suggestions& held) {
  // With A and B held, a request from B asks for a new list and one from C does not. With nothing
  // held, any sender does, except the player or an empty id.
  if (senderId.empty() || senderId == localPlayerId) return false;
  return !held || std::any_of(held->begin(), held->end(), [&](const core::models::QBPlayerDescriptions& s) {
           return s.Player.PlayerId == senderId;
         });
}

void QBHomeScreen::ShowGames() {
  CheckAndStartPopulatingScroll();
  if (QBFriendManager::ShouldShowOnboardingFriendPopup.value_or(false)) EventParameterMapping::ViaScreen = launch::kHomeUi;
}

void QBHomeScreen::CheckAndStartPopulatingScroll() {
  // A populate still pending is replaced, so suggestions that arrive within its first delay lead
  // to one fill of the table and not two.
  if (populate_ != engine::RoutineHandle{}) stopRoutine(populate_);
  populate_ = startRoutine(LoadGamesIntoScrollView(), "populate");
}

// Works in two steps: the rows are made, then after a further delay put in place. The tutorial
// hears that the screen is ready only after both, and feedback is considered last.
engine::Routine QBHomeScreen::LoadGamesIntoScrollView() {
  co_await engine::waitSeconds(kPopulateDelay);
  PopulateHomeScreenWithGameTile();
  co_await engine::waitSeconds(kRepositionDelay);
  if (mTableView) mTableView->RepositionChildren();
  TriggerHomeLoadedForTutorial();
  if (TutorialDone()) ui::FeedbackManager::CheckToShowFeedback();
}

void QBHomeScreen::TriggerHomeLoadedForTutorial() {
  ScreenLoaded();
  OnScreenReady();
}

void QBHomeScreen::AllowDebugConsole() {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->EnableTouch(false);
}

// The order matters: the row counts are worked out from the tile placement, and the table is
// filled from those counts.
void QBHomeScreen::PopulateHomeScreenWithGameTile() {
  SetUpIndexingForGameTiles();
  FillNumberOfRowsInEachSection();
  if (mTableView) mTableView->Populate(mRowsInEachSection, 0, 0, true, -1, engine::ui::Pivot::Top);
}

void QBHomeScreen::SetUpIndexingForGameTiles() {
  mGameTileDetails = PlaceGameTiles(HomeTileManager::GetAllGamesShowInHomeScreen());
}

void QBHomeScreen::FillNumberOfRowsInEachSection() {
  // Sections and counts are refreshed together, because both are looked up by the table's section
  // number. The last argument is -1 when no suggestions are held, which keeps that case apart from
  // a count of 0.
  sections_ = HomeTileManager::HomeScreenSectionList();
  // The table holds this very list: refill it in place.
  *mRowsInEachSection = home::RowsInEachSection(sections_, mGameTileDetails, CanShowOnlineFriendsRow(),
                                                mSuggestedFriends ? int(mSuggestedFriends->size()) : -1);
}

// One of three reasons is enough: a visible conversation, at least one friend, or the chat manager
// allowing an invitation. A friend list that is not there counts as no friends.
bool QBHomeScreen::CanShowOnlineFriendsRow() const {
  if (!QBChatManager::Instance().VisibleConversations().empty()) return true;
  if (core::QBFriendList friends = QBFriendManager::Instance().JollivoFriends(); friends && !friends->empty())
    return true;
  return QBChatManager::Instance().CanShowInviteFriend();
}

HomeScreenUISection QBHomeScreen::GetUISectionFor(int tableSection) const {
  return UISectionFor(sections_, tableSection, mSuggestedFriends && mSuggestedFriends->empty());
}

// Row 0 is the header and the section's own rows start at 1, so a section of 5 rows has its footer
// at 6. A section outside the list is treated as having no rows, with the footer at 1.
int QBHomeScreen::GetFooterIndexFor(int tableSection) const {
  const std::vector<int>& rows = *mRowsInEachSection;
  if (tableSection < 0 || tableSection >= int(rows.size())) return 1;
  return rows[size_t(tableSection)] + 1;
}

// Game categories and held suggestions get a header with a title; other sections still need a row
// 0, so they get the dummy one.
QBHomeScreen::Template QBHomeScreen::GetRequiredHeader(int tableSection) const {
  const HomeScreenUISection shown = GetUISectionFor(tableSection);
  const bool suggestions = shown == HomeScreenUISection::eSuggestedFriends && mSuggestedFriends && !mSuggestedFriends->empty();
  return CategoryOf(shown) || suggestions ? mGameTypeHdr : mDummyHeader;
}

// For a section of 3 rows, row 0 gives the header, rows 1 to 3 the section's own template and row
// 4 the footer. Negative numbers and sections without a template give an empty one.
QBHomeScreen::Template QBHomeScreen::GetTemplateForCell(int section, int row) const {
  if (section < 0 || row < 0) return {};
  if (row == 0) return GetRequiredHeader(section);
  if (row == GetFooterIndexFor(section)) return mDummyFooter;
  const HomeScreenUISection shown = GetUISectionFor(section);
  // Game sections share one row template and are settled here, so the switch below deals only with
  // the others.
  if (CategoryOf(shown)) return mTwoGameTileRow;
  switch (shown) {
    case HomeScreenUISection::eOnlineFriend: return mOnlineFriendRow;
    case HomeScreenUISection::eAppFeedBack: return mAppFeedBackRow;
    case HomeScreenUISection::eSuggestedFriends:
      return mSuggestedFriends && !mSuggestedFriends->empty() ? mSuggestedFriendRow : mDummyRow;
    case HomeScreenUISection::eWhatsAppInvite: return mWhatsappInviteRow;
    default: return {};
  }
}

// The table calls this to fill a cell. The template chosen in GetTemplateForCell decides what type
// the cell has, so each cast here must match the one picked there; on a mismatch the cell is left
// as it is.
void QBHomeScreen::HandleTableRowUpdate(int section, int row, QBTableCell& cell) {
  const HomeScreenUISection shown = GetUISectionFor(section);
  const std::optional<QBGameCategory> category = CategoryOf(shown);
  switch (cell.cellType) {
    case QBTableCellType::Header:
      if (auto* header = dynamic_cast<lists::QBTableHeader*>(&cell)) {
        if (category) {
          const GameSectionHeader text = HeaderOf(*category);
          header->PopulateWithDesc(text.title, text.description, nullptr);
        } else if (shown == HomeScreenUISection::eSuggestedFriends) {
          header->PopulateWithDesc(kSuggestedFriendsTitle, "", nullptr);
        }
      }
      break;
    case QBTableCellType::Footer: cell.SetHeight(FooterHeightFor(shown)); break;
    case QBTableCellType::Row:
      if (category) {
        GetHomeTileDetailsFor(*category, row, cell);
      } else if (shown == HomeScreenUISection::eOnlineFriend) {
        if (auto* online = dynamic_cast<QBOnlineFriendGroup_Row*>(&cell))
          online->InitializeOnlineFriendGroups(kMaxOnlineGroupFriendCountDisplayed);
      } else if (shown == HomeScreenUISection::eSuggestedFriends && mSuggestedFriends && !mSuggestedFriends->empty()) {
        if (auto* suggested = dynamic_cast<QBSuggestedFriendsRow*>(&cell)) {
          // The list goes in before FillScrollElements, which builds the row's elements.
          suggested->SetSuggestions(mSuggestedFriends);
          suggested->FillScrollElements();
        }
      }
      break;
  }
}

// Table rows count from 1 because row 0 is the header, while placed tiles count from 0: table row
// 3 looks for RowIndex 2. A category that is not placed, an empty position or one without a game
// id gives null.
std::shared_ptr<HomeTileDetails> QBHomeScreen::GetHomeTileDetailsFor(QBGameCategory category, int tableRow,
                                                                     int column) const {
  const auto placed = mGameTileDetails.find(category);
  if (placed == mGameTileDetails.end()) return nullptr;
  for (const QBGameTileDetail& detail : placed->second)
    if (detail.RowIndex == tableRow - 1 && detail.ColumnIndex == column)
      return detail.GameId.empty() ? nullptr : HomeTileManager::GetHomeTileDetails(detail.GameId);
  return nullptr;
}

void QBHomeScreen::GetHomeTileDetailsFor(QBGameCategory category, int tableRow, QBTableCell& cell) {
  std::shared_ptr<HomeTileDetails> tiles[3];
  // Each index is the tile's position in the whole home tile list, not in its section, because
  // OnGameClicked looks the tile up there. A column without a tile, or with one not in that list,
  // keeps -1.
  int indices[3] = {-1, -1, -1};
  const HomeTileManager::Tiles all = HomeTileManager::HomeTiles();
  for (int column = 0; column < 3; ++column) {
    tiles[column] = GetHomeTileDetailsFor(category, tableRow, column);
    if (!tiles[column]) continue;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->GetTileId() == tiles[column]->GetTileId()) {
        indices[column] = int(i);
        break;
      }
  }
  // Must run before the row is filled, since minWidth depends on the category and is passed along
  // below.
  SetGameTileDimensions(category);
  auto* row = dynamic_cast<GameItemRow*>(&cell);
  // Columns fill from the left, so a row without its first tile is not filled.
  if (!row || !tiles[0]) return;
  row->SetGameTilesInGrid(tiles[0], tiles[1], tiles[2], indices[0], indices[1], indices[2],
                          [this](int index) { OnGameClicked(index); }, minWidth, maxWidth, maxHeight,
                          [this](bool loaded) { OnGameLoaded(loaded); }, false);
}

void QBHomeScreen::SetGameTileDimensions(QBGameCategory category) {
  maxHeight = kMaxTileHeight;
  // Without a current screen manager the widths keep their earlier values. On a screen 1080 wide,
  // a factor of 0.5 would give a minWidth of 540 and a maxWidth of 1080.
  if (screens::ScreenManager* screens = screens::ScreenManager::Current()) {
    const float width = screens->ActualScreenSize().x;
    minWidth = TileWidthFactorFor(category) * width;
    maxWidth = width;
  }
}

// Only the two banner rows are handled here; game tiles report through the callback given to
// SetGameTilesInGrid.
void QBHomeScreen::HandleRowClickedEvent(int section, int, QBTableCell&) {
  switch (GetUISectionFor(section)) {
    case HomeScreenUISection::eAppFeedBack: FeedbackTileClicked(); break;
    case HomeScreenUISection::eWhatsAppInvite: OnWhatsAppBannerInviteBtnClicked(); break;
    default: break;
  }
}

void QBHomeScreen::HandleRowRemovedEvent(int section, int) {
  if (GetUISectionFor(section + 1) == HomeScreenUISection::eSuggestedFriends) mSuggestedFriends.reset();
}

// Gives a screen only if the index is valid, the tile is a game, that game is a package with at
// least one sub-game, and the sub-game screen can be found. In any other case the null sends the
// tap on to the ordinary launch checks.
SubGameScreen* QBHomeScreen::SubGamesOf(int index) const {
  const HomeTileManager::Tiles tiles = HomeTileManager::HomeTiles();
  if (index < 0 || index >= int(tiles.size()) || !tiles[size_t(index)] || !tiles[size_t(index)]->IsGame()) return nullptr;
  std::shared_ptr<GameItem> game = tiles[size_t(index)]->GameDetails();
  if (!game || !game->IsGamePackage()) return nullptr;
  const auto games = game->SubGames();
  if (!games || games->empty()) return nullptr;
  screens::ScreenManager* screens = screens::ScreenManager::Current();
  return screens ? dynamic_cast<SubGameScreen*>(screens->GetScreen(ScreenType::SubGame)) : nullptr;
}

void QBHomeScreen::OnGameClicked(int index) {
  // A package's tile lists its games, each of which then runs the launch checks of its own.
  if (SubGameScreen* subGames = SubGamesOf(index)) {
    // SubGamesOf has just tested the index, the package and its list, which is why none of them is
    // tested again.
    std::shared_ptr<GameItem> package = HomeTileManager::HomeTiles()[size_t(index)]->GameDetails();
    subGames->ShowSubGames(package->Title(), *package->SubGames(), this);
    return;
  }
  // Captures the popup's handle and not the screen, so a check that answers late opens the popup
  // only if it still exists.
  launch::CheckHomeTile(index, [popup = mGameDescPopUp](std::shared_ptr<GameItem> game) {
    if (QBGameDescPopUp* open = popup.get()) open->InitializeGameDescPopUp(std::move(game));
  });
}

void QBHomeScreen::OnWhatsAppBannerInviteBtnClicked() {
  // Set before the invitation flow opens, so that events sent from there can already name the home
  // screen as the origin.
  EventParameterMapping::ViaScreen = launch::kHomeUi;
  vintor::JsonObjectPtr where = vintor::JsonObject::make();
  where->set("where", launch::kHomeUi);
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kGroupInviteTap, where);
  DeeplinkManager::Instance().GoToGroupInviteCreate();
}

// The tap is logged even when no survey opens. Missing settings give an empty address, and the web
// view opens only for one that launch::IsWebLink accepts.
void QBHomeScreen::FeedbackTileClicked() {
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kFeedbackTileTap, {});
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  const std::string url = settings ? settings->SurveyUrl() : "";
  if (launch::IsWebLink(url)) vintor::Etcetera::ShowWebView(url);
}

}  // namespace quenbrook::home
