#pragma once
// A row of the country-code picker (CountryListUI.h): the country's name, its dialling code
// and a highlight for the code that was chosen when the picker opened. Main thread only.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::lists {

class CountryRowUI : public QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::Sprite> Hightlight;
  engine::Handle<engine::ui::Label> CountryLabel;  // optional
  engine::Handle<engine::ui::Label> CodeLabel;     // optional
  std::string countryCode;
  std::string dialCode;  // what a tap on the row reports

  void Populate(const std::string& country, const std::string& countryCode, const std::string& dialCode,
                bool shouldHighlight);
  void HighlightRow(bool value);
};

}  // namespace quenbrook::lists
