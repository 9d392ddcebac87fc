/*
 * Fills one page with texts, a colour, a picture and a button action. UpdatePage may run before
 * Start, and filled_ tells Start to leave the colour alone in that case. The button's handler
 * reads click at tap time, so a callback set later by UpdatePage or SetUpButton takes effect
 * without a new handler.
 */
#include "ui/lists/DetailPageScript.h"

#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "platform/util/QBUtility.h"
#include "ui/lists/CarouselItem.h"

namespace quenbrook::lists {

void DetailPageScript::Start() {
  if (PageButton) {
    const engine::Handle<DetailPageScript> self = engine::handleOf(*this);
    engine::ui::EventListener::get(*PageButton).onClick.add([self](engine::GameObject&) {
      if (self && self->click) self->click();
    });
  }
  // A page made and filled in one frame starts after its fill: it keeps the fill's colour.
  if (BG && !filled_) BG->setColor(DefaultBGColor);
}

void DetailPageScript::UpdatePage(const std::string& title, const std::string& desc, engine::Color bgColor,
                                  const std::string& img, ButtonClick callback) {
  gameObject().setActive(true);
  filled_ = true;
  if (BG && bgColor != DefaultBGColor) BG->setColor(bgColor);
  if (callback) click = std::move(callback);
  // Comes after click is taken, because ShowButton keeps the button hidden while there is no
  // action.
  ShowButton(true);
  // Anchors are brought up to date before the background's height is read for fitting the picture.
  engine::ui::Widget::updateAnchorsInChildren(gameObject());
  if (!img.empty() && Image) {
    Image->gameObject().setActive(true);
    Image->setTexture(engine::Resources::loadTexture(img));
    Image->makePixelPerfect();
    // Replaces the size taken from the texture with the fixed one, so the proportions do not
    // depend on the loaded picture.
    Image->setSize(kPictureWidth, kPictureHeight);
    if (BG) QBUtility::ResizeToHeight(*Image, BG->height(), kPictureHeight, kPictureWidth);
  }
  if (HeadingLabel) HeadingLabel->setText(title);
  if (DescLabel) DescLabel->setText(WithLineBreaks(desc));
}

void DetailPageScript::ShowButton(bool value) {
  if (PageButton) PageButton->setActive(value && click);
}

void DetailPageScript::SetUpButton(ButtonClick callback) {
  if (callback) click = std::move(callback);
}

}  // namespace quenbrook::lists
