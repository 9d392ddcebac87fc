#pragma once
// The header at the top of a searchable list: an inner header and a search bar that opens and
// closes by scaling its width (over 0.3 s, or at once), with an input whose every change or
// submit is handed to the owner's filter.
//
// Guarantees:
// - Initialize collapses the bar, opens it when search is on by default (at once when
//   instant) and focuses the input, stores the callbacks, and only then sets the input's text
//   to the default search string, so the filter sees it.
// - The opening button opens the bar, focuses the input and raises OnSearchBarEnabled(true);
//   the closing button empties the input first, then closes the bar and raises
//   OnSearchBarEnabled(false).
// - The buttons and the input are listened to only while the header is enabled (the input
//   is emptied on each enable); a disable drops any scale tween left on the bar, so a header
//   disabled and enabled again acts once on each tap.
// Main thread only.
//
//   search->Initialize("#ffffff", "Friends", true, false, filter, onBar, false, "", false, "000000", 0, "", true);
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "ui/lists/QBTableCells.h"

namespace quenbrook::lists {

class QBHeaderWithSearchOption : public QBTableCell {
 public:
  static constexpr float kBarSeconds = 0.3f;

  engine::Handle<QBTableHeader> mHeader;
  engine::Handle<engine::ui::EventListener> mMainSearchButton, mSearchSpaceSearchButton;
  engine::Handle<engine::GameObject> mSearchSpace;
  engine::Handle<engine::ui::InputField> mSearchInput;
  engine::Handle<engine::GameObject> mDropShadowEffect;
  std::function<void(const std::string&)> OnFilterStart;
  std::function<void(bool)> OnSearchBarEnabled;
  bool mHasSearchOption = false;

  void Initialize(const std::string& headerBgColor, const std::string& headerLabel, bool hasSearchOption,
                  bool isSearchEnabledByDefault, std::function<void(const std::string&)> onFilter,
                  std::function<void(bool)> onSearchBarEnabled, bool shouldEnableDropShadow,
                  const std::string& defaultSearchString, bool isInstant, const std::string& headerFontColor, int fontSize,
                  const std::string& font, bool showCloseSearchIcon);
  void SetHeaderAnchors(int left, int right, int bottom, int top) { SetRowLabelAnchors(left, right, bottom, top); }

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  void OpenSearch();
  void CloseSearch();
  void Filter(const std::string& text);
  // The bar's width scale, at once or over kBarSeconds.
  void ScaleBar(float width, bool animated);

  struct Subscription {
    engine::Handle<engine::ui::EventListener> button;
    engine::Event<engine::GameObject&>::Id id = 0;
  };
  Subscription open_, close_;
  engine::Handle<engine::ui::InputField> input_;
  engine::Event<const std::string&>::Id changeId_ = 0, submitId_ = 0;
};

}  // namespace quenbrook::lists
