/*
 * Fills a popup's labels, stores the two answers' callbacks and shows it; a press on either button
 * then runs through Answer, which hides the popup before calling back. The callbacks belong to the
 * latest Show, while the button listeners are bound once in Awake and look the callback up at each
 * press.
 */
#include "games/cards/quickplay/PopupUI.h"

#include "engine/ui/Button.h"
#include "games/cards/quickplay/QPSoundManager.h"

namespace jollivo::cards {

namespace {

void SetUnlessEmpty(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label && !text.empty()) label->setText(text);
}

void Bind(const engine::Handle<engine::GameObject>& button, PopupUI& popup, void (PopupUI::*handler)()) {
  if (!button) return;
  auto clickable = button->getComponent<engine::ui::Button>();
  if (!clickable) return;
  // Cleared first, so a press reaches this handler alone and answers once.
  clickable->onClick.clear();
  clickable->onClick.add([self = engine::Handle<PopupUI>(&popup), handler] {
    if (self) (self.get()->*handler)();
  });
}

}  // namespace

void PopupUI::Awake() {
  Bind(mOkBtn, *this, &PopupUI::OnOkBtnClicked);
  Bind(mCancelBtn, *this, &PopupUI::OnCancelBtnClicked);
}

void PopupUI::Show(const std::string& headerInfo, const std::vector<std::string>& bodyInfos,
                   const std::string& OkBtnText, const std::string& cancelBtnTxt, Callback OnOkBtnCallback,
                   Callback OnCancelBtnCallback) {
  mOkBtnCallback = std::move(OnOkBtnCallback);
  mCancelBtnCallback = std::move(OnCancelBtnCallback);
  SetUnlessEmpty(mHeadingLbl, headerInfo);
  // Stops at the shorter list: with 3 labels and 1 text, only the first label can change.
  for (size_t i = 0; i < mBodyLbls.size() && i < bodyInfos.size(); ++i) SetUnlessEmpty(mBodyLbls[i], bodyInfos[i]);
  if (!mOkBtnLabel && mOkBtn) mOkBtnLabel = mOkBtn->getComponentInChildren<engine::ui::Label>(true);
  if (!mCancelBtnLabel && mCancelBtn) mCancelBtnLabel = mCancelBtn->getComponentInChildren<engine::ui::Label>(true);
  SetUnlessEmpty(mOkBtnLabel, OkBtnText);
  SetUnlessEmpty(mCancelBtnLabel, cancelBtnTxt);
  SetVisible(true);
}

void PopupUI::SetVisible(bool visible) {
  if (gameObject().activeSelf() != visible) gameObject().setActive(visible);
}

void PopupUI::Answer(const Callback& callback) {
  // Hidden before the callback runs; the other way round, a callback that shows this popup again
  // would see it closed at once.
  SetVisible(false);
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayClickSound();
  // A copy: the callback may show this popup again, which replaces the stored one.
  if (Callback answer = callback) answer(*this);
}

}  // namespace jollivo::cards
