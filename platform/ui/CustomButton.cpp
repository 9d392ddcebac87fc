/*
 * Passes taps from the toolkit button to the stored callback and writes the button's content and
 * colours into its widgets. Start hooks up the tap and paints once; after that, a change of styles
 * reaches the screen only through UpdateButton, which visits each tint and lets its target decide
 * the colour.
 */
#include "platform/ui/CustomButton.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {
namespace {

// Compares object identity. An absent widget never matches, so a tint without a target is not
// mistaken for one aimed at a missing widget.
template <class W>
bool Targets(const engine::Handle<engine::GameObject>& target, const engine::Handle<W>& widget) {
  return widget && target.get() == &widget->gameObject();
}

}  // namespace

void CustomButton::Start() {
  // Taps come from the toolkit button on this same object, not from the public Button handle,
  // which EnableButton uses.
  tapSource_ = getComponent<engine::ui::Button>();
  if (tapSource_) tapId_ = tapSource_->onClick.add([this] { OnButtonTapped(); });
  UpdateButton();
}

void CustomButton::OnDestroy() {
  // The handler captures this, so it must not outlive the button.
  if (tapSource_) tapSource_->onClick.remove(tapId_);
}

// Empty texts leave the current sprite, label or icon as they are, but the callback is always
// replaced, even by an empty one.
void CustomButton::SetButton(const std::string& label, const std::string& bgSprite, const std::string& icon,
                             TapCallback callback) {
  btnTapCallback = std::move(callback);
  SetButtonBG(bgSprite);
  SetButtonLabel(label);
  SetButtonIcon(icon, -1, -1);
}

void CustomButton::SetButtonBG(const std::string& sprite) {
  if (!sprite.empty() && ButtonBG) ButtonBG->setSpriteName(sprite);
}

void CustomButton::SetButtonLabel(const std::string& text) {
  if (BtnLabel && !text.empty()) BtnLabel->setText(text);
}

void CustomButton::SetButtonLabelFontSize(int size) {
  if (size > 0 && BtnLabel) BtnLabel->setFontSize(size);
}

void CustomButton::SetButtonIcon(const std::string& icon, int width, int height) {
  if (icon.empty()) return;
  if (BtnIcon) {
    BtnIcon->setSpriteName(icon);
    // Width wins when both are given.
    if (width > 0)
      QBUtility::ResizeToWidth(*BtnIcon, width, -1, -1);
    else if (height > 0)
      QBUtility::ResizeToHeight(*BtnIcon, height, -1, -1);
  }
  // Runs whether or not there is a sprite icon; the size arguments do not affect the texture.
  if (BtnIconTex) BtnIconTex->setTexture(engine::Resources::loadTexture(icon));
}

void CustomButton::EnableButton(bool enabled) {
  if (Button) Button->setIsEnabled(enabled);
}

void CustomButton::SetButtonStyles(const ButtonStyle& normal, const ButtonStyle& pressed, const ButtonStyle& disabled) {
  DefaultStyle = normal;
  PressedStyle = pressed;
  DisabledStyle = disabled;
  UpdateButton();
}

void CustomButton::SetButtonColor(const std::string& normalBgHex, const std::string& pressedBgHex,
                                  const std::string& disabledBgHex) {
  DefaultStyle.SetBGColor(normalBgHex);
  PressedStyle.SetBGColor(pressedBgHex);
  DisabledStyle.SetBGColor(disabledBgHex);
}

void CustomButton::UpdateButton() {
  // getComponentsInChildren starts with this object's own tints.
  for (auto& tint : gameObject().getComponentsInChildren<engine::ui::ButtonColor>(true)) UpdateButtonStyle(*tint);
}

void CustomButton::UpdateButtonStyle(engine::ui::ButtonColor& tint) {
  // A pointer to member makes the choice once, and the same colour is then read from all three
  // styles.
  engine::Color ButtonStyle::*colour = nullptr;
  if (Targets(tint.tweenTarget, ButtonBG)) colour = &ButtonStyle::BgColor;
  else if (Targets(tint.tweenTarget, BtnLabel)) colour = &ButtonStyle::TextColor;
  else if (Targets(tint.tweenTarget, BtnIcon) || Targets(tint.tweenTarget, BtnIconTex)) colour = &ButtonStyle::IconColor;
  else return;
  tint.defaultColor = DefaultStyle.*colour;
  tint.hover = DefaultStyle.*colour;
  tint.pressed = PressedStyle.*colour;
  tint.disabledColor = DisabledStyle.*colour;
  // Sets the state it already has, so the new colours show now and not at the next change of
  // state.
  tint.setState(tint.state(), true);
}

}  // namespace quenbrook
