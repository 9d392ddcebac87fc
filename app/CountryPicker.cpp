/*
 * Builds the country picker's object tree out of the scene helpers and wires it from the inside
 * out: the row template goes into a grid, the grid and the search field into a popup list, and the
 * list into the picker. The picker is then handed to the popup manager and also returned.
 * Positions are offsets from the parent, and depths are steps above one base, so the parts stack
 * in a fixed order.
 */
#include "app/CountryPicker.h"

#include "app/SceneParts.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Root.h"
#include "ui/lists/CountryRowUI.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBPopupList.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

// Over the screens and the match overlays, under the alerts (which start at 100).
constexpr int kDepth = 94;
// The card leaves 20 on each side of a row: (640 - 600) / 2.
constexpr int kWidth = 640, kHeight = 1040, kRowWidth = 600, kRowHeight = 90, kListHeight = 740;
const engine::Color kInputInk{0.1f, 0.12f, 0.2f, 1};  // dark on the search field's light fill

Handle<GameObject> countryRow(GameObject& templates) {
  using quenbrook::lists::CountryRowUI;
  Handle<CountryRowUI> row = scene::listCell<CountryRowUI>(templates, "Row", 0, kRowWidth, kRowHeight, kDepth + 2);
  GameObject& o = row->gameObject();
  // Drawn 8 shorter than the 90 of the cell, so neighbouring rows show a gap between them.
  scene::sprite(o, "RowBackground", kDepth + 2, kRowWidth, kRowHeight - 8)->type = engine::ui::Sprite::Type::Sliced;
  // The code the field held when the picker opened: a mark down the row's left edge.
  row->Hightlight = scene::sprite(o, "Selected", kDepth + 3, 12, kRowHeight - 24, -kRowWidth / 2.0f + 16);
  row->Hightlight->type = engine::ui::Sprite::Type::Sliced;
  // The name, 400 wide around -70, ends at 130; the code, 130 wide around 220, starts at 155, so
  // the two stay apart.
  row->CountryLabel = scene::label(o, "Name", kDepth + 4, "", 400, -70);
  row->CountryLabel->alignment = engine::ui::Label::Alignment::Left;
  row->CodeLabel = scene::label(o, "Code", kDepth + 4, "", 130, 220);
  row->CodeLabel->alignment = engine::ui::Label::Alignment::Right;
  return engine::handleOf(o);
}

Handle<quenbrook::lists::QBPopupList> searchList(GameObject& picker) {
  Handle<GameObject> object = scene::child(picker, "List");
  object->setActive(false);  // the list shows as it fills
  Handle<GameObject> field = scene::button(*object, "Search", kDepth + 2, kRowWidth, 80, 0, 360);
  Handle<engine::ui::Sprite> box = field->getComponent<engine::ui::Sprite>();
  box->setSpriteName("SearchInput");
  box->type = engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::InputField> search = field->addComponent<engine::ui::InputField>();
  search->label = scene::label(*field, "Text", kDepth + 3, "", kRowWidth - 40);
  search->label->alignment = engine::ui::Label::Alignment::Left;
  search->label->setColor(kInputInk);
  search->caretColor = kInputInk;
  search->setDefaultText("Search a country or a code");

  // The centre comes to 300 - 370 - 20 = -90, so the rows run from 280 down to -460: 40 under the
  // search field, whose lower edge is at 320, and inside the card's -520.
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(
      *object, "Rows", kRowWidth, kListHeight, engine::ui::ScrollView::Movement::Vertical, 0, 300 - kListHeight / 2.0f - 20);
  Handle<GameObject> gridObject = scene::child(*object, "Grid");
  // Inactive before the grid component is added, so its references are set before it first wakes.
  gridObject->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> grid = gridObject->addComponent<quenbrook::lists::QBPoolableGrid>();
  grid->ScrollView = view;
  // The rows hang under the scroll view, not under the grid's own object, which only carries the
  // component.
  grid->GridItemsParent = engine::handleOf(view->gameObject());
  grid->GridItemTemplate = countryRow(*scene::child(*object, "Templates"));
  grid->minRowHeight = kRowHeight;

  Handle<quenbrook::lists::QBPopupList> list = object->addComponent<quenbrook::lists::QBPopupList>();
  list->SearchInput = search;
  list->SearchTable = grid;
  return list;
}

}  // namespace

Handle<quenbrook::lists::CountryListUI> addCountryPicker(GameObject& layer, quenbrook::ui::PopupManager& popups) {
  Handle<GameObject> object = scene::child(layer, "CountrySearch");
  // Hidden first, so the picker's button and list are in place before it is first shown.
  object->setActive(false);
  // A shade over the screen under the card: a tap beside the card reaches nothing under it.
  scene::button(*object, "FadedBg", kDepth - 1, 2 * engine::ui::Root::kPortraitHeight, 2 * engine::ui::Root::kPortraitHeight);
  scene::sprite(*object, "PopupCard", kDepth, kWidth, kHeight)->type = engine::ui::Sprite::Type::Sliced;
  // Moved 40 to the left: it ends at 200, clear of the close button, which starts at 235.
  scene::label(*object, "Header", kDepth + 1, "Choose your country code", 480, -40, 450);
  Handle<quenbrook::lists::CountryListUI> picker = object->addComponent<quenbrook::lists::CountryListUI>();
  picker->CloseButton = scene::button(*object, "Close", kDepth + 1, 70, 70, 270, 450);
  picker->SearchList = searchList(*object);
  popups.CountrySearchPopup = picker;
  return picker;
}

}  // namespace app
