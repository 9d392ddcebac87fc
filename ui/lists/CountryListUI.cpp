/*
 * Runs a country picker on top of a searchable popup list. Show resets the filtered entries and
 * schedules FillList, which hands the list three callbacks: one binds a row, one handles a tap and
 * one handles a search. FilteredConfigs is the state they share: OnFilter replaces it and then
 * reloads the list, and OnRowUpdate reads it by row index. Close undoes Show, and both it and a
 * new Show cancel a fill that is still waiting.
 */
#include "ui/lists/CountryListUI.h"

#include <algorithm>
#include <utility>

#include "engine/Threads.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/UtilLists.h"
#include "framework/UtilText.h"
#include "ui/lists/CountryRowUI.h"

namespace quenbrook::lists {

namespace {

constexpr float kFillDelay = 0.2f;

std::string withoutPlus(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '+'), text.end());
  return text;
}

}  // namespace

// Show and Close refer to the delayed fill by this name, so the string must stay the same in all
// three places.
CountryListUI::CountryListUI() { registerOperation("FillList", &CountryListUI::FillList); }

void CountryListUI::Start() {
  engine::GameObject* button = CloseButton.get();
  if (!button) return;
  const engine::Handle<CountryListUI> picker = engine::handleOf(*this);
  // A button's own click, so a disabled close button does not close.
  if (engine::Handle<engine::ui::Button> tappable = button->getComponent<engine::ui::Button>()) {
    tappable->onClick.add([picker] {
      if (picker) picker->Close();
    });
    return;
  }
  engine::Handle<engine::ui::EventListener> listener = button->getComponent<engine::ui::EventListener>();
  // The object may come without a listener; an existing one is reused, so its other handlers stay.
  if (!listener) listener = button->addComponent<engine::ui::EventListener>();
  listener->onClick.add([picker](engine::GameObject&) {
    if (picker) picker->Close();
  });
}

void CountryListUI::Show(const std::string& codeSelected, bool shouldCloseOnClick,
                         std::function<void(const std::string&)> callback) {
  engine::assertMainThread("CountryListUI::Show");
  if (isShowing) return;
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  // Set before the fill is scheduled, so a second Show during the delay is already ignored.
  isShowing = true;
  oldCode = codeSelected;
  if (!loaded_) {
    CountryConfigs = CountryCodeManager::AllCountryCodes();
    loaded_ = true;
  }
  // Drops the filter left from an earlier opening, since the catalogue itself is not read again.
  FilteredConfigs = CountryConfigs;
  OnCountrySelected = std::move(callback);
  this->shouldCloseOnClick = shouldCloseOnClick;
  cancelInvoke("FillList");
  invoke("FillList", kFillDelay);
}

void CountryListUI::FillList() {
  if (!SearchList) return;
  const engine::Handle<CountryListUI> self = engine::handleOf(*this);
  // The list keeps these callbacks, so they hold a handle to the picker and do nothing once it is
  // gone.
  SearchList->Populate(
      int(FilteredConfigs.size()),
      [self](const std::string& search, int index, engine::GameObject& row) {
        if (self) self->OnRowUpdate(search, index, row);
      },
      [self](engine::GameObject& row) {
        if (self) self->OnRowClick(row);
      },
      [self](const std::string& search) {
        if (self) self->OnFilter(search);
      });
}

void CountryListUI::Close() {
  cancelInvoke("FillList");
  if (SearchList) SearchList->Close();
  isShowing = false;
  gameObject().setActive(false);
}

void CountryListUI::OnRowUpdate(const std::string&, int index, engine::GameObject& rowObject) {
  engine::Handle<CountryRowUI> row = rowObject.getComponent<CountryRowUI>();
  // A row without the component, an index outside the filtered entries or a null entry leaves the
  // row as it was.
  if (!row || index < 0 || index >= int(FilteredConfigs.size()) || !FilteredConfigs[size_t(index)]) return;
  const CountryCodeConfig& country = *FilteredConfigs[size_t(index)];
  const std::string dialCode = country.DialCode();
  // The comparison is by dialling code, so countries that share one are highlighted together; an
  // empty oldCode highlights none.
  row->Populate(country.Name(), country.CountryCode(), dialCode, !oldCode.empty() && oldCode == dialCode);
}

void CountryListUI::OnRowClick(engine::GameObject& rowObject) {
  engine::Handle<CountryRowUI> row = rowObject.getComponent<CountryRowUI>();
  if (!row || row->dialCode.empty()) return;
  row->HighlightRow(true);
  const std::string dialCode = row->dialCode;  // the callback may rebind the row
  // The code is reported before Close, so the callback still finds isShowing true and a Show made
  // from inside it is ignored.
  if (OnCountrySelected) OnCountrySelected(dialCode);
  if (shouldCloseOnClick) Close();
}

void CountryListUI::OnFilter(const std::string& searchString) {
  if (!searchString.empty()) {
    // The term is the player's text, matched literally (never as a pattern).
    const std::string term = withoutPlus(searchString);
    FilteredConfigs = vintor::Util::FilterList(CountryConfigs, [&term](const Country& country) {
      return country && (vintor::Util::ContainsTerm(country->Name(), term) ||
                         vintor::Util::ContainsTerm(withoutPlus(country->DialCode()), term));
    });
    if (FilteredConfigs.empty()) FilteredConfigs = CountryConfigs;
  }
  // Must follow the change of FilteredConfigs, because OnRowUpdate looks rows up in it by index;
  // the new count keeps both in step.
  if (SearchList) SearchList->ReloadData(int(FilteredConfigs.size()));
}

}  // namespace quenbrook::lists
