/*
 * Fills the popup's scene elements from the caller's texts and routes button clicks back to the
 * caller's actions. The shorter Show overloads all go through the full form, which stores the
 * close flag, callback and dismiss action before it touches the elements. A later click runs
 * through the listeners added in Awake to Tap or OnCloseTap, which act on what the latest Show
 * stored. Showing and closing only switch the game object on and off, so the listeners and stored
 * actions outlive a close.
 */
#include "platform/ui/PopupScript.h"

#include <utility>

#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "platform/ui/ResizingCustomButton.h"

namespace quenbrook {

using engine::GameObject;
using engine::Handle;

void PopupScript::Awake() {
  // Added once, never removed: the popup is shown and hidden, not rebuilt.
  auto listen = [this](const Handle<GameObject>& button, void (PopupScript::*handler)()) {
    GameObject* object = button.get();
    if (!object) return;
    // Captures a handle instead of this, so a click that arrives after the popup is gone finds
    // null and does nothing.
    engine::ui::EventListener::get(*object).onClick.add([self = handleOf(*this), handler](GameObject&) {
      if (PopupScript* popup = self.get()) (popup->*handler)();
    });
  };
  listen(m_PositiveButton, &PopupScript::OnPositiveTap);
  listen(m_NegativeButton, &PopupScript::OnNegativeTap);
  listen(CloseButton, &PopupScript::OnCloseTap);
}

void PopupScript::OnEnable() {
  stopAllRoutines();
  if (TutorialActionItem* item = actionItemHandler.get()) item->SetItemListener();
}

void PopupScript::Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                       const std::string& subBodyText, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool swapPos, bool autoTap,
                       Dismiss onDismiss, bool closeOnTap, bool showClose) {
  gameObject().setActive(true);
  // A header a caller hid comes back.
  if (engine::ui::Label* header = m_HeaderText.get()) header->gameObject().setActive(true);
  // These three are stored before the end of the method because an automatic tap reads them there.
  // m_AllowBackButtonTap is not touched here, so it keeps the value an earlier call gave it.
  m_CloseOnTap = closeOnTap;
  m_Callback = std::move(callback);
  m_OnDismiss = std::move(onDismiss);

  if (engine::ui::Sprite* icon = m_PopupIcon.get()) {
    bool none = popupIcon.empty() || popupIcon == ICON_NONE;
    icon->gameObject().setActive(!none);
    if (!none) icon->setSpriteName(popupIcon);
  }
  if (engine::ui::Label* header = m_HeaderText.get()) header->setText(headerText);
  if (engine::ui::Label* body = m_BodyText.get()) body->setText(bodyText);
  ShowButton(m_PositiveButton.get(), m_PositiveButtonText.get(), positiveButtonText);
  ShowButton(m_NegativeButton.get(), m_NegativeButtonText.get(), negativeButtonText);
  if (GameObject* close = CloseButton.get()) close->setActive(showClose);
  // Runs after both buttons are switched on or off, so the new layout starts from their final
  // state.
  PutFirst(swapPos ? m_NegativeButton.get() : m_PositiveButton.get());
  if (engine::ui::Label* sub = m_SubBodyText.get()) sub->setText(subBodyText);

  // Must stay last: the tap runs inside this call, so with closeOnTap the popup is inactive again
  // and the callback has run by the time Show returns.
  if (autoTap) OnPositiveTap();
}

void PopupScript::Show(const std::string& headerText, const std::string& popupIcon, const std::string& bodyText,
                       const std::string& subBodyText, const std::string& positiveButtonText,
                       const std::string& negativeButtonText, Callback callback, bool closeOnTap) {
  Show(headerText, popupIcon, bodyText, subBodyText, positiveButtonText, negativeButtonText, std::move(callback),
       false, false, nullptr, closeOnTap, true);
  // The full form is virtual and an override may have run, so the flag is set again to hold the
  // caller's value afterwards.
  m_CloseOnTap = closeOnTap;
}

