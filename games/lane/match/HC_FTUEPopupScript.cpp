/*
 * Shows one of two panels, a message or a fixed more-info text, and turns taps or a timer into a
 * callback. Awake wires the buttons and the overlay; the two show methods store the callbacks and
 * may arm the timer. Each way of closing ends in PositiveButtonOnTap or NegativeButtonOnTap, which
 * drop the timer, call back and then hide the panels. Hide leaves the popup's own object active,
 * so showing again just needs the panels switched on.
 */
#include "games/lane/match/HC_FTUEPopupScript.h"

#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/SceneTop.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

namespace {

// Shows the label with `text`, or hides it when there is none.
void Say(const Handle<engine::ui::Label>& label, const std::string& text) {
  ShowObject(label, !text.empty());
  if (label && !text.empty()) label->setText(text);
}

// When centred, the passed x is ignored and the button goes to 0; y and z are kept either way.
void ShiftX(const Handle<engine::ui::Button>& button, float x, bool centred) {
  if (!button) return;
  const engine::Vector3 at = button->transform().localPosition();
  button->transform().setLocalPosition({centred ? 0 : at.x + x, at.y, at.z});
}

}  // namespace

void HC_FTUEPopupScript::Awake() {
  // invoke and cancelInvoke find the method through this name, so the string must be the same in
  // each of those calls.
  registerOperation("ClosedFTUE", &HC_FTUEPopupScript::ClosedFTUE);
  const auto bind = [this](const Handle<engine::ui::Button>& button, void (HC_FTUEPopupScript::*act)()) {
    // The handler keeps a raw `this`, so the watch is asked first: a tap that comes after the
    // popup has gone does nothing.
    if (button) button->onClick.add([this, act, alive = alive_.Watch()] {
      if (!alive.Gone()) (this->*act)();
    });
  };
  bind(m_NegativeButton, &HC_FTUEPopupScript::NegativeButtonOnTap);
  bind(m_PositiveButton, &HC_FTUEPopupScript::PositiveButtonOnTap);
  bind(m_MoreInfoPositiveButton, &HC_FTUEPopupScript::PositiveButtonOnTap);
  if (m_Bg_OverLay) {
    // The overlay is a plain picture as built, so it is given a button here if it has none;
    // without one it could not be tapped.
    auto tap = m_Bg_OverLay->getComponent<engine::ui::Button>();
    if (!tap) tap = m_Bg_OverLay->addComponent<engine::ui::Button>();
    bind(tap, &HC_FTUEPopupScript::PositiveButtonOnTap);
  }
}

void HC_FTUEPopupScript::ShowPopup(const std::string& sTitle, const std::string& sMsg,
                                   const std::string& sPositiveButtonTitle, const std::string& sNegativeButtonTitle,
                                   ChoiceCallback positiveCallBack, ChoiceCallback negativeCallBack,
                                   float fAutoCloseTime, bool isTapAnyWhereClosed) {
  gameObject().setActive(true);
  // PositiveButtonOnTap runs both PositiveCallBack and CallBack when set. A callback left from an
  // earlier more-info popup would otherwise fire for this message.
  PositiveCallBack = nullptr;
  NegativeCallBack = nullptr;
  CallBack = nullptr;
  ShowObject(m_FTUEPopups, true);
  Say(lbl_Title, sTitle);
  Say(lbl_Msg, sMsg);
  // An empty title means that the button is not wanted, and its old text is left alone because it
  // is hidden.
  ShowObject(m_PositiveButton, !sPositiveButtonTitle.empty());
  if (!sPositiveButtonTitle.empty() && lbl_PositiveButtonTitle) lbl_PositiveButtonTitle->setText(sPositiveButtonTitle);
  ShowObject(m_NegativeButton, !sNegativeButtonTitle.empty());
  if (!sNegativeButtonTitle.empty() && lbl_NegativeButtonTitle) lbl_NegativeButtonTitle->setText(sNegativeButtonTitle);
  PositiveCallBack = std::move(positiveCallBack);
  NegativeCallBack = std::move(negativeCallBack);
  const bool positive = !sPositiveButtonTitle.empty(), negative = !sNegativeButtonTitle.empty();
  if (positive && negative) {
    ShiftX(m_PositiveButton, kButtonShift, false);
    ShiftX(m_NegativeButton, -kButtonShift, false);
  } else if (positive || negative) {
    ShiftX(positive ? m_PositiveButton : m_NegativeButton, 0, true);
  }
  // A timer still pending from an earlier popup would close this one too soon.
  cancelInvoke("ClosedFTUE");
  // 0 means that the popup waits for a tap.
  if (fAutoCloseTime != 0) invoke("ClosedFTUE", fAutoCloseTime);
  ShowObject(m_Bg_OverLay, isTapAnyWhereClosed);
}

