// The table's cells: labels and their three colour readers, headers, footers, toggle rows,
// the search header and the developer sample.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "lists_support.h"
#include "platform/ui/CustomButton.h"
#include "ui/home/MiniLeaderboardView.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBTableCells.h"
#include "ui/lists/QBTableTest.h"

namespace quenbrook::lists::testing {
namespace {

using engine::Color;

// Tests the table's cells at two levels: some are built alone and driven through their setters,
// others are spawned and clicked inside a working table. The fixtures create objects under the
// scene root and wire by hand the parts each cell expects. Callbacks write section, row or state
// into string lists, so a test can check order and number together. Frames must run before a cell
// that wires its taps on start can react, while cells that listen on enable are switched off and
// on instead.
class TableCells : public ListScene {
 protected:
  template <class T>
  Handle<T> child(GameObject& parent, const char* name) {
    return GameObject::create(name, parent)->addComponent<T>();
  }
  Handle<GameObject> object(const char* name) { return GameObject::create(name, *rootObject); }
  // Raises the click event on the listener itself, without a pointer, so it reaches subscribers
  // even when the button has no size or its object is inactive.
  void tap(engine::ui::EventListener& button) { button.onClick.raise(button.gameObject()); }
};

// The setters differ in what they accept and in how they fail. A row label takes bare hex such as
// "ff0000" and turns white on a code it cannot read; the background takes "#ff0000" and keeps its
// colour on one it cannot read; SetBG takes a ready colour. Merging these into one parser would
// change what existing codes show.
TEST_F(TableCells, TheThreeColourReadersStayDistinct) {
  Handle<QBTableCell> cell = object("Cell")->addComponent<QBTableCell>();
  cell->RowLabel = child<engine::ui::Label>(cell->gameObject(), "Label");
  cell->BG = child<engine::ui::Sprite>(cell->gameObject(), "BG");
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};

  // Grey is neither the white of a failed read nor any colour set below, so an untouched colour
  // can be told from a changed one.
  cell->RowLabel->setColor(grey);
  cell->SetRowLabel("Ann", "");
  EXPECT_EQ(cell->RowLabel->color(), grey) << "no code: the colour stays";
  cell->SetRowLabel("Ann", "ff0000");
  EXPECT_EQ(cell->RowLabel->color(), red);
  cell->SetRowLabel("Ann", "#ff0000");
  EXPECT_EQ(cell->RowLabel->color(), Color::white()) << "a hex code takes no '#': unreadable is white";
  cell->SetRowLabel("Bo", "00ff00", 30, "Bold");
  EXPECT_EQ(cell->RowLabel->text(), "Bo");
  EXPECT_EQ(cell->RowLabel->fontSize(), 30);

  cell->BG->setColor(grey);
  cell->SetBGColor("ff0000");
  EXPECT_EQ(cell->BG->color(), grey) << "an HTML colour needs its '#': unreadable changes nothing";
  cell->SetBGColor("#00ff00");
  EXPECT_EQ(cell->BG->color(), green);
  cell->BG->setSpriteName("card");
  cell->SetBG("", red);
  EXPECT_EQ(cell->BG->spriteName(), "card");
  EXPECT_EQ(cell->BG->color(), red);

