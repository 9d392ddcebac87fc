#pragma once
// Carousel pages and the look of a carousel's items.
//
// CarouselItem: a full page of a GenericCarousel (a pooled grid row) with a background, a
// picture, a heading, a description and a page button. Populate sizes the page, keeps the
// picture's source size (1920 x 1080 when given as 0 or −1) and path (the last one given when
// none is), shows the description with each typed backslash-n as a line break, loads the
// picture from the resources (a picture that does not load leaves it empty and changes no
// layout) and draws it at depth 1 − page index over its page's background (depths count up
// from the background's), so earlier pages lie above later ones until BringTextureToFront
// lifts the page about to be shown to page index + 1.
//
// QBCarouselItemScale: an item shrinks as it leaves the centre of its list: at distance d
// from it (the item's x plus its parent's), the scale is full × (area − d × m_downScale) /
// area, d clamped to the area = screen width in UI units × m_percentageReduction; with the
// defaults an item is at full size in the centre and at 0.1 of it from 30 % of the screen
// width away.
// Main thread only.
//
//   page->Populate(i, p.Header(), p.Desc(), 1080, 1920, p.Image(), p.Height(), engine::Color::white(), p.Width(), 1080, 1920, onTap);
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::lists {

// Text as typed in a catalogue: each two-character backslash-n becomes a line break.
std::string WithLineBreaks(std::string text);

class CarouselItem : public QBPoolableGridItem {
 public:
  static constexpr int kDefaultTexHeight = 1920, kDefaultTexWidth = 1080;

  engine::Handle<engine::ui::Sprite> m_background;
  engine::Handle<engine::ui::TextureWidget> m_image;
  engine::Handle<engine::ui::Label> m_headingLabel, m_descLabel;
  engine::Handle<engine::GameObject> m_pageBtn;
  std::function<void(int pageIndex)> _onPageBtnTap;
  int _height = 0, _width = 0;
  int _pageIndex = 0;
  std::string _imagePath;

  void Populate(int pageIndex, const std::string& title, const std::string& desc, int pageWidth, int pageHeight,
                const std::string& img, int texHeight, engine::Color bgColor, int texWidth, int desiredTexWidth,
                int desiredTexHeight, std::function<void(int pageIndex)> onPageBtnTap);
  void BringTextureToFront();
  void SetImageDimensions(bool shouldMaintainAspectRatio, int desiredTexWidth, int desiredTexHeight);
  void ShowButton(bool value);

 protected:
  void OnStart() override;

 private:
  int BackgroundDepth() const;
};

class QBCarouselItemScale : public engine::Behaviour {
 public:
  float m_downScale = 0.9f;
  float m_percentageReduction = 0.3f;
  engine::Vector3 mDefalutLocalScale;
  engine::Vector3 m_cachedLocalScale;
  float m_scaleAnimationArea = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quenbrook::lists
