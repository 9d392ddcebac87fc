/*
 * Builds the rules screen in code and fills its two tabs on demand. BuildRulesScreen lays out the
 * tabs, headers, scroll views and two inactive template rows, and leaves their handles in the
 * HC_RulesScript component. Start wires the buttons and shows the units tab; ShowTab swaps the
 * tabs afterwards. Both tabs go through BuildRows, which copies a template once per card and hands
 * the card to the copy's SetRuleRow. The row lists double as the record of which tab has been
 * built.
 */
#include "games/lane/menu/HC_RulesScript.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_RuleRowScript.h"
#include "games/lane/menu/HC_SpellRowScript.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

// The screen draws from kDepth to kDepth + 3: background, then frames and large buttons, then
// icons and headings, then the row's labels and step buttons. A new element needs a depth above
// whatever it sits on.
constexpr int kDepth = 70;
constexpr int kRowWidth = 680, kRowHeight = 130;
// Centred at -80, the view runs from y 350 down to -510, between the header at 390 and the Back
// button, whose top edge is at -528.
constexpr int kViewHeight = 860;
constexpr float kViewY = -80;
// The five stat columns of a unit row, left to right; the icon stands before them.
constexpr float kStatX[] = {-170, -50, 70, 190, 300};
// Paired by index with kStatX. Header walks five entries of both arrays and BullRowTemplate uses
// the same indexes, so a new column means changing all of them together.
constexpr const char* kStatNames[] = {"Mana", "Weight", "Damage", "Force", "Rage"};

void PlayTapSound() {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
}

// Rows of a tab are made from its template, in the order the cards come.
template <class Row, class Cards>
void BuildRows(const Handle<engine::ui::ScrollView>& view, const Handle<engine::ui::Table>& table,
               const Handle<GameObject>& prefab, std::vector<Handle<Row>>& rows, const Cards& cards) {
  // Comes before the early return, because a tab that already has its rows passes through here
  // again just to be shown.
  if (view) view->gameObject().setActive(true);
  // A filled list means the rows exist. An empty catalogue leaves the list empty, so the next
  // display tries again.
  if (!rows.empty() || !table || !prefab) return;
  for (const auto& card : cards) {
    Handle<GameObject> made = engine::instantiate(*prefab, &table->transform());
    made->setName(card->CardId());
    made->transform().setLocalPosition({});
    made->transform().setLocalScale({1, 1, 1});
    // The template is inactive, so the copy is switched on here.
    made->setActive(true);
    Handle<Row> row = made->getComponent<Row>();
    row->SetRuleRow(card);
    rows.push_back(row);
    table->reposition();
  }
}

Handle<engine::ui::Label> StatLabel(GameObject& row, const char* name, float x) {
  return LaneLabel(name, row, "", {x, 0, 0}, kDepth + 3, 30);
}

// The plus button comes first in the pair and the minus second; callers tie them to their Inc and
// Dec handles in that order. The centres lie 42 above and below the row's middle, so with a height
// of 40 they reach 62, within the row's half height of 65.
std::pair<Handle<engine::ui::Button>, Handle<engine::ui::Button>> StepButtons(GameObject& row, const char* name, float x) {
  // A std::string, since two char pointers cannot be joined with +; "Mana" gives "ManaInc" and
  // "ManaDec".
  const std::string stat = name;
  return {LaneButton(stat + "Inc", row, "HC_Button", "+", 52, 40, {x, 42, 0}, kDepth + 3, 28),
          LaneButton(stat + "Dec", row, "HC_Button", "-", 52, 40, {x, -42, 0}, kDepth + 3, 28)};
}

// A row's frame: the table lays rows out by their widgets, so the frame gives each its size.
Handle<GameObject> RowFrame(GameObject& parent, const char* name) {
  auto frame = LaneSprite(name, parent, "HC_Panel", kRowWidth, kRowHeight, false, {}, kDepth + 1);
  // Sliced drawing keeps the border's thickness while the middle stretches to the row's size.
  frame->type = engine::ui::Sprite::Type::Sliced;
  return ObjectOf(frame);
}

