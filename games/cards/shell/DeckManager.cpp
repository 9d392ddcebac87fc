/*
 * Turns the server's deck list into sorted, filtered decks and draws them as tiles, in the main
 * screen's grid and in the deck browser. A reply goes through parsing into pCurrentDecksInfo,
 * which both places read when they rebuild their tiles. A chosen deck, by a tap on a grid tile or
 * by unfolding a browser tile, is stored in the GameManager's pCurrentDeck, and starting a game
 * reads it from there, so the choice must come first. Pictures arrive later than tiles, so a tile
 * begins with its title and swaps it for the picture.
 */
#include "games/cards/shell/DeckManager.h"

#include <algorithm>
#include <charconv>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/math/Easing.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/UIHandler.h"
#include "games/cards/shell/SoundManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;
using vintor::JsonObject;
using vintor::JsonValue;

namespace {

// Taken off both sides of the container: at a width of 640 a label row is 580 wide and a separator
// 440.
constexpr int kRowInset = 30, kSeparatorInset = 100;

// A missing or null key counts as read and leaves `into` as it was; only a value of another type
// fails. This lets the server omit a field without losing the deck.
bool Text(const JsonObject& deck, const char* key, std::string& into) {
  const JsonValue* value = deck.find(key);
  if (!value || value->isNull()) return true;
  if (!value->isString()) return false;
  into = value->asString();
  return true;
}

// Same rule as Text: absent or null keeps the default. A number sent as a string, such as "7", is
// refused rather than converted.
template <class Int>
bool Number(const JsonObject& deck, const char* key, Int& into) {
  const JsonValue* value = deck.find(key);
  if (!value || value->isNull()) return true;
  if (!value->isInteger()) return false;
  into = Int(value->asInteger());
  return true;
}

// Appends to `into`, so the strings before a bad item stay in it when this returns false; DeckOf
// then drops the whole deck.
bool Texts(const JsonObject& deck, const char* key, std::vector<std::string>& into) {
  const JsonValue* value = deck.find(key);
  if (!value || value->isNull()) return true;
  if (!value->isArray()) return false;
  for (const JsonValue& item : *value->array()) {
    if (!item.isString()) return false;
    into.emplace_back(item.asString());
  }
  return true;
}

// The grid's width less an inset on each side.
int RowWidth(const Handle<engine::ui::Widget>& container, int inset) {
  // No container gives 0, and so does one narrower than both insets: a width of 50 with an inset
  // of 30 would be -10.
  return container ? std::max(0, container->width() - 2 * inset) : 0;
}

}  // namespace

// The action is kept in shared analytics state, so it is set before the event is logged. `step`
// carries its own leading underscore, as it is joined straight to the app code.
void DeckManager::LogDeckFunnel(const char* step) {
  AnalyticsEvents::funnel_action = AnalyticsEvents::app_code + step;
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_deck_funnel");
}

// The listener holds a Handle and tests it, since tiles are destroyed each time a list is rebuilt.
// The deck is made current first, which fills the popup's texts, and only then is the popup
// opened.
void Deck::Awake() {
  if (auto tap = gameObject().getComponent<engine::ui::Button>())
    tap->onClick.add([self = Handle<Deck>(this)] {
      if (!self) return;
      self->SetAsCurrentDeck();
      if (auto decks = DeckManager::Instance()) decks->OpenDeck();
    });
}

// Without an art widget the start picture goes to the list widget, yet `art` is still passed on,
// so it is looked up among the art pictures and is not cached. An empty address changes nothing,
// which leaves the title showing.
void Deck::UpdateImg(const std::string& url, bool art) {
  const Handle<engine::ui::TextureWidget>& target = art && art_image ? art_image : image;
  if (url.empty() || !target) return;
  if (Handle<DeckManager> decks = DeckManager::Instance()) decks->SetImage(url, target, art, false);
}

// An expandable tile goes back to its closed height whenever it is enabled, whatever height it had
// before.
void Deck::OnEnable() {
  if (!canExpand) return;
  if (auto tile = gameObject().getComponent<engine::ui::Widget>()) tile->setHeight(kClosedHeight);
}

