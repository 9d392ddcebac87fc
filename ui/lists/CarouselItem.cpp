/*
 * Fills carousel pages from plain values and scales list items by their distance from the centre.
 * Populate stores the page index and the tap callback, which the click handler added in OnStart
 * reads later, and settles _height and _width before SetImageDimensions uses them. Picture depths
 * are counted from the background's, here and in BringTextureToFront. The scaling component works
 * apart from the pages: Start measures the full scale and the area, and Update derives the current
 * scale from both.
 */
#include "ui/lists/CarouselItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "platform/util/QBUtility.h"

namespace quenbrook::lists {

std::string WithLineBreaks(std::string text) {
  // The search resumes at + 1, just past the one character that replaced two.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

void CarouselItem::OnStart() {
  if (!m_pageBtn) return;
  const engine::Handle<CarouselItem> self = engine::handleOf(*this);
  // The callback is looked up at tap time, so one handler serves a reused page through later
  // Populate calls; the handle covers a page destroyed before the tap.
  engine::ui::EventListener::get(*m_pageBtn).onClick.add([self](engine::GameObject&) {
    if (self && self->_onPageBtnTap) self->_onPageBtnTap(self->_pageIndex);
  });
}

void CarouselItem::Populate(int pageIndex, const std::string& title, const std::string& desc, int pageWidth,
                            int pageHeight, const std::string& img, int texHeight, engine::Color bgColor, int texWidth,
                            int desiredTexWidth, int /*desiredTexHeight*/, std::function<void(int pageIndex)> onPageBtnTap) {
  gameObject().setActive(true);
  _pageIndex = pageIndex;
  _onPageBtnTap = std::move(onPageBtnTap);
  if (m_background && m_background->color() != bgColor) m_background->setColor(bgColor);
  SetDimensions(pageWidth, pageHeight);
  _height = texHeight == 0 || texHeight == -1 ? kDefaultTexHeight : texHeight;
  _width = texWidth == 0 || texWidth == -1 ? kDefaultTexWidth : texWidth;
  if (!img.empty()) _imagePath = img;
  if (m_headingLabel) m_headingLabel->setText(title);
  if (m_descLabel) m_descLabel->setText(WithLineBreaks(desc));
  if (!m_image) return;
  m_image->setTexture(engine::Resources::loadTexture(_imagePath));
  // With the background at depth 5, page 2 draws its picture at 4, and at 8 once
  // BringTextureToFront has run.
  m_image->setDepth(BackgroundDepth() + 1 - pageIndex);
  SetImageDimensions(false, desiredTexWidth, 0);
}

void CarouselItem::BringTextureToFront() {
  if (m_image) m_image->setDepth(BackgroundDepth() + _pageIndex + 1);
}

int CarouselItem::BackgroundDepth() const { return m_background ? m_background->depth() : 0; }

void CarouselItem::SetImageDimensions(bool shouldMaintainAspectRatio, int desiredTexWidth, int desiredTexHeight) {
  // Sized from the source size, not the loaded picture: one that fails to load leaves the
  // same layout.
  if (!m_image) return;
  if (!shouldMaintainAspectRatio) {
    QBUtility::ResizeToWidth(*m_image, desiredTexWidth, _height, _width);
  } else if (_width < _height) {
    QBUtility::ResizeToHeight(*m_image, desiredTexHeight, _height, _width);
  } else {
    QBUtility::AspectResizeTexture(*m_image, float(desiredTexHeight), float(desiredTexWidth), false, false, _height,
                                   _width);
  }
}

void CarouselItem::ShowButton(bool value) {
  if (m_pageBtn) m_pageBtn->setActive(value);
}

void QBCarouselItemScale::Start() {
  // An all-zero mDefalutLocalScale counts as not set, and the transform's own scale is then the
  // full size.
  m_cachedLocalScale = mDefalutLocalScale == engine::Vector3{} ? transform().localScale() : mDefalutLocalScale;
  const engine::ui::Root* root = engine::ui::Root::of(gameObject());
  const float adjustment = root ? root->pixelSizeAdjustment() : 1;
  m_scaleAnimationArea = float(engine::Application::screenWidth()) * adjustment * m_percentageReduction;
}

void QBCarouselItemScale::Update() {
  // Keeps the division below away from a zero area, such as m_percentageReduction at 0 gives.
  if (m_scaleAnimationArea <= 0) return;
  const engine::Transform* parent = transform().parent();
  const float x = transform().localPosition().x + (parent ? parent->localPosition().x : 0);
  const float d = std::clamp(std::abs(x), 0.0f, m_scaleAnimationArea);
  // With an area of 324, d at 162 and m_downScale at 0.9 the factor is (324 − 145.8) / 324 = 0.55.
  transform().setLocalScale(m_cachedLocalScale * ((m_scaleAnimationArea - d * m_downScale) / m_scaleAnimationArea));
}

}  // namespace quenbrook::lists