// What both kinds of row begin with: the card's icon and its mana with the two buttons.
template <class Row>
Handle<Row> IconAndMana(GameObject& row) {
  // Works for both row scripts because they use the same names for the icon, the mana label, its
  // two buttons and kIconSide. Renaming one of these in a single class stops this from compiling.
  auto script = row.addComponent<Row>();
  script->spr_Icon = LaneSprite("Icon", row, "HC_Card", Row::kIconSide, Row::kIconSide, false, {-280, 0, 0}, kDepth + 2);
  script->lbl_Mana = StatLabel(row, "Mana", kStatX[0]);
  std::tie(script->m_ManaIncButton, script->m_ManaDecButton) = StepButtons(row, "Mana", kStatX[0]);
  return script;
}

Handle<GameObject> BullRowTemplate(GameObject& parent) {
  Handle<GameObject> row = RowFrame(parent, "RuleCard");
  auto script = IconAndMana<HC_RuleRowScript>(*row);
  script->lbl_Weight = StatLabel(*row, "Weight", kStatX[1]);
  script->lbl_Damage = StatLabel(*row, "Damage", kStatX[2]);
  // The speed handles belong to the force column: HC_RuleRowScript writes the card's force into
  // lbl_Speed.
  script->lbl_Speed = StatLabel(*row, "Force", kStatX[3]);
  script->lbl_RageIncFactor = StatLabel(*row, "Rage", kStatX[4]);
  std::tie(script->m_WeightIncButton, script->m_WeightDecButton) = StepButtons(*row, "Weight", kStatX[1]);
  std::tie(script->m_DamageIncButton, script->m_DamageDecButton) = StepButtons(*row, "Damage", kStatX[2]);
  std::tie(script->m_SpeedIncButton, script->m_SpeedDecButton) = StepButtons(*row, "Force", kStatX[3]);
  std::tie(script->m_RageIncButton, script->m_RageDecButton) = StepButtons(*row, "Rage", kStatX[4]);
  row->setActive(false);
  return row;
}

Handle<GameObject> SpellRowTemplate(GameObject& parent) {
  Handle<GameObject> row = RowFrame(parent, "SpellCard");
  auto script = IconAndMana<HC_SpellRowScript>(*row);
  script->lbl_Details = LaneLabel("Details", *row, "", {140, 0, 0}, kDepth + 3, 24);
  script->lbl_Details->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  // The box is 300 by 110 around x 140, so it starts at -10, clear of the mana buttons that end at
  // -144. Longer text shrinks to fit it.
  script->lbl_Details->setSize(300, kRowHeight - 20);
  row->setActive(false);
  return row;
}

// A clipped, vertically scrolling view whose table stacks the rows from its top.
void TabView(GameObject& screen, const char* name, Handle<engine::ui::ScrollView>& view, Handle<engine::ui::Table>& table) {
  Handle<GameObject> holder = LaneObject(name, screen, {0, kViewY, 0});
  auto panel = holder->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  // Centre first, then size: 700 wide, which leaves 10 on each side of a 680 row.
  panel->baseClipRegion = engine::Vector4{0, 0, kRowWidth + 20, kViewHeight};
  view = holder->addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Vertical;
  // The table starts at the view's top left corner, (-340, 430) from its centre, and its single
  // column grows downwards.
  Handle<GameObject> rows = LaneObject("Table", *holder, {-kRowWidth / 2.0f, kViewHeight / 2.0f, 0});
  table = rows->addComponent<engine::ui::Table>();
  table->columns = 1;
  table->padding = {0, 4};
  holder->setActive(false);
}

Handle<GameObject> Header(GameObject& screen, const char* name, bool spells) {
  Handle<GameObject> header = LaneObject(name, screen, {0, 390, 0});
  if (spells) {
    LaneLabel("Mana", *header, "Mana", {kStatX[0], 0, 0}, kDepth + 2, 26);
    LaneLabel("Details", *header, "Details", {140, 0, 0}, kDepth + 2, 26);
  } else {
    for (int i = 0; i < 5; ++i) LaneLabel(kStatNames[i], *header, kStatNames[i], {kStatX[i], 0, 0}, kDepth + 2, 26);
  }
  return header;
}

}  // namespace