// Reads pDeckInfo, so the deck must be set before this runs; AddTile does so straight after making
// the copy.
void Deck::Start() {
  if (!canExpand) return;
  UIHandler::PlainText(description, pDeckInfo.description);
  UpdateImg(pDeckInfo.startImage, true);
}

void Deck::ShowOpen(bool open) {
  if (art_image) art_image->gameObject().setActive(open);
  if (image) image->gameObject().setActive(!open);
}

// The table is looked for on the direct parent only, the scroll view anywhere above. The bounds
// are invalidated before the clamp, or the view would be held to the heights from before the
// change.
void Deck::Relayout(bool resetScroll) {
  Handle<engine::ui::Table> table = gameObject().transform().parent()
                                        ? gameObject().transform().parent()->gameObject().getComponent<engine::ui::Table>()
                                        : Handle<engine::ui::Table>();
  if (table) table->reposition();
  if (!resetScroll) return;
  if (Handle<engine::ui::ScrollView> scroll = gameObject().getComponentInParent<engine::ui::ScrollView>()) {
    scroll->invalidateBounds();
    scroll->restrictWithinBounds(true);
  }
}

// A coroutine that outlives the call, so its parameters are taken by value. It starts from the
// panel's present height and alpha, so it carries on smoothly from wherever the panel stands: from
// 100 to 300 with k at 0.5 gives 200. Without a panel it still waits out the time and calls
// `done`.
engine::Routine Deck::Animate(float toHeight, float toAlpha, std::function<void()> done) {
  const float fromHeight = art_panel ? float(art_panel->height()) : toHeight;
  const float fromAlpha = art_panel ? art_panel->alpha() : toAlpha;
  for (float t = 0; t < kExpandSeconds;) {
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    // Capping at 1 makes a long last frame end on the target instead of past it.
    const float k = engine::ease::apply(engine::ease::Method::EaseOut, std::min(1.f, t / kExpandSeconds));
    if (art_panel) {
      art_panel->setHeight(int(fromHeight + (toHeight - fromHeight) * k));
      art_panel->setAlpha(fromAlpha + (toAlpha - fromAlpha) * k);
    }
    Relayout(false);  // the table follows the tile as it grows or shrinks
  }
  // Reached only when the animation runs to its end: a routine stopped midway never calls `done`,
  // so the tile's final state must then be set by whoever stopped it.
  if (done) done();
}

// The frame depends on whether the panel is active, so it is worked out again after the switch.
void Deck::ShowArtPanel(bool shown) {
  if (!art_panel) return;
  art_panel->gameObject().setActive(shown);
  UpdateFrame();
}

// The frame stands in only when neither the art panel nor the list picture is there. The picture
// is judged by its enabled flag, not by its object being active, so a loaded picture hidden by an
// unfolding tile still counts.
void Deck::UpdateFrame() {
  if (!picture) return;
  const bool panel = art_panel && art_panel->gameObject().activeSelf();
  const bool listPicture = image && image->enabled();
  picture->setEnabled(!panel && !listPicture);
}

// `cb` runs once the tile is fully open, after `expanded` is set, and not at all for a tile that
// cannot expand.
void Deck::ExpandDeck(Done cb) {
  if (!canExpand) return;
  if (art_panel) {
    ShowArtPanel(true);
    // A closed tile fades in from nothing; one already open keeps its alpha, so it does not blink.
    if (!expanded) art_panel->setAlpha(0);
  }
  if (image) image->gameObject().setActive(false);
  startRoutine(Animate(float(kOpenHeight), 1, [self = Handle<Deck>(this), cb = std::move(cb)] {
                 if (!self) return;
                 self->ShowOpen(true);
                 self->expanded = true;
                 if (cb) cb(true);
                 self->Expanded();
               }),
               "Animate");
}

// Makes the unfolded deck the current one, as a tap on a grid tile does through setCurrentDeck.
// The browser's play button relies on it, because a new game takes its deck from the GameManager.
void Deck::Expanded() {
  if (Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance()) state->pCurrentDeck = pDeckInfo;
  if (Handle<Tullimo::ProfileManager> store = Tullimo::ProfileManager::Instance()) store->LastDeckURL(pDeckInfo.image);
  DeckManager::LogDeckFunnel("_dfun_01_art_click");
}

