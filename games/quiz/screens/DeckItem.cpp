/*
 * Builds the tiles and rows of the topic lists and brings in their icons. CategoryItem::SetItem
 * clears its table, adds a tile per deck through AddDeckTile and centres the result;
 * DeckItem::SetItem fills a tile and starts SetDisplayIcon. That takes the texture from the
 * content manager's record or asks the downloader, whose answer comes to OnFileDownloaded, which
 * shows the icon or starts a delayed SetDisplayIcon again. The record is shared by the tiles of a
 * deck, while the retry count is the tile's own.
 */
#include "games/quiz/screens/DeckItem.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Panel.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "games/quiz/content/BKRContentComponent.h"

namespace jollivo::bekora {

namespace {

engine::Handle<BKRContentComponent> Content() {
  return engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
}

// The run's record of the deck, which keeps its icon for every later tile of it.
std::shared_ptr<DeckData> Record(const DeckData& deck) {
  engine::Handle<BKRContentComponent> content = Content();
  return content ? content->FetchedDeck(deck.Id) : nullptr;
}

// Takes a handle, not a reference, because the tile may be destroyed during the wait; it then does
// nothing.
engine::Routine AfterSeconds(float seconds, engine::Handle<DeckItem> tile) {
  co_await engine::waitSeconds(seconds);
  if (tile) tile->SetDisplayIcon();
}

}  // namespace

engine::Color MixedTowardsWhite(engine::Color colour, float percent) {
  // At 25 percent a channel of 0.2 becomes 0.2 + 0.8 * 0.25 = 0.4. Alpha moves towards 1 in the
  // same way.
  const float t = percent / 100;
  return {colour.r + (1 - colour.r) * t, colour.g + (1 - colour.g) * t, colour.b + (1 - colour.b) * t, colour.a + (1 - colour.a) * t};
}

std::string DeckItem::IconRoot() { return (std::filesystem::path(engine::Application::persistentDataPath()) / kIconFolder).string(); }

std::string DeckItem::IconFileName(const std::string& address) { return vintor::Util::SHA1Encode(address); }

void DeckItem::SetItem(const DeckData& deckData, engine::Color inColor, const DeckMask* mask, Callback callBack) {
  // A tile may be set again: without this the earlier tap handler would stay beside the new one.
  taps_.Clear();
  if (_Button) taps_.Add(engine::handleOf(_Button->gameObject()), [this] { Tapped(); });
  pDeckData = deckData;
  if (std::shared_ptr<DeckData> record = Record(deckData); record && record->_Texture) pDeckData._Texture = record->_Texture;
  mCallBack = std::move(callBack);
  if (mask) {
    // An empty mask name puts a null texture on shadow and background; a null mask leaves both as
    // they were.
    std::shared_ptr<engine::Texture> cut = mask->_Mask.empty() ? nullptr : engine::Resources::loadTexture(mask->_Mask);
    if (_Shadow) _Shadow->setTexture(cut);
    if (_IconBG) _IconBG->setTexture(cut);
    if (_Icon) _Icon->materialName = mask->_Material;
  }
  pDeckName = deckData.Name;
  if (_DeckLbl) {
    _DeckLbl->setText(pDeckName);
    _DeckLbl->setColor(inColor);
  }
  pColor = inColor;
  if (_IconBG) _IconBG->setColor(MixedTowardsWhite(inColor, 25));
  if (_LabelInfo) _LabelInfo->setActive(!deckData.Label.empty());
  if (_LockInfo) _LockInfo->setActive(deckData.IsLocked);
  if (deckData.IsLocked && _LockLbl) _LockLbl->setText(std::to_string(deckData.UnlockLevel));
  // Reset before the first ask, so a tile set again has its full number of retries.
  mIconRetryNumber = kIconRetries;
  SetDisplayIcon();
}

void DeckItem::SetDisplayIcon() {
  // Looked up again on a retry: another tile of the deck may have loaded the icon during the wait.
  if (std::shared_ptr<DeckData> record = Record(pDeckData); record && record->_Texture) pDeckData._Texture = record->_Texture;
  if (pDeckData._Texture) return SetDisplayTexture(pDeckData._Texture);
  if (pDeckData.Icon.empty()) return;
  vintor::QBDebug::YellowLog("Downloading file: " + pDeckData.Name + " with URL " + pDeckData.Icon, 50);
  // The downloader may answer after the tile is gone: the handle then reads as none.
  downloaded_ = quenbrook::FileDownloader::Callback(
      [tile = engine::handleOf(*this)](bool success, const std::string& message, const quenbrook::FileObject& result) {
        if (tile) tile->OnFileDownloaded(success, message, result);
      });
  quenbrook::FileDownloader::DownloadFile(IconFileName(pDeckData.Icon), pDeckData.Icon, quenbrook::FileType::Image, downloaded_, 0, "",
                                          IconRoot());
}

void DeckItem::OnFileDownloaded(bool success, const std::string& /*message*/, const quenbrook::FileObject& result) {
  const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&result);
  if (!success || !texture || !*texture) {
    // From 3, failures one to four find 3, 2, 1 and 0 and schedule another ask; the fifth finds -1
    // and stops. A success without a usable texture counts as a failure.
    if (mIconRetryNumber >= 0) startRoutine(AfterSeconds(kIconRetryDelay, engine::handleOf(*this)), "icon");
    --mIconRetryNumber;
    return;
  }
  pDeckData._Texture = *texture;
  if (std::shared_ptr<DeckData> record = Record(pDeckData)) record->_Texture = *texture;
  SetDisplayTexture(*texture);
}

