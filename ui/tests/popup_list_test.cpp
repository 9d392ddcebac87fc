// The searchable popup list and the country-code picker on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/tests/AppFolders.h"
#include "lists_support.h"
#include "shell/catalogue/CountryCodeManager.h"
#include "ui/lists/CountryListUI.h"
#include "ui/lists/CountryRowUI.h"
#include "ui/lists/QBPopupList.h"

namespace quenbrook::lists::testing {
namespace {

using Strings = std::vector<std::string>;

// A popup list (inactive until populated) with a search field over a list of 400 with rows of
// 50, all under `parent`.
class PopupScene : public ListScene {
 protected:
  // The row type is a parameter so that a subclass can list its own rows. The returned row is
  // handed back for the caller to finish wiring before the list is populated, while search, popup
  // and the inherited grid are left as members for the tests.
  template <class Row = QBPoolableGridItem>
  Handle<Row> makePopup(GameObject& parent) {
    Handle<GameObject> object = GameObject::create("Popup", parent);
    object->setActive(false);
    Handle<GameObject> field = GameObject::create("Search", *object);
    search = field->addComponent<engine::ui::InputField>();
    search->label = field->addComponent<engine::ui::Label>();
    Handle<Row> row = makeList<Row>(400, 50, Movement::Vertical, object.get());
    popup = object->addComponent<QBPopupList>();
    popup->SearchInput = search;
    popup->SearchTable = grid;
    return row;
  }

  Handle<engine::ui::InputField> search;
  Handle<QBPopupList> popup;
};

TEST_F(PopupScene, PopulateEmptiesAnOldSearchBeforeTheFirstRowIsBound) {
  makePopup(*rootObject);
  // The text is set first so that a late clearing would show: the first callback would then record
  // "ind" instead of an empty string.
  search->setValue("ind");
  Strings searches;
  // Five rows of 50 need 250 of the list's 400, so they are bound together and the callback runs
  // exactly five times.
  popup->Populate(
      5, [&](const std::string& text, int, GameObject&) { searches.push_back(text); }, nullptr, nullptr);
  EXPECT_EQ(searches, Strings(5, ""));
  EXPECT_TRUE(popup->gameObject().activeSelf());
}

TEST_F(PopupScene, ReloadStartsAtTheFirstEntryAndScrollingToAnIndexKeepsTheCount) {
  makePopup(*rootObject);
  popup->Populate(30, nullptr, nullptr, nullptr);
  // Thirty rows are 1500 tall in a view of 400, so the view can scroll by up to 1100 and entry 10,
  // at 500, can reach the top.
  popup->ScrollToIndex(10);
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 10);
  EXPECT_EQ(grid->maxNumItems, 30);
  popup->ReloadData(20);
  EXPECT_EQ(grid->GetRow(0)->DataIndex, 0);
  EXPECT_EQ(grid->maxNumItems, 20);
}

TEST_F(PopupScene, SearchChangesAndSubmitsReachTheOwnerOnlyWhileOpenAndTapsGiveTheRow) {
  makePopup(*rootObject);
  Strings filtered;
  std::vector<GameObject*> tapped;
  popup->Populate(
      5, nullptr, [&](GameObject& row) { tapped.push_back(&row); },
      [&](const std::string& text) { filtered.push_back(text); });
  ui.focus(engine::handleOf(search->gameObject()));
  ui.type("in");
  ui.submit();
  // The two keystrokes give "i" and "in"; the submit reports the unchanged text once more, which
  // is the third entry.
  EXPECT_EQ(filtered, (Strings{"i", "in", "in"}));

  ui.click(engine::handleOf(grid->GetRow(2)->gameObject()));
  EXPECT_EQ(tapped, (std::vector<GameObject*>{&grid->GetRow(2)->gameObject()}));

  popup->Close();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  search->setValue("closed");
  EXPECT_EQ(filtered.size(), 3u);
}

// The picker over a small catalogue: rows with a name, a code and a highlight.
class CountryPicker : public PopupScene {
 protected:
  CountryPicker() {
    engine::Application::setScreenSize(1080, 1920);  // the folders' configuration reset it
    // The entries are chosen for the cases below: "91" is part of both +91 and +291, two countries
    // share +1, "ind" begins two names, and one name has brackets for the plain-text terms.
    folders.writeResource(CountryCodeManager::FILE_NAME(), R"json({"countrycodes":[
      {"name":"India","dial_code":"+91","code":"IN"},
      {"name":"Eritrea","dial_code":"+291","code":"ER"},
      {"name":"United States","dial_code":"+1","code":"US"},
      {"name":"Canada","dial_code":"+1","code":"CA"},
      {"name":"Falkland Islands (Malvinas)","dial_code":"+500","code":"FK"},
      {"name":"Indonesia","dial_code":"+62","code":"ID"}]})json");
    CountryCodeManager::Instance()->Refresh();

