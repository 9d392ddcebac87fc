#pragma once
// Paging controls over a scroll view with a centre-on-child.
//
// ScrollButtonControl: previous and next arrows that step the centre-on-child one page and
// report the page shown. SetActivePages subscribes once (drag finished, momentum, stop and the
// snap's end all report the centred page), takes the centre-on-child's children as the pages
// when it has none, shows the arrows for page 0 and centres the first page. Next shows on
// 0 ≤ page < last, previous from page 1 on and only with canScrollToPrev. Arrow taps are
// ignored while the momentum has an x or a y component above 0, or without a centre-on-child.
//
// ScrollUIHandler: follows the page the scroll settles on, as the page dots do
// (settlingChildIndex), reports it through OnCenter and offers decrement and increment steps.
// It subscribes when it starts (AddListeners); an index outside the pages is clamped and then
// hides both step buttons.
// Main thread only.
//
//   arrows->SetActivePages([&](int from) { logStep(from + 1); }, [&](int shown) { showContinue(); });
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/ScrollView.h"

namespace quenbrook::lists {

class ScrollButtonControl : public engine::Behaviour {
 public:
  using PageCallback = std::function<void(int pageIndex)>;

  engine::Handle<engine::ui::ScrollView> PageScrollView;
  engine::Handle<engine::GameObject> PrevButton, NextButton;
  engine::Handle<engine::ui::CenterOnChild> Center;
  std::vector<engine::Handle<engine::GameObject>> ActivePages;
  PageCallback OnNextButtonTapped, OnPageShown;
  bool isHandlingEvents = true;
  bool addedListeners = false;
  bool canScrollToPrev = false;
  bool isScrolling = false;
  int centerIndex = 0;

  void SetActivePages(PageCallback onNext, PageCallback onPageShown);
  void ShowButtons(int currIndex);

 protected:
  void Update() override;

 private:
  void addListeners();
  void pageShown();
  int centredIndex() const;
  void previous();
  void next();
  void centreOn(int index);
};

class ScrollUIHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::ScrollView> PageScrollView;
  engine::Handle<engine::GameObject> PageGrid;
  engine::Handle<engine::ui::CenterOnChild> Center;
  engine::Handle<engine::GameObject> DecrementButton, IncrementButton;
  std::function<void(int pageIndex)> OnCenter;
  int currentPage = 0;
  int numberOfPages = 0;

  void AddListeners();
  void ChangeControlIndex(int newIndex);
  void UpdateIndex();

 protected:
  void Start() override { AddListeners(); }

 private:
  engine::GameObject* pages() const;
  int pageCount() const;
  void centreOn(int index);

  bool listening_ = false;
};

}  // namespace quenbrook::lists
