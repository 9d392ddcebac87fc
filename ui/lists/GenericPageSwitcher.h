#pragma once
// One page at a time of a numbered set, shown through a single reusable item with previous and
// next arrows. Nothing scrolls or pools: every page change calls the owner's update with the
// new index and the same item, and the owner redraws it.
//
// Guarantees:
// - Populate takes a negative page index as 0; SetPageIndex does not clamp, as the arrows hide
//   at the ends: previous shows while PageIndex > 0, next while PageIndex < the count − 1.
// - A tap on an arrow steps PageIndex by one and calls the update, then that arrow's done
//   callback, both with the new index.
// - A missing arrow object or callback is skipped.
// Main thread only.
//
//   switcher->Populate(int(avatars.size()), [&](int page, auto& item) { show(item, avatars[page]); }, {}, {}, 0);
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextureWidget.h"

namespace quenbrook::lists {

template <class T>
class GenericPageSwitcher : public engine::Behaviour {
 public:
  using PageCallback = std::function<void(int pageIndex, T& item)>;

  engine::Handle<engine::GameObject> m_prevButton, m_nextButton;
  engine::Handle<T> m_item;
  PageCallback _onUpdate, _onNextDone, _onPrevDone;
  int PageIndex = 0;
  int _numItems = 0;

  void Populate(int numItems, PageCallback onUpdate, PageCallback onNextDone, PageCallback onPrevDone, int pageIndex) {
    _onUpdate = std::move(onUpdate);
    _onNextDone = std::move(onNextDone);
    _onPrevDone = std::move(onPrevDone);
    _numItems = numItems;
    PageIndex = pageIndex < 0 ? 0 : pageIndex;
    gameObject().setActive(true);
    notify(_onUpdate);
    updateArrows();
  }

  void SetPageIndex(int pageIndex) {
    PageIndex = pageIndex;
    notify(_onUpdate);
    updateArrows();
  }

  void ShowPrevButton(bool value) {
    if (m_prevButton) m_prevButton->setActive(value);
  }
  void ShowNextButton(bool value) {
    if (m_nextButton) m_nextButton->setActive(value);
  }

 protected:
  void Start() override {
    const engine::Handle<GenericPageSwitcher> self = engine::handleOf(*this);
    if (m_nextButton)
      engine::ui::EventListener::get(*m_nextButton).onClick.add([self](engine::GameObject&) {
        if (self) self->step(+1);
      });
    if (m_prevButton)
      engine::ui::EventListener::get(*m_prevButton).onClick.add([self](engine::GameObject&) {
        if (self) self->step(-1);
      });
  }

 private:
  void step(int by) {
    PageIndex += by;
    notify(_onUpdate);
    notify(by > 0 ? _onNextDone : _onPrevDone);
    updateArrows();
  }
  void notify(const PageCallback& callback) {
    if (callback && m_item) callback(PageIndex, *m_item);
  }
  void updateArrows() {
    ShowPrevButton(PageIndex > 0);
    ShowNextButton(PageIndex < _numItems - 1);
  }
};

// Steps through the default avatars of the small avatar chooser.
class MiniAvatarSwitcher : public GenericPageSwitcher<engine::ui::TextureWidget> {};

}  // namespace quenbrook::lists
