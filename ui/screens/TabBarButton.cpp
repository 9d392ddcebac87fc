/*
 * Keeps a tab's look in step with its toggle and reports changes and taps to whoever filled the
 * callbacks. InitTab finds missing widgets, hooks the toggle and the click listener, and paints
 * the initial state. From then on a toggle change goes through HandleValueChange to the virtual
 * SelectTab, where a derived tab can add its own colours, and then to OnTabValueChange. Widgets
 * that are not set are skipped by null checks.
 */
#include "ui/screens/TabBarButton.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "framework/UtilPictures.h"
#include "platform/util/QBUtility.h"

namespace quenbrook::screens {

using engine::Color;

void TabBarButton::InitTab() {
  if (!TabLabel) TabLabel = getComponentInChildren<engine::ui::Label>(true);
  if (!Toggle) Toggle = gameObject().getComponent<engine::ui::Toggle>();
  if (Toggle) {
    // A handle rather than this is captured, so a change raised after the tab is gone does
    // nothing.
    engine::Handle<TabBarButton> self = engine::handleOf(*this);
    Toggle->onChange.add([self](bool) {
      if (self) self->HandleValueChange();
    });
  }
  if (auto listener = gameObject().getComponent<engine::ui::EventListener>()) {
    engine::Handle<TabBarButton> self = engine::handleOf(*this);
    listener->onClick.add([self](engine::GameObject& object) {
      if (self) self->OnClickTab(object);
    });
  }
  // Paints the current state directly; going through HandleValueChange would also report a change
  // nobody made.
  UpdateTabUI();
}

void TabBarButton::UpdateTabUI() {
  if (Toggle) SelectTab(Toggle->value());
}

void TabBarButton::HandleValueChange() {
  UpdateTabUI();
  ShowIcon(shouldHideDefaultIcon ? !IsSelected() : true);
  if (OnTabValueChange) OnTabValueChange(*this, IsSelected());
}

void TabBarButton::OnClickTab(engine::GameObject&) {
  if (!Toggle) return;
  Toggle->setValue(true);  // raises the change first when it was off
  if (OnTabClicked) OnTabClicked(*this, Toggle->value());
}

void TabBarButton::SetIconTab(const std::string& icon, bool isIconTex, Color defaultColor, Color highlightColor) {
  // Colours are only stored here and reach the widgets at the next SelectTab, for example through
  // UpdateTabUI.
  DefaultColor = defaultColor;
  HighLightColor = highlightColor;
  BarIcon = icon;
  // Both icon widgets go off first, so a tab switched from sprite to texture does not keep the old
  // icon visible.
  HideIcons();
  if (isIconTex)
    SetIconTexture(icon);
  else
    SetIconSprite(icon);
}

void TabBarButton::SetIconSprite(const std::string& spriteName) {
  if (!BarIconSprite) return;
  BarIconSprite->gameObject().setActive(true);
  BarIconSprite->setSpriteName(spriteName);
}

void TabBarButton::FitTextureIcon() {
  if (TexParent && BarIconTex)
    QBUtility::ResizeTexture(*BarIconTex, float(TexParent->height()), float(TexParent->width()), false, false);
}

void TabBarButton::SetIconTexture(const std::string& url) {
  if (!BarIconTex) return;
  BarIconTex->gameObject().setActive(true);
  engine::Handle<TabBarButton> self = engine::handleOf(*this);
  // Fitting waits for the callback because the texture may have to be downloaded first, and is
  // skipped when it was not shown or the tab is gone.
  vintor::Util::SetOrDownloadTexture(url, BarIconTex, {}, [self](bool shown) {
    if (shown && self) self->FitTextureIcon();
  });
}

void TabBarButton::SetIconTexture(std::shared_ptr<engine::Texture> texture) {
  if (!BarIconTex) return;
  BarIconTex->gameObject().setActive(true);
  BarIconTex->setTexture(nullptr);
  BarIconTex->setTexture(std::move(texture));
  FitTextureIcon();
}

void TabBarButton::SelectTab(bool isSelected) {
  // With shouldTintIcon off, a selected tab keeps DefaultColor on its icon while its label still
  // takes HighLightColor.
  const Color icon = isSelected && shouldTintIcon ? HighLightColor : DefaultColor;
  if (BarIconSprite) BarIconSprite->setColor(icon);
  if (BarIconTex) BarIconTex->setColor(icon);
  if (SelectedSprite && isSelected && shouldTintSelectedSprite) SelectedSprite->setColor(HighLightColor);
  if (TabLabel) TabLabel->setColor(isSelected ? HighLightColor : DefaultColor);
}

void TabBarButton::Select(bool value) {
  if (Toggle) Toggle->setValue(value);
}

bool TabBarButton::IsSelected() const { return Toggle && Toggle->value(); }

void TabBarButton::SetTabLabel(const std::string& text) {
  if (TabLabel) TabLabel->setText(text);
}

void TabBarButton::ShowBadge(bool value) {
  if (TabBadge) TabBadge->gameObject().setActive(value);
}

void TabBarButton::ShowBG(bool value) {
  if (BarBG) BarBG->gameObject().setActive(value);
}

void TabBarButton::ShowIcon(bool value) {
  if (BarIconSprite) BarIconSprite->gameObject().setActive(value);
  if (BarIconTex) BarIconTex->gameObject().setActive(value);
}

void TabBarButton::HideIcons() { ShowIcon(false); }

void TabBarButton::UpdateDimensions(int w, int h) {
  if (ParentWidget) ParentWidget->setSize(w, h);
}

void TabBarButton::ScaleIcon(float f) {
  if (BarIconSprite) BarIconSprite->transform().setLocalScale({f, f, f});
  if (BarIconTex) BarIconTex->transform().setLocalScale({f, f, f});
}

void TextTabButton::SelectTab(bool isSelected) {
  // The base call comes first because it paints the label in the icon colours; the text colours
  // must overwrite that.
  TabBarButton::SelectTab(isSelected);
  if (!TabLabel) return;
  TabLabel->setColor(isSelected ? HighlightTextColor : DefaultTextColor);
  TabLabel->bold = isSelected;
}

void TextTabButton::SetTextTab(const std::string& tabLabel, Color defaultColor, Color highlightColor,
                               Color defaultTextColor, Color highlightTextColor, DisplayDirection dir) {
  using Mode = engine::ui::Sprite::BorderMode;
  DefaultColor = defaultColor;
  HighLightColor = highlightColor;
  DefaultTextColor = defaultTextColor;
  HighlightTextColor = highlightTextColor;
  HideIcons();
  SetTabLabel(tabLabel);
  if (!SelectedSprite) return;
  const int w = ParentWidget ? ParentWidget->width() : 0, h = ParentWidget ? ParentWidget->height() : 0;
  const int o = selectedSpriteOffset;
  engine::ui::Sprite& bg = *SelectedSprite;
  // The first and last tabs of a row reach out over their outer edge only; the others over both.
  switch (dir) {
    case DisplayDirection::Left:
      bg.leftBorder = Mode::Tiled;
      bg.rightBorder = Mode::Invisible;
      // With w 100 and o 10 the sprite becomes 110 wide and moves to x 5, half the added width;
      // the Right case mirrors this with x -5.
      bg.setSize(w + o, h);
      bg.transform().setLocalPosition({o * 0.5f, 0, 0});
      break;
    case DisplayDirection::Right:
      bg.leftBorder = Mode::Invisible;
      bg.rightBorder = Mode::Tiled;
      bg.setSize(w + o, h);
      bg.transform().setLocalPosition({-o * 0.5f, 0, 0});
      break;
    default:
      bg.leftBorder = Mode::Invisible;
      bg.rightBorder = Mode::Invisible;
      // Bottom, Top and Center all come here: the same numbers give a width of 120 at x 0, 10 for
      // each side.
      bg.setSize(w + 2 * o, h);
      bg.transform().setLocalPosition({0, 0, 0});
      break;
  }
}

}  // namespace quenbrook::screens
