/*
 * Runs a header whose search bar opens and closes by scaling its width between 0 and 1. Initialize
 * sets the look, the starting state and the owner's callbacks. AddListeners connects the buttons
 * and the input to OpenSearch, CloseSearch and Filter, and RemoveListeners undoes that with the
 * stored handles and ids.
 */
#include "ui/lists/QBHeaderWithSearchOption.h"

#include <utility>

#include "engine/Object.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::lists {

void QBHeaderWithSearchOption::Initialize(const std::string& headerBgColor, const std::string& headerLabel,
                                          bool hasSearchOption, bool isSearchEnabledByDefault,
                                          std::function<void(const std::string&)> onFilter,
                                          std::function<void(bool)> onSearchBarEnabled, bool shouldEnableDropShadow,
                                          const std::string& defaultSearchString, bool isInstant,
                                          const std::string& headerFontColor, int fontSize, const std::string& font,
                                          bool showCloseSearchIcon) {
  mHasSearchOption = hasSearchOption;
  if (mHeader) {
    mHeader->SetRowLabel(headerLabel, headerFontColor, fontSize, font);
    mHeader->SetBGColor(headerBgColor);
  }
  if (mMainSearchButton) mMainSearchButton->gameObject().setActive(hasSearchOption);
  if (mSearchSpaceSearchButton) mSearchSpaceSearchButton->gameObject().setActive(showCloseSearchIcon);
  // The bar is first snapped shut, which also disables a running tween, so an animated opening
  // starts from zero width. Opening by default does not call OnSearchBarEnabled; only OpenSearch
  // and CloseSearch do.
  ScaleBar(0, false);
  if (isSearchEnabledByDefault) {
    ScaleBar(1, !isInstant);
    if (mSearchInput) mSearchInput->setFocus(true);
  }
  if (mDropShadowEffect) mDropShadowEffect->setActive(shouldEnableDropShadow);
  OnFilterStart = std::move(onFilter);
  OnSearchBarEnabled = std::move(onSearchBarEnabled);
  // The text is set after the callbacks are stored, so a change the input reports for it reaches
  // the new onFilter and not the previous one.
  if (mSearchInput) mSearchInput->setValue(defaultSearchString);
}

void QBHeaderWithSearchOption::AddListeners() {
  auto subscribe = [this](const engine::Handle<engine::ui::EventListener>& button, void (QBHeaderWithSearchOption::*act)()) {
    // A missing button gives a subscription with an empty handle, which RemoveListeners passes
    // over.
    Subscription s{button, 0};
    if (button)
      s.id = button->onClick.add([header = engine::handleOf(*this), act](engine::GameObject&) {
        if (header) (header.get()->*act)();
      });
    return s;
  };
  // Call RemoveListeners before subscribing again: the ids are overwritten here, and without them
  // the earlier subscriptions could not be removed.
  open_ = subscribe(mMainSearchButton, &QBHeaderWithSearchOption::OpenSearch);
  close_ = subscribe(mSearchSpaceSearchButton, &QBHeaderWithSearchOption::CloseSearch);
  // Remembers which input was subscribed to, so removal reaches the right one even if mSearchInput
  // is reassigned meanwhile.
  input_ = mSearchInput;
  if (!input_) return;
  auto filter = [header = engine::handleOf(*this)](const std::string& text) {
    if (header) header->Filter(text);
  };
  changeId_ = input_->onChange.add(filter);
  submitId_ = input_->onSubmit.add(filter);
  input_->setValue("");
}

void QBHeaderWithSearchOption::RemoveListeners() {
  for (Subscription* s : {&open_, &close_}) {
    if (s->button) s->button->onClick.remove(s->id);
    *s = {};
  }
  if (input_) {
    input_->onChange.remove(changeId_);
    input_->onSubmit.remove(submitId_);
  }
  // Cleared like the button subscriptions, so a second call finds nothing to remove.
  input_ = {};
  if (mSearchSpace)
    if (engine::Handle<engine::ui::ScaleTween> tween = mSearchSpace->getComponent<engine::ui::ScaleTween>()) engine::destroy(tween);
}

void QBHeaderWithSearchOption::OpenSearch() {
  ScaleBar(1, true);
  if (mSearchInput) mSearchInput->setFocus(true);
  if (OnSearchBarEnabled) OnSearchBarEnabled(true);
}

void QBHeaderWithSearchOption::CloseSearch() {
  // The text is emptied before the owner hears that the bar has closed, so a callback that reads
  // the input finds it blank.
  if (mSearchInput) mSearchInput->setValue("");
  ScaleBar(0, true);
  if (OnSearchBarEnabled) OnSearchBarEnabled(false);
}

void QBHeaderWithSearchOption::Filter(const std::string& text) {
  // The input listeners are attached whether or not the header offers search; this flag is what
  // keeps text from the owner when it doesn't.
  if (mHasSearchOption && OnFilterStart) OnFilterStart(text);
}

void QBHeaderWithSearchOption::ScaleBar(float width, bool animated) {
  if (!mSearchSpace) return;
  // Only x changes: 0 folds the bar flat and 1 shows it at full width, with its height untouched.
  const engine::Vector3 scale{width, 1, 1};
  if (animated) {
    engine::ui::ScaleTween::begin(*mSearchSpace, kBarSeconds, scale);
    return;
  }
  // A tween still running would carry the bar on past the scale set here.
  if (engine::Handle<engine::ui::ScaleTween> tween = mSearchSpace->getComponent<engine::ui::ScaleTween>())
    tween->setEnabled(false);
  mSearchSpace->transform().setLocalScale(scale);
}

}  // namespace quenbrook::lists
