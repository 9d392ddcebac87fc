#include "games/lane/match/MatchStubs.h"

#include "engine/Time.h"
#include "games/lane/core/Cards.h"
#include "games/lane/match/HC_InGameManager.h"

namespace jollivo::lane {

void HC_SlotScript::SetSlot(std::shared_ptr<Card> next, bool isBlueTeam) {
  calls.push_back(std::string("SetSlot ") + (next ? next->CardId() : "none") + (isBlueTeam ? " blue" : " red"));
  card = std::move(next);
  fRequredMana = card ? float(card->Mana()) : 0;
  if (lbl_Mana) lbl_Mana->setText(card ? std::to_string(card->Mana()) : "");
  if (isPreview) {
    fNextCardsVisiableTime = kPreviewWait;
    sinceReady_ = 0;
  }
}

void HC_SlotScript::SetEmpty() {
  calls.push_back("SetEmpty");
  card.reset();
  fRequredMana = 0;
  if (lbl_Mana) lbl_Mana->setText("");
}

void HC_SlotScript::Update() {
  if (!isPreview || !card) return;
  if (fNextCardsVisiableTime > 0) {
    fNextCardsVisiableTime -= engine::Time::deltaTime();
    return;
  }
  sinceReady_ += engine::Time::deltaTime();
  if (sinceReady_ + 1e-4f >= kReadyRepeat) {
    sinceReady_ = 0;
    if (callback) callback(true);
  }
}

void HC_VersusScreen::Show() {
  calls.push_back("Show");
  if (auto manager = HC_InGameManager::Instance()) manager->ToStartGame();
}

void HC_WinLosePopup::SetPopup(bool isBlue, int code, int) {
  isBlueSide = isBlue;
  resultCode = code;
}

void HC_GameOverScreens::ShowGameOverScreen(const std::string& which, bool isBlueLose, bool isDraw) {
  calls.push_back(which + (isDraw ? " draw" : isBlueLose ? " blue lost" : " blue won"));
}

}  // namespace jollivo::lane
