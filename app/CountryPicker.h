#pragma once
// The country-code picker on the popup layer ("PopupManager/CountrySearch"), which the phone
// field's code button opens through PopupManager::ShowCountrySearch: a card over a shade that
// takes every tap beside it, its header, a close button ("Close"), and the searchable list
// ("List", shown as it fills): the search field ("List/Search") over the rows of the country
// catalogue ("List/Rows/Item_<n>", each with its "Name", its "Code" and a highlight for the
// code the field held). Hidden until opened.
//
//   app::addCountryPicker(popupLayer(), *popups);
//
// Main thread only.
#include "engine/GameObject.h"
#include "ui/lists/CountryListUI.h"
#include "ui/popups/PopupManager.h"

namespace app {

engine::Handle<quenbrook::lists::CountryListUI> addCountryPicker(engine::GameObject& layer,
                                                                  quenbrook::ui::PopupManager& popups);

}  // namespace app