// The art goes at once and the panel shrinks empty. The list picture, the flag and the panel's
// hiding wait for the end; hiding the panel earlier would cut the fade short. `expanded` therefore
// stays true while the tile is closing.
void Deck::CollapseDeck(Done cb) {
  if (!canExpand) return;
  if (art_image) art_image->gameObject().setActive(false);
  startRoutine(Animate(float(kClosedHeight), 0, [self = Handle<Deck>(this), cb = std::move(cb)] {
                 if (!self) return;
                 if (self->image) self->image->gameObject().setActive(true);
                 self->expanded = false;
                 self->ShowArtPanel(false);
                 if (cb) cb(true);
               }),
               "Animate");
}

// With true, snaps the tile shut with no animation; with false, toggles it. Unlike ExpandDeck and
// CollapseDeck it does not look at canExpand.
void Deck::ExpandCompressDeck(bool explicity_close) {
  // Must come first: a running animation would otherwise finish later and its `done` would undo
  // the state set here.
  stopRoutine("Animate");
  if (explicity_close) {
    if (art_panel) art_panel->setHeight(kClosedHeight);
    ShowArtPanel(false);
    ShowOpen(false);
    expanded = false;
    Relayout(false);
    return;
  }
  // Both directions start half transparent: opening runs from 0.5 to 1, closing from 0.5 to 0.
  if (art_panel) art_panel->setAlpha(0.5f);
  const bool opening = !expanded;
  if (opening) {
    if (image) image->gameObject().setActive(false);
    ShowArtPanel(true);
  } else if (image) {
    image->gameObject().setActive(true);
  }
  startRoutine(Animate(float(opening ? kOpenHeight : kClosedHeight), opening ? 1.f : 0.f,
                       [self = Handle<Deck>(this), opening] {
                         if (!self) return;
                         self->expanded = opening;
                         self->ShowOpen(opening);
                         self->ShowArtPanel(opening);
                         // Only the final layout clamps the scroll: a tile that has shrunk may
                         // leave the view past the end of the list.
                         self->Relayout(true);
                       }),
               "Animate");
}

void Deck::SetAsCurrentDeck() {
  if (auto decks = DeckManager::Instance()) decks->setCurrentDeck(pDeckInfo);
}

void Deck::UpdateTitle(const std::string& text) { UIHandler::PlainText(title, text); }