// Shows the fixed panel, whose answer goes to CallBack; the two message callbacks are cleared so
// that its button cannot run them.
void HC_FTUEPopupScript::ShowMoreInfoPopup(ChoiceCallback callBack, float fAutoCloseTime, bool isTapAnyWhereClosed) {
  gameObject().setActive(true);
  PositiveCallBack = nullptr;
  NegativeCallBack = nullptr;
  ShowObject(m_FTUEMoreInfoPopup, true);
  CallBack = std::move(callBack);
  if (fAutoCloseTime != 0) invoke("ClosedFTUE", fAutoCloseTime);
  ShowObject(m_Bg_OverLay, isTapAnyWhereClosed);
}

// The timer's target: running out of time counts as a tap on the positive button, sound included.
void HC_FTUEPopupScript::ClosedFTUE() { PositiveButtonOnTap(); }

void HC_FTUEPopupScript::PositiveButtonOnTap() {
  cancelInvoke("ClosedFTUE");
  MyGameManager::PlayButtonTap();
  // The show methods leave at most one of these two set, so one answer gives one call, with true
  // as its argument.
  if (PositiveCallBack) PositiveCallBack(true);
  if (CallBack) CallBack(true);
  Hide();
}

void HC_FTUEPopupScript::NegativeButtonOnTap() {
  cancelInvoke("ClosedFTUE");
  MyGameManager::PlayButtonTap();
  if (NegativeCallBack) NegativeCallBack(true);
  Hide();
}

void HC_FTUEPopupScript::Hide() {
  ShowObject(m_FTUEPopups, false);
  ShowObject(m_FTUEMoreInfoPopup, false);
  ShowObject(m_Bg_OverLay, false);
}

Handle<HC_FTUEPopupScript> BuildFTUEPopup(GameObject& parent, int depth) {
  auto object = LaneObject("FTUEPopup", parent);
  // Awake binds the buttons it finds in the fields and skips null ones, so it must not run before
  // they are filled. The object is therefore switched off before the component is added.
  object->setActive(false);
  auto popup = object->addComponent<HC_FTUEPopupScript>();
  popup->m_Bg_OverLay = ObjectOf(LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth));
  popup->m_FTUEPopups = LaneObject("Message", *object);
  LaneSprite("Panel", *popup->m_FTUEPopups, "HC_Popup", 600, 320, false, {}, depth + 1)->type =
      engine::ui::Sprite::Type::Sliced;
  popup->lbl_Title = LaneLabel("Title", *popup->m_FTUEPopups, "", {0, 110, 0}, depth + 2, 36);
  popup->lbl_Msg = LaneLabel("Message", *popup->m_FTUEPopups, "", {0, 20, 0}, depth + 2, 28);
  popup->m_PositiveButton = LaneButton("Positive", *popup->m_FTUEPopups, "HC_Button", "", 220, 80, {0, -100, 0}, depth + 2);
  // Relies on LaneButton making the label the button's first child.
  popup->lbl_PositiveButtonTitle = popup->m_PositiveButton->transform().child(0)->gameObject().getComponent<engine::ui::Label>();
  // Both buttons are built at the same place: one alone stays centred, and ShiftX parts them when
  // two are shown.
  popup->m_NegativeButton =
      LaneButton("Negative", *popup->m_FTUEPopups, "Blue_Button_Full", "", 220, 80, {0, -100, 0}, depth + 2);
  popup->lbl_NegativeButtonTitle = popup->m_NegativeButton->transform().child(0)->gameObject().getComponent<engine::ui::Label>();
  popup->m_FTUEMoreInfoPopup = LaneObject("MoreInfo", *object);
  LaneSprite("Panel", *popup->m_FTUEMoreInfoPopup, "HC_Popup", 600, 420, false, {}, depth + 1)->type =
      engine::ui::Sprite::Type::Sliced;
  LaneLabel("Message", *popup->m_FTUEMoreInfoPopup, "Push the enemy's bulls back and reach their towers!",
            {0, 40, 0}, depth + 2, 26);
  popup->m_MoreInfoPositiveButton =
      LaneButton("Ok", *popup->m_FTUEMoreInfoPopup, "HC_Button", "OK", 220, 80, {0, -140, 0}, depth + 2);
  for (const auto& panel : {popup->m_FTUEPopups, popup->m_FTUEMoreInfoPopup, popup->m_Bg_OverLay}) panel->setActive(false);
  return popup;
}

}  // namespace jollivo::lane
