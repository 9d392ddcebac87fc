#pragma once
// The friends-mode deck list and its grid. The server's 704 carries the decks as JSON text in
// "decks" (an object whose members' values are decks); the list is kept in position order,
// the variant's decks only, and the grid shows them: in the funniest-answer or bluff variant
// that variant's decks alone, else both groups under their headings, funniest-answer first.
//
// Guarantees:
// - A reply without "decks", or one any deck of which cannot be read (a "pos" that is not
//   decimal integer text among them), changes nothing: list, cache and grid stay.
// - Positions order as numbers ("1", "2", "10"); equal positions keep the reply's order.
// - The container is (inserted rows' heights + (decks in the list + 0.5) x the tile's height)
//   high, whole units.
// - A deck without a picture shows a blue tile with its title in white; with one, the tile is
//   untinted, and once the picture shows, the title and the tile's frame hide (the picture
//   brings its own).
// - A tile's tap makes its deck the current one and opens the popup with the deck's title and
//   description (as plain text); the popup's play creates a game on it (601 to the lobby) and
//   marks the player as its host. A deck change (606) goes to the current game's room.
// - Without a connector nothing is sent; the deck still becomes the current one.
// - Deck pictures (SetImage): an address of five or more "/"-parts whose fifth part (less
//   ".png") is a bare name (no "/" or "\\", not "." or "..") is first looked up among the
//   pictures that ship ("Tullimo/Sprites/deck_list" or "deck_art"); else a list picture comes
//   from the cache, else from the image fetch (GameManager::FetchImage: 8 MiB at most, PNG or
//   JPEG, a failure logged with its address), and list pictures are cached by address until
//   the list is replaced. Large art is fetched each time. The picture shows (is enabled) only
//   with its texture; a tile whose picture does not come shows its title instead.
//
// One per scene (Instance). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards {

// One tile of the grid; a tap on it (a button on its object) chooses its deck and opens the
// popup. A tile of the deck browser (canExpand) grows into the deck's large art and
// description: its large-art panel opens from the tile's 135 to 650 while fading in, 0.25 s,
// easing out, the table around it following; its own tap is the browser's.
class Deck : public engine::Behaviour {
 public:
  static constexpr int kClosedHeight = 135, kOpenHeight = 650;
  static constexpr float kExpandSeconds = 0.25f;
  // Told true when an animation ends; may be none.
  using Done = std::function<void(bool)>;

  DeckInfo pDeckInfo;
  engine::Handle<engine::ui::Label> title;
  engine::Handle<engine::ui::Sprite> picture;
  engine::Handle<engine::ui::TextureWidget> image;  // the deck's picture over the tile (the list picture)
  // --- the browser's tiles, set by the scene ---
  engine::Handle<engine::ui::TextureWidget> art_image;  // the large art, with the description under it
  engine::Handle<engine::ui::Label> description;
  engine::Handle<engine::ui::Widget> art_panel;  // its height and opacity animate
  bool canExpand = false;
  bool expanded = false;

  void UpdateTitle(const std::string& text);
  // The deck's picture (DeckManager::SetImage) on the tile, the large art with `art`; nothing
  // for an empty address.
  void UpdateImg(const std::string& url, bool art);
  void SetAsCurrentDeck();
  // Only on tiles that can expand; `cb` is not called on the others. An expanded tile's deck
  // becomes the current one and its picture address the stored LastDeckURL.
  void ExpandDeck(Done cb);
  void CollapseDeck(Done cb);
  // Closed at once with `explicity_close`, else toggled with the animation (every tile).
  void ExpandCompressDeck(bool explicity_close);
  // The large art shown in place of the list picture, or the list picture again.
  void ShowOpen(bool open);
  // The tile's own frame is drawn only while nothing that brings a frame of its own covers it:
  // the large-art panel, or the list picture once it shows.
  void UpdateFrame();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine Animate(float toHeight, float toAlpha, std::function<void()> done);
  // The large-art panel shown or hidden, the tile's frame with it (UpdateFrame).
  void ShowArtPanel(bool shown);
  void Expanded();
  void Relayout(bool resetScroll);
};

class DeckManager : public engine::Behaviour, public vintor::SceneSingleton<DeckManager> {
 public:
  static constexpr const char* mFunnyHeading = "FUNNIEST ANSWER WINS";
  static constexpr const char* mFunnyInfo = "Decks to play with 3 or more people";
  static constexpr const char* mBluffHeading = "BLUFF YOUR FRIENDS";
  static constexpr const char* mBluffInfo = "Decks to play with 2 or more people";