// The whole string must be one decimal int32: "12" and "-3" are read, while "", "+3", " 3", "12a"
// and "3000000000" give nothing.
std::optional<int32_t> DeckManager::position(const DeckInfo& deck) {
  int32_t value = 0;
  const char* end = deck.pos.data() + deck.pos.size();
  const auto [at, error] = std::from_chars(deck.pos.data(), end, value);
  if (deck.pos.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<DeckInfo> DeckManager::DeckOf(const JsonObject& deck) {
  DeckInfo info;
  const bool read = Number(deck, "id", info.id) && Text(deck, "pos", info.pos) && Text(deck, "title", info.title) &&
                    Text(deck, "description", info.description) && Text(deck, "image", info.image) &&
                    Text(deck, "startImage", info.startImage) && Text(deck, "type", info.type) &&
                    Text(deck, "backgroundColor", info.backgroundColor) && Number(deck, "created", info.created) &&
                    Number(deck, "cardsCounter", info.cardsCounter) && Texts(deck, "cards", info.cards) &&
                    Text(deck, "startTitle", info.startTitle) && Texts(deck, "bots", info.bots);
  // A deck without a readable position is refused here, which is what lets the sort in
  // GetDecksFromResponse dereference position() unchecked.
  if (!read || !position(info)) return std::nullopt;
  return info;
}

// The server is asked only when no decks are held and both the connector and the state exist.
// Otherwise the grid is built from what is held, even if that is nothing. The loading sign stays
// up until FetchDecks takes it down.
void DeckManager::EnableMainScreenLobby() {
  if (mDeckPopup) mDeckPopup->setActive(false);
  auto state = Tullimo::GameManager::Instance();
  if (state) {
    state->isResultScreen = false;
    state->inLobby = true;
  }
  if (!pCurrentDecksInfo.empty() || !Connector::Instance() || !state) {
    FetchDecks();
    return;
  }
  if (mLoading) mLoading->setActive(true);
  state->RequestsDecks();
}

// The grid is rebuilt even if the reply could not be read: the old list is then drawn again and
// the loading sign still goes away.
void DeckManager::ListDecks(const JsonObject& response) {
  GetDecksFromResponse(response);
  FetchDecks();
}

// Replaces the held list wholly or not at all. One deck that cannot be read, say the second of
// three with pos "x", drops the whole reply and keeps the previous decks.
void DeckManager::GetDecksFromResponse(const JsonObject& response) {
  const JsonValue* text = response.find("decks");
  if (!text) return;
  // "decks" is a string that itself holds JSON, so it is parsed a second time; an object placed
  // there directly is refused.
  const std::optional<JsonValue> parsed = text->isString() ? vintor::TryParseJson(text->asString()) : std::nullopt;
  if (!parsed || !parsed->isObject()) {
    vintor::QBDebug::LogError("DeckManager: the deck list is not an object of decks");
    return;
  }
  std::vector<DeckInfo> list;
  // The keys are not used: the order comes from each deck's own pos.
  for (const auto& [key, value] : *parsed->object()) {
    std::optional<DeckInfo> deck = value.isObject() ? DeckOf(*value.object()) : std::nullopt;
    if (!deck) {
      vintor::QBDebug::LogError("DeckManager: a deck of the list cannot be read");
      return;
    }
    list.push_back(std::move(*deck));
  }
  // A tile shows a deck by its picture or its title: one with neither would be a blank tile.
  const size_t read = list.size();
  std::erase_if(list, [](const DeckInfo& deck) { return deck.title.empty() && deck.image.empty(); });
  if (list.size() != read) vintor::QBDebug::LogError("DeckManager: a deck without a title or a picture is left out");
  // Compares numbers, so "9" comes before "10", which a text comparison would reverse. Decks with
  // equal positions keep the order they had in the reply.
  std::stable_sort(list.begin(), list.end(),
                   [](const DeckInfo& a, const DeckInfo& b) { return *position(a) < *position(b); });
  const Handle<GameSplitter> splitter = GameSplitter::Instance();
  const bool funniest = splitter && splitter->isFunniest, bluff = splitter && splitter->isBluff;
  // isFunniest wins when both flags are set. With neither flag, both games' decks stay. A deck of
  // any other type passes in every case.
  std::erase_if(list, [&](const DeckInfo& deck) {
    return (funniest && deck.type == "BLUFF") || (!funniest && bluff && deck.type == "TCO");
  });
  UpdateDecks(std::move(list));
}

void DeckManager::UpdateDecks(std::vector<DeckInfo> list) {
  pCurrentDecksInfo = std::move(list);
  pDeckImages.clear();  // the tiles that showed them go with the old list
}

// Takes the fifth part between slashes, whatever follows it: "a/b/c/d/cats.png/e" gives "cats".
// The empty part between two slashes in a row counts too. Fewer than five parts means no shipped
// picture.
std::optional<std::string> DeckManager::ShippedPictureName(const std::string& url) {
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t slash = url.find('/', from);
    parts.push_back(url.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  if (parts.size() < 5) return std::nullopt;
  std::string name = parts[4];
  // Searches from the start after each cut, so an ending formed by the cut itself goes too:
  // ".p.pngng" becomes ".png", then empty, and is refused below.
  for (size_t at = name.find(".png"); at != std::string::npos; at = name.find(".png")) name.erase(at, 4);
  // The address is the server's: only a bare name may pick a resource.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  return name;
}

namespace {

// The picture drawn on its widget; a list tile's title, which stood in for it, then hides, and
// so does the tile's frame round the picture's own.
void ShowPicture(const Handle<engine::ui::TextureWidget>& picture, std::shared_ptr<engine::Texture> texture, bool art) {
  picture->setTexture(std::move(texture));
  // Comes before UpdateFrame, which reads this flag to decide whether the frame is still needed.
  picture->setEnabled(true);
  if (art) return;
  Handle<Deck> deck = picture->gameObject().getComponentInParent<Deck>(true);
  if (!deck) return;
  if (deck->title) deck->title->gameObject().setActive(false);
  deck->UpdateFrame();
}

}  // namespace

// Tries the pictures shipped with the game, then those already fetched for this list, then the
// server. The first two show before this returns; the last shows in a later callback.
void DeckManager::SetImage(const std::string& img_url, Handle<engine::ui::TextureWidget> inPicture, bool art,
                           bool fixedAspect) {
  if (!inPicture) {
    vintor::QBDebug::LogError("Card game: no picture to show the deck picture on: " + img_url);
    return;
  }
  if (const std::optional<std::string> name = ShippedPictureName(img_url))
    // Shown at once, so decoded here: one whose pixels are torn is fetched in its place.
    if (std::shared_ptr<engine::Texture> shipped = engine::Resources::loadTexture(
            std::string(kShippedPictures) + (art ? "deck_art/" : "deck_list/") + *name);
        shipped && !shipped->torn()) {
      ShowPicture(inPicture, std::move(shipped), art);
      return;
    }
  // Only list pictures are kept, under their full address. Art is never stored by the callback
  // below, so it is not looked up here.
  if (!art)
    if (auto cached = pDeckImages.find(img_url); cached != pDeckImages.end()) {
      ShowPicture(inPicture, cached->second, art);
      return;
    }
  // A widget without a texture would draw a plain box: the picture shows once its texture is
  // there, and a deck whose picture does not come shows its title instead.
  inPicture->setEnabled(false);
  Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!state) return;
  state->FetchImage(img_url, inPicture, fixedAspect,
                    [self = Handle<DeckManager>(this), inPicture, art](const std::shared_ptr<engine::Texture>& texture,
                                                                       const std::string& url) {
                      // Stored even if the tile has gone meanwhile, so the next tile with this
                      // address gets the picture at once.
                      if (self && !art) self->OnImageFetched(texture, url);
                      // Shows the picture only if the widget still exists and holds this very
                      // texture, so a late reply does not switch on a widget that now holds
                      // another one.
                      if (inPicture && texture && inPicture->texture() == texture) ShowPicture(inPicture, texture, art);
                    });
}

// A failed fetch brings no texture and is not stored, so the next request for that address tries
// again.
void DeckManager::OnImageFetched(const std::shared_ptr<engine::Texture>& texture, const std::string& url) {
  if (texture) pDeckImages.emplace(url, texture);
}

// Rebuilds the whole grid from the held list. Rows appear in the order they are inserted, and the
// fixed rows add up their heights on the way, so the sum starts from 0 and UpdatePanleH comes
// after the last row.
void DeckManager::FetchDecks() {
  if (!mGrid) return;
  std::vector<DeckInfo> bluff, funny;
  for (const DeckInfo& deck : pCurrentDecksInfo) {
    if (deck.type == "BLUFF") bluff.push_back(deck);
    if (deck.type == "TCO") funny.push_back(deck);
  }
  ClearChildren(mGrid->transform());
  mDeckContainerHeight = 0;
  const Handle<GameSplitter> splitter = GameSplitter::Instance();
  const bool funniest = splitter && splitter->isFunniest, bluffOnly = !funniest && splitter && splitter->isBluff;
  if (funniest) {
    InsertDecks(funny);
  } else if (bluffOnly) {
    InsertDecks(bluff);
  } else {
    // Only the mixed list needs headings: the funniest-answer decks come first, then the bluff
    // decks, each under its own heading and info line.
    InsertSeperator(1);
    InsertLabel("", false, 40, true);
    InsertLabel(mFunnyHeading, true, 30, false);
    InsertLabel(mFunnyInfo, false, 30, false);
    InsertDecks(funny);
    InsertLabel("", false, 40, true);
    InsertSeperator(1);
    InsertLabel("", false, 40, true);
    InsertLabel(mBluffHeading, true, 30, false);
    InsertLabel(mBluffInfo, false, 30, false);
    InsertDecks(bluff);
  }
  InsertLabel("", false, 10, true);
  mGrid->setEnabled(true);
  UpdatePanleH();
  mGrid->reposition();
  if (mLoading) mLoading->setActive(false);
}

// A space row is an empty label of the given height. The height is added to the sum UpdatePanleH
// uses, but only when a row was really made.
void DeckManager::InsertLabel(const std::string& labelInfo, bool isHeading, int height, bool isSpace) {
  if (!mLabelTemplate || !mGrid) return;
  Handle<GameObject> row = engine::instantiate(*mLabelTemplate, &mGrid->transform());
  row->setActive(true);
  if (Handle<engine::ui::Label> label = row->getComponent<engine::ui::Label>()) {
    // Set before the text, so that markup characters in it are drawn as written.
    label->setSupportEncoding(false);
    label->setText(isSpace ? "" : labelInfo);
    label->setColor(isHeading ? mHeadingColor : mInfoColor);
    label->setFontSize(isHeading ? 24 : 18);
    label->bold = isHeading;
    label->setWidth(RowWidth(mDeckContainer, kRowInset));
    label->setHeight(height);
  }
  mDeckContainerHeight += height;
}

void DeckManager::InsertSeperator(int height) {
  if (!mSeparatorTemplate || !mGrid) return;
  Handle<GameObject> row = engine::instantiate(*mSeparatorTemplate, &mGrid->transform());
  row->setActive(true);
  if (Handle<engine::ui::Widget> line = row->getComponent<engine::ui::Widget>()) {
    line->setWidth(RowWidth(mDeckContainer, kSeparatorInset));
    line->setHeight(height);
  }
  mDeckContainerHeight += height;
}

// Each child is detached before it is destroyed. The loop counts children, so it would not end if
// a destroyed child stayed attached for a while, and the next layout would still place it.
void DeckManager::ClearChildren(engine::Transform& parent) {
  while (parent.childCount() > 0) {
    Handle<GameObject> child(&parent.child(parent.childCount() - 1)->gameObject());
    child->transform().setParent(nullptr, false);
    engine::destroy(child);
  }
}

// Callers check the template, which is dereferenced here. The tile keeps its own copy of the deck,
// so it stays valid when the list is replaced. A template without a Deck gives a null handle.
Handle<Deck> DeckManager::AddTile(const Handle<GameObject>& tileTemplate, engine::Transform& parent, const DeckInfo& info) {
  Handle<GameObject> object = engine::instantiate(*tileTemplate, &parent);
  object->setActive(true);
  Handle<Deck> deck = object->getComponent<Deck>();
  if (!deck) return deck;
  deck->pDeckInfo = info;
  const bool bare = info.image.empty();
  // White leaves the sprite's own colours as they are; a deck without a picture gets a tinted
  // frame, as the frame is what will stay visible.
  if (deck->picture) deck->picture->setColor(bare ? engine::Color{0, 0, 1, 1} : engine::Color{1, 1, 1, 1});
  if (deck->title) {
    // The title shows until the picture does (SetImage hides it then).
    deck->title->gameObject().setActive(true);
    deck->title->setColor({1, 1, 1, 1});
    deck->UpdateTitle(info.title);
  }
  // Must come after the title: a shipped or already fetched picture shows at once and hides the
  // title, which the lines above would otherwise bring back.
  deck->UpdateImg(info.image, false);
  return deck;
}

void DeckManager::InsertDecks(const std::vector<DeckInfo>& decks) {
  if (!mDeckTemplate || !mGrid) return;
  for (const DeckInfo& info : decks) AddTile(mDeckTemplate, mGrid->transform(), info);
}

// A null `decks` leaves the table untouched, while an empty list clears it. An objHeight of 0 or
// less keeps the template's height; any other is set before the table lays the tiles out.
void DeckManager::AddDecksToTable(const Handle<engine::ui::Table>& containerObj, const Handle<GameObject>& tileTemplate,
                                  const std::vector<DeckInfo>* decks, int objHeight) {
  if (!containerObj || !tileTemplate || !decks) return;
  ClearChildren(containerObj->transform());
  for (const DeckInfo& info : *decks) {
    Handle<Deck> deck = AddTile(tileTemplate, containerObj->transform(), info);
    if (!deck || objHeight <= 0) continue;
    if (auto tile = deck->gameObject().getComponent<engine::ui::Widget>()) tile->setHeight(objHeight);
  }
  containerObj->setEnabled(true);
  containerObj->reposition();
}

void DeckManager::Start() {
  if (!mPlayButton) return;
  if (auto play = mPlayButton->getComponent<engine::ui::Button>())
    play->onClick.add([self = Handle<DeckManager>(this)] {
      Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
      if (self) self->sendNewGameData();
    });
}

// Stores the choice and fills the popup but does not show it; OpenDeck does that. The stored deck
// is what sendNewGameData later sends.
void DeckManager::setCurrentDeck(const DeckInfo& deck) {
  if (auto state = Tullimo::GameManager::Instance()) state->pCurrentDeck = deck;
  UIHandler::PlainText(mPopupTitle, deck.title);
  UIHandler::PlainText(mPopupDescription, deck.description);
  LogDeckFunnel("_dfun_01_art_click");
  AnalyticsEvents::ui_type = "popup";
  AnalyticsEvents::ui_name = AnalyticsEvents::app_code + "_deck_popup";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen("Tullimo", AnalyticsEvents::ui_type,
                                                             AnalyticsEvents::ui_name, "");
}

void DeckManager::OpenDeck() {
  if (mDeckPopup) mDeckPopup->setActive(true);
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::deck_open);
}

// Takes no deck: it relies on setCurrentDeck or Deck::Expanded having stored one, and sends
// nothing if none was. The id travels as text.
void DeckManager::sendNewGameData() {
  auto state = Tullimo::GameManager::Instance();
  if (!state || !state->pCurrentDeck) {
    vintor::QBDebug::LogError("DeckManager: a game was asked for with no deck chosen");
    return;
  }
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  LogDeckFunnel("_dfun_02_play_click");
  if (auto connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::LobbyCommands::IN_GAME_COMMANDS::SEND::CREATE_NEW_GAME), {},
                           {{"room", Constant::ROOM},
                            {Constant::LobbyCommands::REQUEST_PARAMETERS::DECK_ID, std::to_string(state->pCurrentDeck->id)}});
  state->running_game.isHost = true;
}

