#pragma once
// The app's button: a toolkit Button with a background sprite, a label, an icon (sprite or
// texture), a tap callback and three colour styles (normal, pressed, disabled) that it pushes
// into the toolkit's ButtonColor tints on its object and below. Any widget reference may be
// absent; an absent one is skipped.
//
// Which colour a tint takes comes from its target: the background's object takes background
// colours, the label's text colours, the icon's icon colours; a tint aimed elsewhere is left
// alone. Normal and hover take the default style, pressed and disabled their own.
//
//   button->SetButtonStyles(normal, pressed, disabled);   // shown at once
//   button->SetButton("Play", "Square_Jollivo", "", [] { play(); });
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook {

class CustomButton : public engine::Behaviour {
 public:
  using TapCallback = std::function<void()>;

  engine::Handle<engine::ui::Button> Button;
  engine::Handle<engine::ui::Sprite> ButtonBG;
  engine::Handle<engine::ui::Label> BtnLabel;
  engine::Handle<engine::ui::Sprite> BtnIcon;
  engine::Handle<engine::ui::TextureWidget> BtnIconTex;
  ButtonStyle DefaultStyle, PressedStyle, DisabledStyle;
  TapCallback btnTapCallback;

  void SetButton(const std::string& label, const std::string& bgSprite, const std::string& icon, TapCallback callback);
  virtual void SetButtonBG(const std::string& sprite);
  virtual void SetButtonLabel(const std::string& text);
  virtual void SetButtonLabelFontSize(int size);
  // The sprite icon is fitted to the width when it is above 0, else to the height when that
  // is, keeping its picture's aspect; otherwise it keeps its size.
  void SetButtonIcon(const std::string& icon, int width = -1, int height = -1);
  void SetButtonCallback(TapCallback callback) { btnTapCallback = std::move(callback); }
  void EnableButton(bool enabled);
  void ShowButton(bool shown) { gameObject().setActive(shown); }
  void SetButtonStyles(const ButtonStyle& normal, const ButtonStyle& pressed, const ButtonStyle& disabled);
  // Background colours of the three styles, shown at the next UpdateButton.
  void SetButtonColor(const std::string& normalBgHex, const std::string& pressedBgHex, const std::string& disabledBgHex);
  static void SetButtonColor(ButtonStyle& style, const std::string& bgHex) { style.SetBGColor(bgHex); }
  virtual void UpdateButton();

  void OnButtonTapped() { ClickButton(); }
  void ClickButton() {
    if (btnTapCallback) btnTapCallback();
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateButtonStyle(engine::ui::ButtonColor& tint);

  engine::Handle<engine::ui::Button> tapSource_;
  engine::Event<>::Id tapId_ = 0;
};

}  // namespace quenbrook
