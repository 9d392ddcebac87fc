#pragma once
// The tutorial's message popup: an optional title and message, one or two buttons (two sit
// 150 either side of their places, one is centred), an optional automatic close and an
// optional overlay whose tap counts as the positive button. Closing by the positive button,
// the overlay, the more-info button or the automatic close calls the positive callback, then
// the more-info one, each when set; the negative button calls only its own. Either way the
// popup hides and a pending automatic close is dropped. The tutorial matches never show it.
// Main thread.
//
//   popup->ShowPopup("", "Tap to go on", "", "", [](bool) { /* ... */ }, {}, 0, true);
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_FTUEPopupScript : public engine::Behaviour {
 public:
  using ChoiceCallback = std::function<void(bool)>;
  static constexpr float kButtonShift = 150;

  engine::Handle<engine::GameObject> m_FTUEPopups, m_FTUEMoreInfoPopup, m_Bg_OverLay;
  engine::Handle<engine::ui::Label> lbl_Title, lbl_Msg, lbl_PositiveButtonTitle, lbl_NegativeButtonTitle;
  engine::Handle<engine::ui::Button> m_PositiveButton, m_NegativeButton, m_MoreInfoPositiveButton;
  ChoiceCallback PositiveCallBack, NegativeCallBack, CallBack;

  void ShowPopup(const std::string& sTitle, const std::string& sMsg, const std::string& sPositiveButtonTitle,
                 const std::string& sNegativeButtonTitle, ChoiceCallback positiveCallBack,
                 ChoiceCallback negativeCallBack, float fAutoCloseTime, bool isTapAnyWhereClosed);
  void ShowMoreInfoPopup(ChoiceCallback callBack, float fAutoCloseTime, bool isTapAnyWhereClosed);
  void ClosedFTUE();
  void PositiveButtonOnTap();
  void NegativeButtonOnTap();

 protected:
  void Awake() override;

 private:
  void Hide();
  vintor::WeakReceiver alive_;
};

// The popup, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_FTUEPopupScript> BuildFTUEPopup(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