// For a game already under way: the message names that game's room, where a new game uses the
// constant lobby room. The local deck changes at once, without waiting for a reply.
void DeckManager::ChangeDeck(const DeckInfo& deck) {
  auto state = Tullimo::GameManager::Instance();
  if (!state) return;
  state->pCurrentDeck = deck;
  if (auto connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::GameCommands::SEND::CHANGE_DECK), {},
                           {{"room", state->current_game.room_name},
                            {Constant::GameCommands::REQUEST_PARAMETERS::DECK_ID, std::to_string(deck.id)}});
}

// Read from the template, not from the tiles in the grid; 0 when there is no template or it has no
// widget.
int DeckManager::TileHeight() const {
  if (!mDeckTemplate) return 0;
  Handle<engine::ui::Widget> tile = mDeckTemplate->getComponent<engine::ui::Widget>();
  return tile ? tile->height() : 0;
}

// Fixed rows plus the tiles plus half a tile of spare room. In the mixed list the rows add up to
// 252, so four decks of height 100 give 252 + 4.5 * 100 = 702. A fraction is cut off.
void DeckManager::UpdatePanleH() {
  const int height = int(double(mDeckContainerHeight) + (double(pCurrentDecksInfo.size()) + 0.5) * TileHeight());
  if (mDeckContainer) mDeckContainer->setHeight(height);
}

