/*
 * Opens an online match from the choices the menus left in the static profile, and does nothing
 * for an offline one. Start builds the pre-match screen with its alert and store, then gives it
 * the room manager, the request made by RequestFromProfile, and two callbacks. One callback
 * restarts the flow from an invite's room name, the other passes the agreed start second and the
 * player table on to the running match.
 */
#include "games/board/online/OnlineMatchStart.h"

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "framework/QBDebug.h"
#include "platform/facade/QBSDKManager.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/CoinStoreWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

// The alert lies above the store, since the store is built with a link to that alert.
constexpr int kStoreDepth = 540, kAlertDepth = 560;

}  // namespace

OnlineRequest OnlineMatchStart::RequestFromProfile() {
  OnlineRequest request{.friends = PlayerProfile::IsFriendMode,
                        .createRoom = PlayerProfile::IsCreateRoom,
                        .roomCode = PlayerProfile::RoomCode,
                        .seats = PlayerProfile::iPlayerNeedToJoinOnline,
                        .gameMode = PlayerProfile::iGameMode,
                        .bet = PlayerProfile::iBetAmaount};
  // Only a friends match follows the invite; with the friend flag off, this branch is skipped even
  // in a run that came from one.
  if (auto host = DQ_GameManager::Instance(); host && request.friends && host->IsLoadedFromGameInvite()) {
    // The invite decides: its creator makes the room, everyone else joins the one it names.
    request.invite = true;
    request.createRoom = quenbrook::core::QBSDKManager::Instance().DidCreateInvite();
    // The creator has no room to name yet, so the code is cleared; a joiner takes the name the
    // host received.
    request.roomCode = request.createRoom ? "" : host->QBInviteRoomName;
  } else if (host && request.roomCode.empty()) {
    // A code already in the profile wins, and the host's room name only fills an empty one.
    request.roomCode = host->QBInviteRoomName;
  }
  request.player = {.name = quenbrook::PlayerProfile::PlayerName().value_or("Player"),
                    .avatar = PlayerProfile::AvatarName(),
                    .packId = PlayerProfile::CurrentPackId().value_or(PackItem::kDefaultPackId),
                    .playerId = quenbrook::PlayerProfile::Id().value_or(""),
                    .level = DQ_LevelManager::DisplayLevel().level,
                    .skinId = PlayerProfile::CurrentSkinId(),
                    .coins = PlayerProfile::Coins(),
                    .gems = PlayerProfile::Gems(),
                    .bet = PlayerProfile::iBetAmaount,
                    .winPrice = PlayerProfile::iWinPrice};
  return request;
}

void OnlineMatchStart::Start() {
  if (!PlayerProfile::isOnLineMode) return;
  PhotonGameManager* manager = PhotonGameManager::Instance();
  if (!manager) {
    vintor::QBDebug::LogWarning("Dicequest has no room manager: the online match cannot start");
    return;
  }
  manager->Rooms().SetAppId(quenbrook::QBConstants::Current().BOARD_REALTIME_APP_ID);
  screen = engine::GameObject::create("OnLineContainer", gameObject())->addComponent<OnLineContainerScript>();
  // Over the pre-match screen: the store its coin button and the alert's GET COINS open.
  screen->insufficientCoinGem = BuildInsufficientAlert(gameObject(), kAlertDepth);
  // The alert must exist first because the store takes it; the link back to the store follows once
  // both are built.
  screen->storeScreen = BuildStoreScreen(gameObject(), screen->insufficientCoinGem, kStoreDepth);
  screen->insufficientCoinGem->storeScreen = screen->storeScreen;
  screen->manager = manager;
  screen->request = RequestFromProfile();
  // The host is looked up when the callback runs, so none is held here and a missing one makes the
  // call do nothing.
  screen->_InviteRoomCallback = [](const std::string& room) {
    if (auto host = DQ_GameManager::Instance()) host->StartInvitedGame(room);
  };
  // Captures this component, which must therefore outlive the screen's use of the callback. The
  // player table is read when the start arrives, not now.
  screen->_Callback = [this](int64_t second) {
    if (auto match = LudoInGameScript::Instance()) match->ReadyForGame(second, screen->dicPhotonPlayers);
  };
}

}  // namespace jollivo::dicequest
