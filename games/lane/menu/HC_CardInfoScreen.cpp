/*
 * Builds the card-details popup and refills the same object for whichever card is opened.
 * BuildCardInfoScreen leaves it inactive; the opener activates it and then calls Show, which
 * places it, hides the optional rows and turns on those the card needs. Start binds the close
 * button and the overlay, both of which end in ClosedButtonOnTap. Closing just deactivates the
 * object, so Show has to reset whatever the previous card left.
 */
#include "games/lane/menu/HC_CardInfoScreen.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/SceneTop.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

namespace {

// These ids get the shorter panel and the spell text. CDID_6 is not among them, so it is laid out
// like a unit.
constexpr std::array<const char*, 5> kSpellIds = {"CDID_7", "CDID_8", "CDID_9", "CDID_12", "CDID_13"};
// The spells that show a duration; CDID_9 and CDID_12 are in the list above but not here.
constexpr std::array<const char*, 3> kTimedIds = {"CDID_7", "CDID_8", "CDID_13"};

template <size_t N>
bool OneOf(const std::array<const char*, N>& ids, const std::string& id) {
  // Each comparison is of a C string with a std::string, so it matches the text and not the
  // pointer.
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Write(const Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

// Default stream formatting drops trailing zeros: 4.0 reads "4" and 2.5 reads "2.5", where
// std::to_string would give "4.000000".
std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void HC_CardInfoScreen::Start() {
  if (m_ClosedButton) m_ClosedButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) ClosedButtonOnTap(true);
  });
  if (m_OverlayButton) m_OverlayButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) ClosedButtonOnTap(false);
  });
}

// Does not activate the popup; the caller does. A null card leaves the old contents, and a null
// origin leaves the present position and scale.
void HC_CardInfoScreen::Show(const std::shared_ptr<Card>& card, Handle<GameObject> origin) {
  if (!card) return;
  if (origin) {
    // The control and its three parents' offsets: where it sits on the screen the popup covers.
    engine::Vector3 at{};
    // Sums up to four local offsets and stops early at the root. For the first collection slot's
    // info button: (0, -95) + slot (-225, 40) + collection (0, -220) gives (-225, -275), plus the
    // card screen's own offset. Scale and rotation of the parents are not counted.
    const engine::Transform* step = &origin->transform();
    for (int i = 0; i < 4 && step; ++i, step = step->parent()) at += step->localPosition();
    // Starts at zero size on the control; the two tweens then bring it to full size and to the
    // centre in 0.3 s.
    transform().setLocalScale({0, 0, 0});
    transform().setLocalPosition(at);
    engine::ui::ScaleTween::begin(gameObject(), 0.3f, {1, 1, 1})->ignoreTimeScale = false;
    auto move = engine::ui::PositionTween::begin(gameObject(), 0.3f, {0, 0, 0});
    move->method = engine::ease::Method::EaseOut;
    move->ignoreTimeScale = false;
  }
  if (spr_BullIcon) spr_BullIcon->setSpriteName(card->ImageGlow(true).value_or(""));
  // The popup is reused, so a spell opened after a unit would otherwise keep the unit's rows. The
  // mana row is left out because it stays visible for any card.
  for (const auto& row : {weightObject, damageObject, speedObject, durationObject, descriptionObject_Unit,
                          descriptionObject_Spell})
    ShowObject(row, false);
  Write(lbl_Mana, std::to_string(card->Mana()));
  Write(lbl_Name, card->Name().value_or(""));
  // Both description labels get the text; the kind chosen below decides which block is seen.
  Write(lbl_Description_Unit, card->Details().value_or(""));
  Write(lbl_Description_Spell, card->Details().value_or(""));
  const std::string id = card->CardId();
  const bool spell = OneOf(kSpellIds, id);
  ShowObject(spell ? descriptionObject_Spell : descriptionObject_Unit, true);
  if (sprt_Bg) sprt_Bg->setHeight(spell ? kSpellHeight : kUnitHeight);
  // CDID_6 gets the stat rows even if it is a power card. Another power card shows its duration if
  // listed in kTimedIds, otherwise neither group.
  if (!card->IsPowerCard() || id == "CDID_6") {
    for (const auto& row : {weightObject, damageObject, speedObject}) ShowObject(row, true);
    Write(lbl_Weight, std::to_string(card->Weight()));
    Write(lbl_Damage, std::to_string(card->Damage()));
    Write(lbl_Speed, std::to_string(card->Speed()));
  } else if (OneOf(kTimedIds, id)) {
    ShowObject(durationObject, true);
    Write(lbl_Duration, FloatText(card->Duration()));
  }
}

