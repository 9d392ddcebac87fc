/*
 * Binds one country to a pooled row: the codes are kept as data for the tap, while the labels and
 * the highlight are set where they exist.
 */
#include "ui/lists/CountryRowUI.h"

namespace quenbrook::lists {

void CountryRowUI::Populate(const std::string& country, const std::string& countryCode, const std::string& dialCode,
                            bool shouldHighlight) {
  this->countryCode = countryCode;
  this->dialCode = dialCode;
  if (CountryLabel) CountryLabel->setText(country);
  if (CodeLabel) CodeLabel->setText(dialCode);
  HighlightRow(shouldHighlight);
}

void CountryRowUI::HighlightRow(bool value) {
  if (Hightlight) Hightlight->gameObject().setActive(value);
}

}  // namespace quenbrook::lists