void HC_RulesScript::Start() {
  if (m_BullsButton) m_BullsButton->onClick.add([this] { BullsButtonOnTap(); });
  if (m_SpellsButton) m_SpellsButton->onClick.add([this] { SpellsButtonOnTap(); });
  if (m_BackButton) m_BackButton->onClick.add([this] { BackButtonOnTap(); });
  // Called directly and not through ShowTab, which would play the tap sound when nobody has
  // tapped. The arrows and headers already stand for the units tab, as BuildRulesScreen left them.
  DisplayBullsScreen();
}

void HC_RulesScript::DisplayBullsScreen() {
  BuildRows(bull_scrollView, bull_table, bull_pfb_RuleCard, listBulls, CardManager::AllCards());
}

void HC_RulesScript::DisplaySpellsScreen() {
  BuildRows(spell_scrollView, spell_table, spell_pfb_RuleCard, listSpells, CardManager::GetAllSpellCards());
}

// Hides the other view before showing the chosen one, then sets arrows and headers to match.
// Tapping the open tab again is harmless to its rows: BuildRows finds them and returns early.
void HC_RulesScript::ShowTab(bool bulls) {
  PlayTapSound();
  const Handle<engine::ui::ScrollView>& hidden = bulls ? spell_scrollView : bull_scrollView;
  if (hidden) hidden->gameObject().setActive(false);
  if (bulls) DisplayBullsScreen();
  else DisplaySpellsScreen();
  // Both tabs get the same sprite whichever is open; the arrow and header mark the chosen one.
  for (const auto& tab : {m_BullsButton, m_SpellsButton})
    if (tab)
      if (auto sprite = tab->gameObject().getComponent<engine::ui::Sprite>()) sprite->setSpriteName(kTabSprite);
  for (const auto& [object, shown] : {std::pair{m_Bull_Arrow, bulls}, std::pair{m_Bull_Header, bulls},
                                      std::pair{m_Spell_Arrow, !bulls}, std::pair{m_Spell_Header, !bulls}})
    if (object) object->setActive(shown);
}

void HC_RulesScript::BullsButtonOnTap() { ShowTab(true); }
void HC_RulesScript::SpellsButtonOnTap() { ShowTab(false); }

void HC_RulesScript::BackButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

Handle<HC_RulesScript> BuildRulesScreen(GameObject& parent) {
  Handle<GameObject> screen = LaneObject("RulesScreen", parent);
  // Taps end on the screen, never on the menu under it.
  LaneSprite("Bg", *screen, "HC_SplashBg", 720, 1280, true, {}, kDepth);
  Handle<HC_RulesScript> rules = screen->addComponent<HC_RulesScript>();
  LaneLabel("Title", *screen, "Rules", {0, 570, 0}, kDepth + 2, 48);
  rules->m_BullsButton = LaneButton("Bulls", *screen, HC_RulesScript::kTabSprite, "Units", 300, 90, {-160, 470, 0}, kDepth + 1);
  rules->m_SpellsButton = LaneButton("Spells", *screen, HC_RulesScript::kTabSprite, "Spells", 300, 90, {160, 470, 0}, kDepth + 1);
  rules->m_Bull_Arrow = ObjectOf(LaneSprite("BullArrow", *screen, "HC_TabArrow", 40, 24, false, {-160, 415, 0}, kDepth + 2));
  rules->m_Spell_Arrow = ObjectOf(LaneSprite("SpellArrow", *screen, "HC_TabArrow", 40, 24, false, {160, 415, 0}, kDepth + 2));
  rules->m_Spell_Arrow->setActive(false);
  rules->m_Bull_Header = Header(*screen, "BullHeader", false);
  rules->m_Spell_Header = Header(*screen, "SpellHeader", true);
  rules->m_Spell_Header->setActive(false);
  TabView(*screen, "BullView", rules->bull_scrollView, rules->bull_table);
  TabView(*screen, "SpellView", rules->spell_scrollView, rules->spell_table);
  // The templates hang under an object of their own and not under the tables, so the tables do not
  // lay them out as rows.
  Handle<GameObject> templates = LaneObject("Templates", *screen);
  rules->bull_pfb_RuleCard = BullRowTemplate(*templates);
  rules->spell_pfb_RuleCard = SpellRowTemplate(*templates);
  rules->m_BackButton = LaneButton("Back", *screen, "HC_Button", "Back", 240, 84, {0, -570, 0}, kDepth + 1);
  screen->setActive(false);
  return rules;
}

}  // namespace jollivo::lane
