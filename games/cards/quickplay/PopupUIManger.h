#pragma once
// The quick-play popups, one per kind (any may be missing from the scene), and the book of
// those opened through the manager and not yet closed through it. Not ui/popups' PopupManager:
// this one serves the card game's quick-play screens alone.
//
// Guarantees:
// - ShowPopup plays the popup sound and sets the sound manager's PopUpEnabled whatever the
//   kind, even when there is no popup to show; then shows it and books it under its kind.
// - HidePopup(popup) of a popup the manager has not booked only clears PopUpEnabled.
// - Instance() is the one that registered when it woke, none once it is gone.
//
//   PopupUIManger::Instance()->ShowPopup(PopupUIManger::PopupType::LeaveGame, "", {}, "", "", ok, nullptr);
//
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"
#include "games/cards/quickplay/PopupUI.h"

namespace jollivo::cards {

class PopupUIManger : public engine::Behaviour, public vintor::SceneSingleton<PopupUIManger> {
 public:
  enum class PopupType : int32_t { None = 0, LeaveGame = 1, GameAbortMessage = 2, FullBCUnlock = 3 };

  engine::Handle<PopupUI> mLeaveGamePopup, mGameAbortedPopup, mFullBCUnlockPopup;
  std::map<PopupType, engine::Handle<PopupUI>> pActivePopups;

  void ShowPopup(PopupType type, const std::string& headerInfo, const std::vector<std::string>& bodyInfos,
                 const std::string& OkBtnText, const std::string& cancelBtnTxt, PopupUI::Callback OnOkBtnCallback,
                 PopupUI::Callback OnCancelBtnCallback);
  void HidePopup(PopupType type);
  void HidePopup(const PopupUI* popupUI);
  void HideAllPopups();

 protected:
  void Awake() override { RegisterInstance(); }

 private:
  engine::Handle<PopupUI> PopupOf(PopupType type) const;
};

}  // namespace jollivo::cards