void PopupScript::Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
                       const std::string& positiveButtonText, const std::string& negativeButtonText,
                       Callback callback, bool closeOnTap, Dismiss onDismiss, bool swapBtnPos, bool showCloseBtn) {
  Show(headerText, "", bodyText, subBodyText, positiveButtonText, negativeButtonText, std::move(callback), swapBtnPos,
       false, std::move(onDismiss), closeOnTap, true);
  if (GameObject* close = CloseButton.get()) close->setActive(showCloseBtn);
  m_CloseOnTap = closeOnTap;
}

void PopupScript::Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
                       const std::string& btnText, Callback callback, bool closeOnTap, Dismiss onDismiss,
                       bool swapBtnPos) {
  Show(headerText, "", bodyText, subBodyText, btnText, "", std::move(callback), swapBtnPos, false,
       std::move(onDismiss), closeOnTap, true);
  m_CloseOnTap = closeOnTap;
}

void PopupScript::Show(const std::string& headerText, const std::string& bodyText, const std::string& subBodyText,
                       const std::string& positiveButtonText, const std::string& negativeButtonText,
                       bool showCloseBtn, bool closeOnBtnTap, Callback callback, bool allowBackButtonTap) {
  // Set before showing, and kept for later Show calls through the other overloads until this one
  // runs again.
  m_AllowBackButtonTap = allowBackButtonTap;
  Show(headerText, "", bodyText, subBodyText, positiveButtonText, negativeButtonText, std::move(callback), false,
       false, nullptr, closeOnBtnTap, true);
  if (GameObject* close = CloseButton.get()) close->setActive(showCloseBtn);
  m_CloseOnTap = closeOnBtnTap;
}

void PopupScript::ClosePopup() {
  gameObject().setActive(false);
  // Deactivation comes first, so a dismiss action that calls Show leaves the popup visible. The
  // action stays stored after it runs.
  if (m_OnDismiss) {
    // The action may show the popup again, which replaces it: run a copy.
    Dismiss dismiss = m_OnDismiss;
    dismiss();
  }
}

void PopupScript::Tap(bool positive) {
  // With the flag off, the popup stays open and the callback has to call ClosePopup itself if it
  // wants it gone.
  if (m_CloseOnTap) ClosePopup();
  if (m_Callback) {
    // Copied because the callback may call Show, which assigns m_Callback while the function is
    // still running.
    Callback callback = m_Callback;
    callback(positive);
  }
}

void PopupScript::OnCloseTap() {
  // Bypasses Tap, so m_CloseOnTap plays no part; the dismiss action still runs through ClosePopup.
  if (m_AllowBackButtonTap) ClosePopup();
}

void PopupScript::ShowButton(GameObject* button, engine::ui::Label* caption, const std::string& text) {
  if (!button) return;
  if (text.empty()) {
    button->setActive(false);
    return;
  }
  // A resizing button sets its own label and fits the width to it; the separate caption label is
  // used only for buttons without that component.
  if (Handle<ResizingCustomButton> resizing = button->getComponent<ResizingCustomButton>())
    resizing->SetButtonLabel(text);
  else if (caption)
    caption->setText(text);
  button->setActive(true);
}

// Moves one button to the front and lays out whichever containers exist, even when the button is
// null. From the order positive, negative, a swapped Show gives negative, positive, and the next
// unswapped one moves positive back to the front, so a swap does not carry over.
void PopupScript::PutFirst(GameObject* button) {
  engine::ui::Table* buttonTable = table.get();
  engine::ui::Grid* buttonGrid = grid.get();
  if (buttonTable) {
    if (button) button->transform().setAsFirstSibling();
    buttonTable->reposition();
  }
  if (buttonGrid) {
    if (button) button->transform().setAsFirstSibling();
    buttonGrid->reposition();
  }
}

}  // namespace quenbrook