void HC_CardInfoScreen::ClosedButtonOnTap(bool withSound) {
  if (withSound)
    MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

namespace {

// A stat row: its caption and the value label beside it.
Handle<GameObject> StatRow(GameObject& panel, const char* name, const char* caption, float y, int depth,
                           Handle<engine::ui::Label>& value) {
  // The caller keeps the returned row to hide caption and value together, and `value` to write the
  // number.
  auto row = LaneObject(name, panel, {0, y, 0});
  LaneLabel("Caption", *row, caption, {-90, 0, 0}, depth, 26);
  value = LaneLabel("Value", *row, "", {90, 0, 0}, depth, 26);
  return row;
}

}  // namespace

Handle<HC_CardInfoScreen> BuildCardInfoScreen(GameObject& parent, int depth) {
  auto object = LaneObject("CardInfoPopup", parent);
  auto screen = object->addComponent<HC_CardInfoScreen>();
  // Covers the 720 by 1280 area at the popup's lowest depth, so the panel and its contents draw
  // over it.
  auto overlay = LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  screen->m_OverlayButton = ObjectOf(overlay)->addComponent<engine::ui::Button>();
  screen->sprt_Bg = LaneSprite("Bg", *object, "HC_Popup", 520, HC_CardInfoScreen::kUnitHeight, false, {}, depth + 1);
  screen->sprt_Bg->type = engine::ui::Sprite::Type::Sliced;
  GameObject& panel = *object;
  screen->spr_BullIcon = LaneSprite("Icon", panel, "HC_Card", 150, 126, false, {0, 170, 0}, depth + 2);
  screen->lbl_Name = LaneLabel("Name", panel, "", {0, 80, 0}, depth + 2, 34);
  screen->manaObject = StatRow(panel, "Mana", "Mana", 30, depth + 2, screen->lbl_Mana);
  screen->weightObject = StatRow(panel, "Weight", "Weight", -10, depth + 2, screen->lbl_Weight);
  screen->damageObject = StatRow(panel, "Damage", "Damage", -50, depth + 2, screen->lbl_Damage);
  screen->speedObject = StatRow(panel, "Speed", "Speed", -90, depth + 2, screen->lbl_Speed);
  // Shares y = -10 with the weight row, which works because Show turns on one or the other.
  screen->durationObject = StatRow(panel, "Duration", "Duration", -10, depth + 2, screen->lbl_Duration);
  // Both blocks sit at the same place, since one is shown at a time. The fixed width of 440 leaves
  // 40 on either side of the 520 panel, and longer text grows downward in height.
  for (auto [block, label, name] : {std::tuple{&screen->descriptionObject_Unit, &screen->lbl_Description_Unit, "UnitText"},
                                     std::tuple{&screen->descriptionObject_Spell, &screen->lbl_Description_Spell, "SpellText"}}) {
    *block = LaneObject(name, panel, {0, -170, 0});
    *label = LaneLabel("Text", **block, "", {}, depth + 2, 22);
    (*label)->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    (*label)->setWidth(440);
  }
  screen->m_ClosedButton = LaneButton("Close", panel, "HC_Button", "X", 64, 64, {230, 260, 0}, depth + 3);
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