// ----- the browser

void DeckFetcher::Start() {
  // Tells OnEnable that the first build has been done, so that an enable before Start does not
  // build the tiles as well.
  started_ = true;
  FetchDecks();
}

// Rebuilds only on a later opening, when the last close has set the flag, so decks that arrived in
// between are shown.
void DeckFetcher::OnEnable() {
  if (started_ && mFetchDecks) FetchDecks();
  mFetchDecks = false;
}

void DeckFetcher::OnDisable() { EnableCollider(); }

// Forgets the old tiles before destroying them, then builds new ones from the list the lobby grid
// also uses. Each tile gets two taps: its "Tap" child folds or unfolds it, and the button in its
// art panel plays the deck.
void DeckFetcher::FetchDecks() {
  decks.clear();
  active_deck = {};
  Handle<DeckManager> list = DeckManager::Instance();
  if (!table || !tile_template || !list) return;
  DeckManager::ClearChildren(table->transform());
  for (const DeckInfo& info : list->pCurrentDecksInfo) {
    Handle<Deck> tile = DeckManager::AddTile(tile_template, table->transform(), info);
    if (!tile) continue;
    tile->ShowOpen(false);
    decks.push_back(tile);
    const Handle<DeckFetcher> self(this);
    if (engine::Transform* tap = tile->transform().find("Tap"))
      if (auto button = tap->gameObject().getComponent<engine::ui::Button>())
        button->onClick.add([self, tile] {
          if (self && tile) self->ExpandCompressDeck(tile);
        });
    if (tile->art_panel)
      if (auto play = tile->art_panel->gameObject().getComponentInChildren<engine::ui::Button>(true))
        play->onClick.add([self, tile] {
          if (self && tile) self->ChangeorNew(tile->pDeckInfo);
        });
  }
  table->setEnabled(true);
  table->reposition();
  // Comes after the layout, so the view goes to the start of the new content.
  if (scroll_view) scroll_view->resetPosition();
}

