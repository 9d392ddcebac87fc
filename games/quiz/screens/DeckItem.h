#pragma once
// The topic lists' pieces: a deck tile (DeckItem) with its icon, and a category row
// (CategoryItem), a coloured title over a table of tiles.
//
// Guarantees:
// - A tile's icon is asked of the file downloader once per SetItem under the SHA-1 of its
//   address, in "BKRDeckIcons" of the data folder: a cached file shows with no request, also
//   offline, and two tiles of one deck share one download. A loaded icon stays on the
//   content manager's record of the deck for the run, so a later tile of it shows at once.
// - A failed icon is asked again 0.5 s later, up to 4 times; then the tile keeps its look.
// - A tap on the tile calls the callback given to SetItem, with the tile.
// - A row's tiles stand centred under its title, however few there are.
//
//   Handle<DeckItem> tile = instantiate(template, &table)->getComponent<DeckItem>();
//   tile->SetItem(deck, colour, content->DeckMasks.Next(), [](DeckItem& tapped) { ... });
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/content/CategoryData.h"
#include "games/quiz/content/ContentTables.h"
#include "games/quiz/content/DeckData.h"
#include "platform/downloads/FileDownloader.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

// A colour's four channels taken `percent` of the way to white.
engine::Color MixedTowardsWhite(engine::Color colour, float percent);

class DeckItem : public engine::Behaviour {
 public:
  static constexpr const char* kIconFolder = "BKRDeckIcons";
  static constexpr int kIconRetries = 3;  // counted down to below 0: the first ask and 4 more
  static constexpr float kIconRetryDelay = 0.5f;
  using Callback = std::function<void(DeckItem&)>;

  engine::Handle<engine::ui::Label> _DeckLbl, _LockLbl, _LabelLbl;
  engine::Handle<engine::GameObject> _LabelInfo, _LockInfo;
  engine::Handle<engine::ui::TextureWidget> _Icon, _Shadow, _IconBG;
  engine::Handle<engine::ui::Button> _Button;  // the tap target

  std::string pDeckName;
  engine::Color pColor = engine::Color::white();
  DeckData pDeckData;
  bool pIsSelected = false;
  int mIconRetryNumber = kIconRetries;

  void SetItem(const DeckData& deckData, engine::Color inColor, const DeckMask* mask, Callback callBack);
  void SetDisplayIcon();
  void SetDisplayTexture(const std::shared_ptr<engine::Texture>& texture);
  void OnFileDownloaded(bool success, const std::string& message, const quenbrook::FileObject& result);
  void MarkedAsSelected(bool selected) { pIsSelected = selected; }

  // The folder the icons are kept in, and an icon's file name there.
  static std::string IconRoot();
  static std::string IconFileName(const std::string& address);

 protected:
  void OnDestroy() override;

 private:
  void Tapped();

  Callback mCallBack;
  quenbrook::home::OverlayTaps taps_;
  quenbrook::FileDownloader::FileCallback downloaded_;
};

class CategoryItem : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> _CategoryName;
  CategoryData pCategory;
  engine::Color pColor = engine::Color::white();
  engine::Handle<DeckItem> _DeckTemplate;
  engine::Handle<engine::ui::Table> _DeckTable;

  void SetItem(const CategoryData& category, const DeckItem::Callback& callBack);

 private:
  void CentreUnderTitle();
};

// Destroys every child of `parent`, each detached first so a reposition in the same frame
// no longer counts it.
void DestroyChildren(engine::GameObject& parent);

// The view shows its content from the top, where its table starts; its own place stays.
void StartAtTop(const engine::Handle<engine::ui::ScrollView>& view);

// A copy of `tile` under `table`, named after the deck and set up with the content manager's
// next mask.
engine::Handle<DeckItem> AddDeckTile(const DeckItem& tile, engine::ui::Table& table, const DeckData& deck, engine::Color colour,
                                     const DeckItem::Callback& callBack);

}  // namespace jollivo::bekora