  static constexpr const char* kShippedPictures = "Tullimo/Sprites/";

  std::vector<DeckInfo> pCurrentDecksInfo;
  // The list pictures fetched, by address; they go with the list.
  std::map<std::string, std::shared_ptr<engine::Texture>> pDeckImages;
  int32_t mDeckContainerHeight = 0;
  engine::Color mHeadingColor{1, 1, 1, 1}, mInfoColor{0.85f, 0.85f, 0.85f, 1};

  // --- set by the scene ---
  engine::Handle<engine::GameObject> mLoading, mDeckTemplate, mLabelTemplate, mSeparatorTemplate;
  engine::Handle<engine::ui::Table> mGrid;
  engine::Handle<engine::ui::Widget> mDeckContainer;
  engine::Handle<engine::GameObject> mDeckPopup, mPlayButton;
  engine::Handle<engine::ui::Label> mPopupTitle, mPopupDescription;

  // `pos` as a decimal int32; none when it is not one.
  static std::optional<int32_t> position(const DeckInfo& deck);
  // The deck of a JSON object; none when a member has the wrong kind or "pos" is not a position.
  static std::optional<DeckInfo> DeckOf(const vintor::JsonObject& deck);

  // The main screen is shown: the player is in the lobby; the grid is built from the list held,
  // or, with none yet and a connector, the list is asked for (604) behind the loading note.
  void EnableMainScreenLobby();
  void ListDecks(const vintor::JsonObject& response);
  void GetDecksFromResponse(const vintor::JsonObject& response);
  void UpdateDecks(std::vector<DeckInfo> list);
  void FetchDecks();
  void UpdatePanleH();
  // Fills another screen's table with tiles of `decks` made from `tileTemplate`, each
  // `objHeight` high when that is above 0; nothing without a table, a template or decks.
  void AddDecksToTable(const engine::Handle<engine::ui::Table>& containerObj,
                       const engine::Handle<engine::GameObject>& tileTemplate, const std::vector<DeckInfo>* decks,
                       int objHeight);

  // A tile of `tileTemplate` under `parent`, showing `info`.
  static engine::Handle<Deck> AddTile(const engine::Handle<engine::GameObject>& tileTemplate, engine::Transform& parent,
                                      const DeckInfo& info);
  // Every child of `parent` taken out of it at once and destroyed.
  static void ClearChildren(engine::Transform& parent);
  // The deck funnel's step: the funnel action is the app code and `step`, then logged.
  static void LogDeckFunnel(const char* step);
  // The deck becomes the current one and fills the popup (logged as the deck funnel's first step).
  void setCurrentDeck(const DeckInfo& deck);
  void OpenDeck();
  // The popup's play: a new game on the current deck; nothing without one.
  void sendNewGameData();
  // The running game goes on with `deck`.
  void ChangeDeck(const DeckInfo& deck);
  void SetImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture, bool art,
                bool fixedAspect);
  void OnImageFetched(const std::shared_ptr<engine::Texture>& texture, const std::string& url);
  // The shipped picture an address names: its fifth "/"-part less every ".png", when there are
  // five parts and that is a bare name; else none.
  static std::optional<std::string> ShippedPictureName(const std::string& url);

 protected:
  void Awake() override { RegisterInstance(); }
  void Start() override;

 private:
  void InsertLabel(const std::string& labelInfo, bool isHeading, int height, bool isSpace);
  void InsertSeperator(int height);
  void InsertDecks(const std::vector<DeckInfo>& decks);
  int TileHeight() const;
};

// The scrolling deck browser: a column of the deck list's tiles, at most one of them expanded
// through its taps; a tile's action creates a game on its deck in the lobby (601) and changes
// the running game's deck otherwise (606). Hidden, it collapses every tile and rebuilds them at
// its next showing.
class DeckFetcher : public engine::Behaviour {
 public:
  std::vector<engine::Handle<Deck>> decks;
  engine::Handle<Deck> active_deck;
  bool mFetchDecks = false;

  // --- set by the scene ---
  engine::Handle<engine::ui::Table> table;
  engine::Handle<engine::ui::ScrollView> scroll_view;
  engine::Handle<engine::GameObject> tile_template;

  void FetchDecks();
  void ExpandCompressDeck(const engine::Handle<Deck>& go);
  void CloseDecks(const engine::Handle<Deck>& selected);
  void EnableCollider();
  void ChangeorNew(const DeckInfo& deck);
  void sendNewGameData();
  void ChangeDeck(const DeckInfo& deck);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace jollivo::cards