    pickerObject = GameObject::create("Picker", *rootObject);
    pickerObject->setActive(false);
    Handle<CountryRowUI> row = makePopup<CountryRowUI>(*pickerObject);
    auto label = [&](const char* name) {
      return GameObject::create(name, row->gameObject())->addComponent<engine::ui::Label>();
    };
    row->CountryLabel = label("Name");
    row->CodeLabel = label("Code");
    row->Hightlight = GameObject::create("Highlight", row->gameObject())->addComponent<engine::ui::Sprite>();
    closeButton = tappable("Close", 80, 80, 300, 500, pickerObject.get());
    picker = pickerObject->addComponent<CountryListUI>();
    picker->SearchList = popup;
    picker->CloseButton = engine::handleOf(closeButton->gameObject());
  }
  // The catalogue is reached through a shared instance, so the six countries are cleared before
  // another test can read them.
  ~CountryPicker() override { CountryCodeManager::Instance()->Clear(); }

  void open(const std::string& code, bool closeOnClick = false) {
    picker->Show(code, closeOnClick, [this](const std::string& chosen) { chosen_.push_back(chosen); });
    ui.runFor(0.25);  // the list fills 0.2 s after opening
  }
  // The cast is unchecked and holds because this fixture builds its list with CountryRowUI rows.
  // The position counts from the top of the view, not from the first entry.
  CountryRowUI& rowAt(int position) { return static_cast<CountryRowUI&>(*grid->GetRow(position)); }
  // The names on the bound rows, top to bottom, and those of the highlighted ones.
  Strings shown(bool highlightedOnly = false) {
    Strings names;
    for (int p = 0; grid->GetRow(p); ++p) {
      CountryRowUI& row = rowAt(p);
      // A negative DataIndex marks a row that stands for no entry; it is skipped so that its label
      // is not taken for a country.
      if (row.DataIndex < 0 || (highlightedOnly && !row.Hightlight->gameObject().activeSelf())) continue;
      names.push_back(row.CountryLabel->text());
    }
    return names;
  }

  vintor::testing::AppFolders folders;
  Handle<GameObject> pickerObject;
  Handle<engine::ui::Sprite> closeButton;
  Handle<CountryListUI> picker;
  Strings chosen_;
  const Strings all{"India", "Eritrea", "United States", "Canada", "Falkland Islands (Malvinas)", "Indonesia"};
};

TEST_F(CountryPicker, SearchesNamesAndCodesWithoutThePlusShowingEveryCountryForNoMatch) {
  open("");
  EXPECT_EQ(shown(), all);
  EXPECT_EQ(rowAt(0).CodeLabel->text(), "+91");
  ui.focus(engine::handleOf(search->gameObject()));
  ui.type("91");
  EXPECT_EQ(shown(), (Strings{"India", "Eritrea"}));
  // Eritrea's +291 does not contain "+91", so finding it shows that the plus is dropped from the
  // term before the comparison.
  search->setValue("+91");
  EXPECT_EQ(shown(), (Strings{"India", "Eritrea"}));
  search->setValue("IND");
  EXPECT_EQ(shown(), (Strings{"India", "Indonesia"}));
  search->setValue("zz");
  EXPECT_EQ(shown(), all);
  search->setValue("ind");
  search->setValue("");
  EXPECT_EQ(shown(), (Strings{"India", "Indonesia"})) << "clearing keeps the last list";

  picker->Close();
  open("");
  EXPECT_EQ(shown(), all) << "the next opening starts whole";
  EXPECT_EQ(search->value(), "");
}

TEST_F(CountryPicker, TermsAreMatchedAsPlainText) {
  open("");
  struct Case {
    const char* term;
    Strings shown;
  };
  // An empty list stands for no match, which the picker answers with the whole catalogue. The term
  // "s (m" finds "Islands (Malvinas)" across the space and regardless of case.
  const Case cases[] = {
      {"(", {"Falkland Islands (Malvinas)"}},
      {"s (m", {"Falkland Islands (Malvinas)"}},
      {"[1", {}},
      {"+*", {}},
      {".", {}},
      {"\\d", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    search->setValue(c.term);
    EXPECT_EQ(shown(), c.shown.empty() ? all : c.shown);
  }
}

TEST_F(CountryPicker, HighlightsExactlyTheRowsOfTheCodeItOpenedWith) {
  struct Case {
    const char* code;
    Strings highlighted;
  };
  // The code is compared whole: "+1" marks its two countries but not +91 or +291. The Close at the
  // end of a round is needed because a Show while open is ignored.
  for (const Case& c : {Case{"+91", {"India"}}, Case{"+1", {"United States", "Canada"}}, Case{"", {}}}) {
    SCOPED_TRACE(c.code);
    open(c.code);
    EXPECT_EQ(shown(true), c.highlighted);
    picker->Close();
  }
}

TEST_F(CountryPicker, ATapReportsTheCodeAndASecondShowWhileOpenIsIgnored) {
  open("+91");
  Strings second;
  // Everything differs from the first call, the code, the closing flag and the callback, so the
  // checks below would catch whichever of them took effect.
  picker->Show("+1", true, [&](const std::string& code) { second.push_back(code); });
  ui.runFor(0.25);
  EXPECT_EQ(shown(true), Strings{"India"});

  ui.click(engine::handleOf(rowAt(2).gameObject()));  // United States
  EXPECT_EQ(chosen_, Strings{"+1"});
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(rowAt(2).Hightlight->gameObject().activeSelf());
  EXPECT_TRUE(picker->isShowing) << "the first opening did not ask to close";

  ui.click(engine::handleOf(closeButton->gameObject()));
  EXPECT_FALSE(picker->isShowing);
  EXPECT_FALSE(pickerObject->activeSelf());

  open("", true);
  ui.click(engine::handleOf(rowAt(1).gameObject()));
  EXPECT_EQ(chosen_, (Strings{"+1", "+291"}));
  EXPECT_FALSE(pickerObject->activeSelf()) << "asked to close on a choice";
}

TEST_F(CountryPicker, ClosingBeforeTheListFillsDropsTheFill) {
  picker->Show("", false, nullptr);
  // The fill is due 0.2 s after Show: closing at 0.1 s comes before it, and the 0.3 s run
  // afterwards goes past the moment it would have run.
  ui.runFor(0.1);
  picker->Close();
  picker->gameObject().setActive(true);  // still there, for the invocation to run if it were due
  ui.runFor(0.3);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(grid->GridItemList.empty());
}

}  // namespace
}  // namespace quenbrook::lists::testing