void DeckItem::SetDisplayTexture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || !_Icon) return;
  _Icon->setEnabled(true);
  _Icon->setTexture(texture);
}

void DeckItem::Tapped() {
  if (mCallBack) mCallBack(*this);
}

void DeckItem::OnDestroy() {
  taps_.Clear();
  // The key has to be the name that DownloadFile was given, hence the same IconFileName call on
  // the deck's address.
  if (downloaded_ && !pDeckData.Icon.empty())
    quenbrook::FileDownloader::RemoveCallbackForKey(IconFileName(pDeckData.Icon), downloaded_);
}

void DestroyChildren(engine::GameObject& parent) {
  // Handles are gathered first, since detaching a child changes the list being walked.
  std::vector<engine::Handle<engine::GameObject>> children;
  for (engine::Transform* child : parent.transform().children()) children.push_back(engine::handleOf(child->gameObject()));
  for (const engine::Handle<engine::GameObject>& child : children) {
    if (!child) continue;
    child->transform().setParent(nullptr, false);
    engine::destroy(*child);
  }
}

void StartAtTop(const engine::Handle<engine::ui::ScrollView>& view) {
  if (!view) return;
  if (engine::Handle<engine::ui::Panel> clip = view->gameObject().getComponent<engine::ui::Panel>()) clip->setClipOffset({0, 0});
  view->invalidateBounds();
}

engine::Handle<DeckItem> AddDeckTile(const DeckItem& tile, engine::ui::Table& table, const DeckData& deck, engine::Color colour,
                                     const DeckItem::Callback& callBack) {
  engine::Handle<engine::GameObject> copy = engine::instantiate(tile.gameObject(), &table.transform());
  copy->setName(deck.Name);
  copy->setActive(true);
  engine::Handle<DeckItem> item = copy->getComponent<DeckItem>();
  engine::Handle<BKRContentComponent> content = Content();
  item->SetItem(deck, colour, content ? content->DeckMasks.Next() : nullptr, callBack);
  table.reposition();
  return item;
}

void CategoryItem::SetItem(const CategoryData& category, const DeckItem::Callback& callBack) {
  gameObject().setActive(true);
  pCategory = category;
  pColor = category._Color;
  if (_CategoryName) {
    _CategoryName->setText(category._Name);
    _CategoryName->setColor(pColor);
  }
  if (!_DeckTable || !_DeckTemplate) return;
  // The template must stand outside the table, or it would be among the children destroyed here.
  DestroyChildren(_DeckTable->gameObject());
  for (const DeckData& deck : category._Decks) AddDeckTile(*_DeckTemplate, *_DeckTable, deck, category._Color, callBack);
  // Adding a tile already lays out the table; this covers a category without decks too.
  // CentreUnderTitle measures the tiles, so it comes after the layout.
  _DeckTable->reposition();
  CentreUnderTitle();
}

// A row with fewer tiles than its table's columns leaves no empty side: its tiles stand
// centred under the title.
void CategoryItem::CentreUnderTitle() {
  if (!_CategoryName || _DeckTable->transform().childCount() == 0) return;
  engine::Transform& table = _DeckTable->transform();
  const engine::Bounds tiles = engine::ui::calculateBounds(transform(), table);
  engine::Vector3 at = table.localPosition();
  // Only x moves, by the distance from the tiles' centre to the title: title at 0, centre at 120
  // and table at 30 put the table at -90.
  at.x += _CategoryName->transform().localPosition().x - tiles.center.x;
  table.setLocalPosition(at);
}

}  // namespace jollivo::bekora