  // Without its label, sprite and widget every setter is nothing.
  Handle<QBTableCell> bare = object("Bare")->addComponent<QBTableCell>();
  bare->SetRowLabel("x", "ff0000", 20, "Bold");
  bare->SetBGColor("#ff0000");
  bare->SetDimensions(10, 10);
  bare->HideCell(true);
  EXPECT_EQ(bare->Height(), 0);
}

TEST_F(TableCells, HeadersFootersAndTheirOptionalParts) {
  Handle<QBTableHeader> header = object("Header")->addComponent<QBTableHeader>();
  header->RowLabel = child<engine::ui::Label>(header->gameObject(), "Label");
  header->DescLabel = child<engine::ui::Label>(header->gameObject(), "Desc");
  std::vector<std::string> refreshed;
  header->PopulateWithDesc("Friends", "", [&](int s, int r) { refreshed.push_back(std::to_string(s) + "," + std::to_string(r)); });
  EXPECT_EQ(header->DescLabel->transform().localScale(), Vector3(1, 0, 1)) << "an empty description collapses";
  header->PopulateWithDesc("Friends", "3 online", nullptr);
  EXPECT_EQ(header->DescLabel->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(header->DescLabel->text(), "3 online");
  // The call before passed no callback, so one must be given again before the refresh is
  // triggered.
  header->PopulateWithDesc("Friends", "", [&](int s, int r) { refreshed.push_back(std::to_string(s) + "," + std::to_string(r)); });
  // The indices are set after the cell is populated and still appear in the report as "2,0", so
  // they are read when the refresh fires and not stored with the callback.
  header->SectionIndex = 2;
  header->RowIndex = 0;
  header->TriggerRefresh();
  EXPECT_EQ(refreshed, std::vector<std::string>{"2,0"});

  Handle<QBTableFooter> footer = object("Footer")->addComponent<QBTableFooter>();
  footer->RowLabel = child<engine::ui::Label>(footer->gameObject(), "Label");
  footer->mUnderLine = GameObject::create("Underline", footer->gameObject());
  footer->mFooterBtn = GameObject::create("More", footer->gameObject());
  footer->gameObject().setActive(false);
  footer->gameObject().setActive(true);  // enabled again: the button is listened to once
  std::vector<std::string> tapped;
  footer->Populate("", [&](int s, int r) { tapped.push_back(std::to_string(s) + "," + std::to_string(r)); }, "ff0000", true);
  EXPECT_FALSE(footer->mUnderLine->activeSelf()) << "no text, no underline";
  // Populate takes the tap callback anew each time, so the one already stored is handed back in to
  // keep the same list recording.
  footer->Populate("See all", footer->onFooterItemClick, "ff0000", true);
  EXPECT_TRUE(footer->mUnderLine->activeSelf());
  EXPECT_EQ(footer->RowLabel->color(), Color(1, 0, 0, 1));
  footer->SectionIndex = 1;
  footer->RowIndex = 4;
  tap(engine::ui::EventListener::get(*footer->mFooterBtn));
  // One entry, not two, is the proof that switching the footer off and on did not leave a second
  // subscription behind.
  EXPECT_EQ(tapped, std::vector<std::string>{"1,4"});

  Handle<QBTableHeaderWithButton> withButton = object("Header with button")->addComponent<QBTableHeaderWithButton>();
  withButton->m_Button = child<CustomButton>(withButton->gameObject(), "Button");
  withButton->m_Button->BtnIcon = child<engine::ui::Sprite>(withButton->m_Button->gameObject(), "Icon");
  ui.runFrames(1);  // started: the button's tap is wired
  withButton->Populate("Groups", "plus", nullptr, nullptr);
  EXPECT_FALSE(withButton->m_Button->gameObject().activeSelf()) << "no tap callback, no button";
  int taps = 0;
  withButton->Populate("Groups", "plus", [&] { ++taps; }, nullptr);
  EXPECT_TRUE(withButton->m_Button->gameObject().activeSelf());
  EXPECT_EQ(withButton->m_Button->BtnIcon->spriteName(), "plus");
  tap(engine::ui::EventListener::get(withButton->m_Button->gameObject()));
  EXPECT_EQ(taps, 1);
}

// A table of toggle cells in which each reported tap is logged with the cell's state at that
// moment, for example "2 cleared". Reading the state inside the callback is what reveals whether
// the mark was flipped before the table was told.
class ToggleRows : public ListScene {
 protected:
  void SetUp() override {
    Handle<QBTableCellToggle> toggle = makeTable<QBTableCellToggle>(400);
    toggle->m_SelectionSprite = GameObject::create("Mark", toggle->gameObject())->addComponent<engine::ui::Sprite>();
    // The parentheses matter: this is one section of 30 rows, whereas braces would make two
    // sections of 1 and 30 rows.
    table->Populate(std::make_shared<std::vector<int>>(1, 30), -1, -1, false, -1, engine::ui::Pivot::Top);
    table->OnRowClicked.add([&](int, int r, QBTableCell& cell) {
      clicks.push_back(std::to_string(r) + (static_cast<QBTableCellToggle&>(cell).IsSelected() ? " selected" : " cleared"));
    });
    ui.runFrames(1);  // the cells start: their taps are wired
    // Row 2 of section 0 is the cell under test, which is why the log entries begin with 2. It is
    // looked up after the frame has run, once the cells have started.
    cell = engine::handleCast<QBTableCellToggle>(table->GetTableCellFor(0, 2));
  }
  std::string mark() const { return cell->m_SelectionSprite->spriteName(); }

  Handle<QBTableCellToggle> cell;
  std::vector<std::string> clicks;
};

TEST_F(ToggleRows, ARowNeverEnabledIgnoresTapsAndTheSameSelectionChangesNothing) {
  // A name the cell itself does not use, so any write to the mark would show.
  cell->m_SelectionSprite->setSpriteName("as scened");
  ui.click(engine::handleOf(cell->gameObject()));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(cell->IsSelected());
  // The cell is already cleared, so this must return without touching the sprite; a real change
  // would replace the name.
  cell->IsSelected(false);
  EXPECT_EQ(mark(), "as scened");
  // Disabling dims the mark to 0.4, and the selection that follows brings it back to full alpha
  // along with the tick. Selecting by code therefore works on a disabled row, although a tap does
  // not.
  cell->EnableRow(false);
  EXPECT_EQ(cell->m_SelectionSprite->alpha(), 0.4f);
  cell->IsSelected(true);
  EXPECT_EQ(mark(), "circle_tick");
  EXPECT_EQ(cell->m_SelectionSprite->alpha(), 1);
}

TEST_F(ToggleRows, ATapFlipsTheMarkBeforeTheTableHearsAndDuringADragOnlyTheMark) {
  cell->EnableRow(true);
  cell->IsSelected(true);
  ui.click(engine::handleOf(cell->gameObject()));
  EXPECT_EQ(mark(), "circle_outline");
  EXPECT_EQ(clicks, std::vector<std::string>{"2 cleared"});

  // The pointer stays down after the drag, so the table is still dragging until the release below.
  ui.drag(engine::handleOf(panel->gameObject()), {0, 30}, 3);
  ASSERT_TRUE(table->IsDragging());
  // Called directly because the pointer is busy with the drag. The cell flips its own mark
  // whatever the table is doing; it is the table that withholds the report, so the two can differ
  // in what they have seen.
  cell->HandleItemClick(cell->gameObject());
  ui.release();
  EXPECT_EQ(mark(), "circle_tick");
  EXPECT_TRUE(cell->IsSelected());
  EXPECT_EQ(clicks.size(), 1u) << "the table reports no tap during a drag";
}

// Builds a search header from its parts: a header with label and background, a button that opens
// the search bar, and inside the bar a close button and the input. One list takes each text sent
// to the filter and the other each opening or closing.
class SearchHeader : public TableCells {
 protected:
  void SetUp() override {
    search = object("Search")->addComponent<QBHeaderWithSearchOption>();
    GameObject& o = search->gameObject();
    search->mHeader = child<QBTableHeader>(o, "Header");
    search->mHeader->RowLabel = child<engine::ui::Label>(search->mHeader->gameObject(), "Label");
    search->mHeader->BG = child<engine::ui::Sprite>(search->mHeader->gameObject(), "BG");
    search->mMainSearchButton = child<engine::ui::EventListener>(o, "Open");
    search->mSearchSpace = GameObject::create("Bar", o);
    search->mSearchSpaceSearchButton = child<engine::ui::EventListener>(*search->mSearchSpace, "Close");
    search->mSearchInput = child<engine::ui::InputField>(*search->mSearchSpace, "Input");
    search->mDropShadowEffect = GameObject::create("Shadow", o);
    // The parts are assigned after the component was added to an active object, so it has to be
    // enabled again for its listeners to attach to them.
    o.setActive(false);
    o.setActive(true);  // its listeners are added on enable
  }
  // The first flag says whether the bar starts open, the second whether it opens without
  // animation. The default search text is "an" in both cases.
  void initialize(bool byDefault, bool instant) {
    search->Initialize("#00ff00", "Players", true, byDefault, [&](const std::string& text) { filtered.push_back(text); },
                       [&](bool open) { bar.push_back(std::string(open ? "open" : "closed") + " with '" + search->mSearchInput->value() + "'"); },
                       false, "an", instant, "ff0000", 24, "", true);
  }
  // The bar opens by horizontal scale, so 0 is closed, 0.5 is halfway and 1 is fully open.
  float width() const { return search->mSearchSpace->transform().localScale().x; }

  Handle<QBHeaderWithSearchOption> search;
  std::vector<std::string> filtered, bar;
};

TEST_F(SearchHeader, OpensAtOnceOrOverThreeTenthsOfASecondAndFiltersFromItsDefault) {
  struct Case {
    bool byDefault, instant;
    float at0, at015, at03;
  };
  // Opening takes 0.3 seconds, so nine frames, or 0.15, give half the width, and the next 0.2
  // seconds run past the end. The last case starts with the bar left open by the one before and
  // expects 0 straight away, so starting closed is not animated.
  for (const Case c : {Case{true, true, 1, 1, 1}, Case{true, false, 0, 0.5f, 1}, Case{false, false, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.byDefault) + std::to_string(c.instant));
    // One header serves all the cases, so focus, input and log are reset first. The log is cleared
    // last because changing the input can itself reach the filter.
    ui.unfocus();
    search->mSearchInput->setValue("");
    filtered.clear();
    initialize(c.byDefault, c.instant);
    EXPECT_EQ(filtered, std::vector<std::string>{"an"}) << "the default search reaches the filter once stored";
    EXPECT_EQ(width(), c.at0);
    EXPECT_EQ(search->mSearchInput->isSelected(), c.byDefault);
    ui.runFrames(9);  // 0.15 s
    EXPECT_NEAR(width(), c.at015, 0.02f);
    ui.runFor(0.2);
    EXPECT_EQ(width(), c.at03);
  }
  EXPECT_EQ(search->mHeader->RowLabel->text(), "Players");
  EXPECT_EQ(search->mHeader->RowLabel->fontSize(), 24);
  EXPECT_EQ(search->mHeader->BG->color(), Color(0, 1, 0, 1));
  EXPECT_FALSE(search->mDropShadowEffect->activeSelf());
}

TEST_F(SearchHeader, ClosingEmptiesTheInputFirstAndAReEnabledHeaderActsOncePerTap) {
  initialize(false, true);
  search->gameObject().setActive(false);
  search->gameObject().setActive(true);
  tap(*search->mMainSearchButton);
  EXPECT_TRUE(search->mSearchInput->isSelected());
  // Gives the input something to lose: if the bar reported its closing before the input was
  // emptied, the log would show 'ann'.
  search->mSearchInput->setValue("ann");
  tap(*search->mSearchSpaceSearchButton);
  // Exactly two entries for two taps show that enabling the header again did not double its
  // listeners.
  EXPECT_EQ(bar, (std::vector<std::string>{"open with ''", "closed with ''"}));
  EXPECT_EQ(filtered.back(), "") << "emptied through the filter";
  // Closing is animated too, so the width is checked after slightly more than the 0.3 seconds it
  // takes.
  ui.runFor(0.35);
  EXPECT_EQ(width(), 0);

  search->gameObject().setActive(false);
  // The event is raised directly and still arrives at the button's listener, so silence here means
  // the header has unsubscribed on disable.
  tap(*search->mMainSearchButton);
  EXPECT_EQ(bar.size(), 2u) << "a disabled header hears nothing";
}

TEST_F(TableCells, TheSampleFillsFiftyRowsAfterAFifthOfASecondAndATapRemovesOne) {
  makeTable(400);
  Handle<QBTableTest> sample = object("Sample")->addComponent<QBTableTest>();
  // Everything the sample needs is assigned before the next frame runs, since its delayed fill
  // works on this table.
  sample->Table = table;
  sample->MiniLeaderboard = object("Mini")->addComponent<home::MiniLeaderboardView>();
  sample->MiniLeaderboard->m_headerLabel = object("Header")->addComponent<engine::ui::Label>();
  sample->AddRowButton = object("Add")->addComponent<engine::ui::EventListener>();
  ui.runFor(0.15);
  EXPECT_TRUE(table->GridItemList.empty());
  // Brings the total to 0.25 seconds, just past the fill delay of 0.2; the check above was made at
  // 0.15.
  ui.runFor(0.1);
  ASSERT_EQ(*table->sections, std::vector<int>{50});
  ui.runFor(0.3);  // past the reset the fill asked for; the cells have started

  ui.click(engine::handleOf(table->GetTableCellFor(0, 3)->gameObject()));
  EXPECT_EQ(*table->sections, std::vector<int>{49});
  // After the removal the cells must be numbered without a gap. The first 18 are checked to run
  // from 0 to 17, so the rows that followed row 3 have each moved up by one.
  EXPECT_EQ(table->GridItemList.front()->SectionIndex, 0);
  EXPECT_EQ(table->GridItemList.front()->RowIndex, 0);
  for (size_t i = 0; i < 18; ++i) EXPECT_EQ(table->GridItemList[i]->RowIndex, int(i));
  // Row 0 is the section's header, and a tap on it leaves the count at 49.
  ui.click(engine::handleOf(table->GetTableCellFor(0, 0)->gameObject()));
  EXPECT_EQ(*table->sections, std::vector<int>{49}) << "a header is not removed";

  // This button fills the small leaderboard with its two filters and its heading, and the checks
  // that follow look only there.
  tap(*sample->AddRowButton);
  EXPECT_EQ(sample->MiniLeaderboard->leaderboardFilters, (std::vector<std::string>{"Friends", "Global"}));
  EXPECT_EQ(sample->MiniLeaderboard->m_headerLabel->text(), "DAILY");
}

}  // namespace
}  // namespace quenbrook::lists::testing
