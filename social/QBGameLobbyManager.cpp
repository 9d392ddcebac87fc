#include "social/QBGameLobbyManager.h"

#include <utility>

#include "engine/Log.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

void QBGameLobbyManager::CheckIfPlayerCanPlay(PlayAnswer answer) {
  if (!answer) return;
  const std::shared_ptr<QBLobbyDetails> roster = CurrentLobbyRoster();
  if (!CurrentGameLobby() || !roster || !roster->IncludesMeInLobby || roster->HasLobbyRoomExpired) {
    answer(true, false);
    return;
  }
  ui::PopupLayer* popups = ui::PopupLayer::Instance();
  if (!popups) {
    engine::logWarning("lobby check: no popup layer to ask on");
    answer(false, false);
    return;
  }
  popups->ShowCustomPopup(
      "", kLeaveGameTitle, kLeaveGameMessage, "", "Yes", "No",
      [this, answer = std::move(answer)](bool yes) {
        if (!yes) {
          answer(false, true);
          return;
        }
        LeaveLobby([answer](bool) { answer(true, true); });
      },
      true, false, nullptr, false);
}

}  // namespace quenbrook
