/*
 * Builds the result screens' widgets in layers: Group makes a child object, Picture and Words put
 * a sprite or a label on one, and Bar, Tappable, Card and CardSets are composed from those.
 * Positions are local to the parent passed in, and depth is handed down explicitly, with captions
 * and card labels one step above the face or photo they go with. The helpers for sound and for the
 * hub's fill go through the live manager instances and do nothing when those are absent.
 */
#include "games/quiz/results/ResultsParts.h"

#include <optional>

#include "engine/Collider.h"
#include "engine/ui/TextureWidget.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora::results {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

void SetActive(const Handle<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void ClearChildren(GameObject& parent) {
  engine::Transform& own = parent.transform();
  // Runs from the last child down because detaching shortens the list: counting upwards would skip
  // children. Detaching before the destroy takes the child off the parent's count at once,
  // whenever the engine frees the object.
  for (int i = own.childCount() - 1; i >= 0; --i) {
    GameObject& child = own.child(i)->gameObject();
    child.transform().setParent(nullptr, false);
    engine::destroy(child);
  }
}

// The caller names the clip by member pointer, so it is read from whichever manager is live at the
// moment of the call.
void PlaySound(std::shared_ptr<engine::AudioClip> KR_GameManager::*clip) {
  if (Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX((*sounds).*clip, false);
}

// The two settings are independent: with `colour` false the hub keeps its colour, and a key
// without a scene object leaves the former start position. That position is local, so it is
// measured from the button's parent.
void FillFrom(const ButtonScreenMap& key, bool colour) {
  Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub) return;
  if (colour) hub->_CircleFillColor = key.FillColor;
  if (Handle<GameObject> button = key.sceneObject()) hub->_CircleStartPosition = button->transform().localPosition();
}

Handle<GameObject> Group(const char* name, GameObject& parent, Vector3 at) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  return object;
}

Handle<engine::ui::Sprite> Picture(const char* name, GameObject& parent, const char* sprite, int width, int height, Vector3 at,
                                   int depth) {
  Handle<engine::ui::Sprite> picture = Group(name, parent, at)->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  picture->setSize(width, height);
  picture->setDepth(depth);
  return picture;
}

Handle<engine::ui::Label> Words(const char* name, GameObject& parent, const std::string& text, int size, Vector3 at, int depth) {
  Handle<engine::ui::Label> label = Group(name, parent, at)->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->alignment = engine::ui::Label::Alignment::Center;
  label->setFontSize(size);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

Handle<engine::ui::Sprite> Bar(const char* name, GameObject& back, int width, int height, int depth) {
  // The fill is 8 units smaller than the given size both ways: 460 by 40 gives 452 by 32.
  Handle<engine::ui::Sprite> fill = Picture(name, back, "bkr_bar_fill", width - 8, height - 8, {0, 0, 0}, depth);
  fill->type = engine::ui::Sprite::Type::Filled;
  fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  fill->setFillAmount(0);
  return fill;
}

Handle<engine::ui::Button> Tappable(const char* name, GameObject& parent, const char* sprite, const std::string& caption, Vector3 at,
                                    int depth) {
  Handle<engine::ui::Sprite> back = Picture(name, parent, sprite, 420, 100, at, depth);
  back->type = engine::ui::Sprite::Type::Sliced;
  GameObject& object = back->gameObject();
  object.addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  // Same size again, on purpose: Picture set it before the collider and the flag existed.
  back->setSize(back->width(), back->height());
  Words("Label", object, caption, 36, {0, 0, 0}, depth + 1);
  return object.addComponent<engine::ui::Button>();
}

engine::Color Colour(const vintor::JsonObjectPtr& entry, const char* key, engine::Color fallback) {
  // An empty text falls back silently; text that fails to parse is logged first. The entry's
  // digits carry no "#", so it is added for the parser.
  const std::string code = Text(entry, key);
  if (code.empty()) return fallback;
  if (std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor("#" + code)) return *colour;
  vintor::QBDebug::LogError("the result screens' layout: colour \"" + code + "\" does not read");
  return fallback;
}

Handle<Profile> Card(GameObject& parent, Vector3 at, int size, int depth) {
  Handle<GameObject> object = Group("Card", parent, at);
  Handle<Profile> card = object->addComponent<Profile>();
  card->_Picture = Group("Photo", *object, {0, 0, 0})->addComponent<engine::ui::TextureWidget>();
  card->_Picture->setSize(size, size);
  card->_Picture->setDepth(depth);
  // Offsets follow the photo's size: at 140 the name sits at y -94, the score at -126 and the rank
  // at the corner (-70, 70).
  card->_NameLbl = Words("Name", *object, "", 28, {0, -float(size) / 2 - 24, 0}, depth + 1);
  card->_ScoreLbl = Words("Score", *object, "", 26, {0, -float(size) / 2 - 56, 0}, depth + 1);
  card->_RankLbl = Words("Rank", *object, "", 26, {-float(size) / 2, float(size) / 2, 0}, depth + 1);
  card->_RankLbl->gameObject().setActive(false);
  card->_AvatarParent = object;
  card->AvatarDepth = depth;
  return card;
}

void CardSets(ProfileSetManager& sets, int depth) {
  struct Made {
    int showNum, cards, size;
  };
  for (const Made& made : {Made{1, 1, 200}, Made{2, 2, 180}, Made{6, 6, 140}}) {
    Handle<GameObject> holder = Group("Set", sets.gameObject(), {0, 0, 0});
    Handle<ProfileSet> set = holder->addComponent<ProfileSet>();
    for (int i = 0; i < made.cards; ++i) {
      const int perRow = made.cards > 3 ? 3 : made.cards;
      // Centres each row: two cards of 180 stand at x -110 and 110; six of 140 stand at -180, 0
      // and 180, the first three at y 110 and the rest at -110.
      const float x = (float(i % perRow) - float(perRow - 1) / 2) * float(made.size + 40);
      const float y = made.cards > 3 ? (i < perRow ? 110.f : -110.f) : 0.f;
      Handle<Profile> card = Card(*holder, {x, y, 0}, made.size, depth);
      card->gameObject().setActive(false);
      set->profiles.push_back(card);
    }
    // Holder and cards are each switched off, so showing a card takes activating both.
    holder->setActive(false);
    sets._ProfileMap.push_back({made.showNum, set});
  }
}

}  // namespace jollivo::bekora::results
