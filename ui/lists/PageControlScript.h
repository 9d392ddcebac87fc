#pragma once
// Page dots: a row of PageIndicatorScript dots under a grid, one per page of a paged scroll
// view, with the dot of the page the scroll settles on lit.
//
// Guarantees:
// - GeneratePageControl rebuilds the row, reusing the dots already under the dot grid (extra
//   ones stay inactive) and making the rest from PageControlTemplate; the dots are named
//   "circle0", "circle1", … and the first is lit. No page, or one with hidesForSinglePage,
//   hides the row and changes nothing else.
// - ChangeControlIndex clamps to the dots there are and does nothing without dots; an owner
//   that pages by other means (an auto-scrolling carousel) drives the dots with it.
// - Following the scroll view (isHandlingEvents), the lit dot is the page where the scroll
//   will settle: the one its momentum is carrying it to (settlingChildIndex), not the one
//   under the centre now. The centre-on-child's finished handler is replaced by this one.
// Main thread only.
//
//   dots->GeneratePageControl(int(pages.size()), engine::Color::white(), {0.5f, 0.5f, 0.5f, 1});
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::lists {

class PageIndicatorScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> indicatorSprite;
  engine::Color currentPageIndicatorTintColor = engine::Color::white();
  engine::Color pageIndicatorTintColor{0.5f, 0.5f, 0.5f, 1};

  void SetAsCurrentPage() { paint(currentPageIndicatorTintColor); }
  void ResetPage() { paint(pageIndicatorTintColor); }
  // Stores both colours; the dot keeps its paint until it is set or reset.
  void SetControlStyle(engine::Color onColor, engine::Color offColor) {
    currentPageIndicatorTintColor = onColor;
    pageIndicatorTintColor = offColor;
  }

 protected:
  void Awake() override { indicatorSprite = getComponent<engine::ui::Sprite>(); }

 private:
  void paint(engine::Color color) {
    if (!indicatorSprite) indicatorSprite = getComponent<engine::ui::Sprite>();
    if (indicatorSprite) indicatorSprite->setColor(color);
  }
};

class PageControlScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::ScrollView> PageScrollView;
  engine::Handle<engine::ui::Grid> PageGrid;
  engine::Handle<engine::ui::Grid> PageControlObjectGrid;
  std::vector<engine::Handle<engine::GameObject>> PageControlObjectList;
  int currentPage = 0;
  bool hidesForSinglePage = false;
  engine::Handle<engine::GameObject> PageControlTemplate;
  engine::Handle<engine::ui::CenterOnChild> Center;
  bool isHandlingEvents = true;

  void GeneratePageControl(int numPages, engine::Color onColor, engine::Color offColor);
  void ChangeControlIndex(int newIndex);
  void UpdateIndex();
  void RepositionGrid();

 protected:
  void Start() override;
};

}  // namespace quenbrook::lists
