#pragma once
// One tab of a TabBarView: its toggle is its selection state (the tabs of a bar share one
// toggle group, so turning one on turns the others off), its icon and label take the highlight
// colours while selected, and taps and toggle changes are reported through the two callbacks.
// TextTabButton is a tab showing text, whose selected background is shaped by the tab's place
// in its row.
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/screens/HUDTypes.h"

namespace quenbrook::screens {

class TabBarButton : public engine::Behaviour {
 public:
  using Callback = std::function<void(TabBarButton&, bool)>;

  engine::Handle<engine::ui::Widget> ParentWidget;
  engine::Handle<engine::ui::Sprite> BarIconSprite;
  engine::Handle<engine::ui::Sprite> SelectedSprite;
  engine::Handle<engine::ui::Widget> TexParent;
  engine::Handle<engine::ui::TextureWidget> BarIconTex;
  engine::Color DefaultColor{0, 0, 0, 0};
  engine::Color HighLightColor = engine::Color::white();
  engine::Handle<engine::ui::Toggle> Toggle;  // found on the tab's own object when unset
  engine::Handle<engine::ui::Widget> TabBadge;
  engine::Handle<engine::ui::Label> TabLabel;  // found among the children when unset
  engine::Handle<engine::ui::Sprite> BarBG;
  bool shouldHideDefaultIcon = false;
  bool shouldTintIcon = true;
  bool shouldTintSelectedSprite = false;
  int selectedSpriteOffset = 0;
  engine::Color LabelDefaultColor{0, 0, 0, 0};
  engine::Color LabelHighLightColor = engine::Color::white();
  std::string BarIcon;
  Callback OnTabValueChange;
  Callback OnTabClicked;
  int TabIndex = -1;

  virtual void HandleValueChange();
  virtual void SetIconTab(const std::string& icon, bool isIconTex, engine::Color defaultColor,
                          engine::Color highlightColor);
  virtual void SelectTab(bool isSelected);

  void UpdateTabUI();
  // Turns the toggle on (its change handling runs first when it was off), then reports the tap.
  void OnClickTab(engine::GameObject& object);
  void SetIconSprite(const std::string& spriteName);
  void SetIconTexture(const std::string& url);
  void SetIconTexture(std::shared_ptr<engine::Texture> texture);
  void Select(bool value);
  bool IsSelected() const;
  void SetTabLabel(const std::string& text);
  void ShowBadge(bool value);
  void ShowBG(bool value);
  void ShowIcon(bool value);
  void HideIcons();
  void UpdateDimensions(int w, int h);
  void ScaleIcon(float f);

 protected:
  void Awake() override { InitTab(); }
  void InitTab();

 private:
  void FitTextureIcon();
};

class TextTabButton : public TabBarButton {
 public:
  engine::Color DefaultTextColor{0, 0, 0, 0};
  engine::Color HighlightTextColor = engine::Color::white();

  void SelectTab(bool isSelected) override;
  virtual void SetTextTab(const std::string& tabLabel, engine::Color defaultColor, engine::Color highlightColor,
                          engine::Color defaultTextColor, engine::Color highlightTextColor, DisplayDirection dir);
};

}  // namespace quenbrook::screens
