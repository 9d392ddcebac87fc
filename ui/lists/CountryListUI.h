#pragma once
// The country-code picker: a searchable list of the country catalogue (in its order) from
// which the player picks the dialling code of a phone number; the rows of the code chosen
// when it opened are highlighted.
//
// Guarantees:
// - Show opens it (a second Show while it is open is ignored, whatever it brings) and fills
//   the list 0.2 s later with every country; the catalogue is read on the first opening only.
// - Searching matches the term, without its "+", as plain text against each name and each
//   dialling code without its "+", ignoring case: "91" and "+91" find the same countries, and
//   "(" or "[1" are looked for as such. A term that matches nothing shows every country;
//   clearing the search keeps the last list.
// - A tap on a row with a dialling code highlights it, reports the code and, when asked to,
//   closes the picker. Close (or the close button) hides it and drops a fill still waiting.
// Main thread only.
//
//   picker->Show(currentCode, true, [&](const std::string& code) { phone->SetCountryCode(code); });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "shell/catalogue/CountryCodeManager.h"
#include "ui/lists/QBPopupList.h"

namespace quenbrook::lists {

class CountryListUI : public engine::Behaviour {
 public:
  using Country = std::shared_ptr<CountryCodeConfig>;

  CountryListUI();

  engine::Handle<QBPopupList> SearchList;
  engine::Handle<engine::GameObject> CloseButton;  // optional
  std::vector<Country> CountryConfigs;
  std::vector<Country> FilteredConfigs;  // what the list shows: row i is entry i
  std::function<void(const std::string& dialCode)> OnCountrySelected;
  bool shouldCloseOnClick = false;
  bool isShowing = false;
  std::string oldCode;

  void Show(const std::string& codeSelected, bool shouldCloseOnClick, std::function<void(const std::string&)> callback);
  void Close();

 protected:
  void Start() override;

 private:
  void FillList();
  void OnRowUpdate(const std::string& searchString, int index, engine::GameObject& rowObject);
  void OnRowClick(engine::GameObject& rowObject);
  void OnFilter(const std::string& searchString);
  bool loaded_ = false;
};

}  // namespace quenbrook::lists