// A tap on an open tile closes it. If another deck is open, that one closes fully before the
// tapped one unfolds; otherwise the tapped one unfolds at once.
void DeckFetcher::ExpandCompressDeck(const Handle<Deck>& go) {
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  if (!go) return;
  const Handle<DeckFetcher> self(this);
  // Runs at the end of the unfolding, so active_deck names a tile only once it is really open.
  const auto opened = [self, go](bool) {
    if (self) self->active_deck = go;
  };
  if (go->expanded) {
    active_deck = {};
    go->CollapseDeck(nullptr);
  } else if (active_deck && active_deck != go && active_deck->expanded &&
             active_deck->pDeckInfo.title != go->pDeckInfo.title) {
    // Both tiles are tested again, since the browser may have been rebuilt while the first one was
    // closing.
    active_deck->CollapseDeck([self, go, opened](bool) {
      if (!self || !go) return;
      self->active_deck = {};
      go->ExpandDeck(opened);
    });
  } else {
    go->ExpandDeck(opened);
  }
}

// Folds the tiles with their animation, where EnableCollider snaps them shut.
void DeckFetcher::CloseDecks(const Handle<Deck>&) {
  for (const Handle<Deck>& tile : decks)
    if (tile) tile->CollapseDeck(nullptr);
}

// The browser's clean-up on closing: gives the tagged objects their taps back, shuts every tile
// and asks for a rebuild at the next opening.
void DeckFetcher::EnableCollider() {
  GameObject::visitLoaded(false, [](const GameObject& object) {
    if (object.compareTag("profile_game") || object.compareTag("input"))
      if (auto collider = object.getComponent<engine::Collider>()) collider->setEnabled(true);
    return false;
  });
  active_deck = {};
  for (const Handle<Deck>& tile : decks)
    if (tile) tile->ExpandCompressDeck(true);
  mFetchDecks = true;
}

// In the lobby this starts a new game with the GameManager's current deck, which unfolding the
// tile has set, and `deck` itself is not passed on. Elsewhere `deck` replaces the one of the game
// in progress.
void DeckFetcher::ChangeorNew(const DeckInfo& deck) {
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  Handle<GameController> controller = GameController::instance;
  // The main screen shows behind the browser only in the lobby.
  if (controller && controller->main_panel && controller->main_panel->activeInHierarchy()) {
    sendNewGameData();
    return;
  }
  ChangeDeck(deck);
}

void DeckFetcher::sendNewGameData() {
  if (Handle<DeckManager> list = DeckManager::Instance()) list->sendNewGameData();
}

// Goes through the GameManager's ChangeDeck, not the DeckManager's method of the same name.
void DeckFetcher::ChangeDeck(const DeckInfo& deck) {
  if (Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance()) state->ChangeDeck(deck);
}

}  // namespace jollivo::cards
