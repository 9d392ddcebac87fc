/*
 * Maps each popup kind to its scene object, opens and closes it, and keeps the sound manager's
 * PopUpEnabled in step. That flag is one value shared by all kinds, not a count. A popup closed by
 * its own button stays booked in pActivePopups until one of the hide methods removes it.
 */
#include "games/cards/quickplay/PopupUIManger.h"

#include "games/cards/quickplay/QPSoundManager.h"

namespace jollivo::cards {

namespace {

void PopUpEnabled(bool enabled) {
  if (auto sounds = QPSoundManager::Instance()) sounds->PopUpEnabled = enabled;
}

}  // namespace

engine::Handle<PopupUI> PopupUIManger::PopupOf(PopupType type) const {
  switch (type) {
    case PopupType::LeaveGame: return mLeaveGamePopup;
    case PopupType::GameAbortMessage: return mGameAbortedPopup;
    case PopupType::FullBCUnlock: return mFullBCUnlockPopup;
    case PopupType::None: break;
  }
  return {};
}

void PopupUIManger::ShowPopup(PopupType type, const std::string& headerInfo, const std::vector<std::string>& bodyInfos,
                              const std::string& OkBtnText, const std::string& cancelBtnTxt,
                              PopupUI::Callback OnOkBtnCallback, PopupUI::Callback OnCancelBtnCallback) {
  engine::Handle<PopupUI> popup = PopupOf(type);
  if (auto sounds = QPSoundManager::Instance()) {
    sounds->PlayPopUpMenuSound();
    sounds->PopUpEnabled = true;
  }
  if (!popup) return;
  popup->Show(headerInfo, bodyInfos, OkBtnText, cancelBtnTxt, std::move(OnOkBtnCallback),
              std::move(OnCancelBtnCallback));
  // The book holds one entry per kind, so showing a kind again replaces its entry.
  pActivePopups[type] = popup;
}

// Works for a popup that was never booked too: it is hidden, the flag is cleared and the erase
// finds nothing.
void PopupUIManger::HidePopup(PopupType type) {
  engine::Handle<PopupUI> popup = PopupOf(type);
  if (!popup) return;
  popup->SetVisible(false);
  PopUpEnabled(false);
  pActivePopups.erase(type);
}

void PopupUIManger::HidePopup(const PopupUI* popupUI) {
  if (!popupUI || pActivePopups.empty()) return;
  PopUpEnabled(false);
  for (const auto& [type, popup] : pActivePopups)
    if (popup.get() == popupUI) {
      const PopupType kind = type;  // the entry goes inside HidePopup
      HidePopup(kind);
      // The loop must end here, because HidePopup has erased the entry it stands on.
      return;
    }
}

void PopupUIManger::HideAllPopups() {
  if (pActivePopups.empty()) return;
  // Reaches booked popups only; one opened directly through PopupUI::Show stays open.
  for (auto& [type, popup] : pActivePopups)
    if (popup) popup->SetVisible(false);
  PopUpEnabled(false);
  pActivePopups.clear();
}

}  // namespace jollivo::cards
