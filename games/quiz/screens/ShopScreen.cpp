/*
 * Lists the items for sale, sends a tapped one to the purchase service and shows the answer in a
 * pop-up. Each show reads the balances, fits the grid to the screen's aspect and builds the items
 * anew from the settings, and each item draws itself and fetches its own icon. A tap stores the
 * item in mSelected and sets mPurchasing; the answer comes back through OnPurchase, which clears
 * the flag, fills the pop-up from mSelected and, on success, refreshes the player.
 */
#include "games/quiz/screens/ShopScreen.h"

#include <cctype>
#include <variant>
#include <optional>

#include "backend/clients/QBPurchaseClient.h"
#include "backend/proto/Protos/error.pb.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "framework/UtilDevice.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"

namespace jollivo::bekora {

namespace {

constexpr const char* kGameId = "qb_bekora";
// Screens narrower than these aspects fit smaller cells and items.
constexpr float kNarrow = 0.56f, kNarrower = 0.48f, kAspectSpan = 0.562f;
// Gems offered: the header shows and the rows sit higher.
constexpr float kStatsWithGems = 287, kStatsWithoutGems = 233, kItemsWithGems = -68, kItemsWithoutGems = -117;

// Null while there is no content manager; the screen then lists no items and treats gems as not
// offered.
std::shared_ptr<BKRInitialSettings> Settings() {
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  return content ? content->Settings() : nullptr;
}

// Width over height: 1080 by 1920 gives 0.5625. A height of 0 falls back to that same value, which
// lies past kNarrow and so keeps the scene's own sizes.
float Aspect() {
  const int height = engine::Application::screenHeight();
  return height > 0 ? float(engine::Application::screenWidth()) / float(height) : 0.5625f;
}

void SetY(const engine::Handle<engine::GameObject>& object, float y) {
  if (!object) return;
  engine::Vector3 at = object->transform().localPosition();
  at.y = y;
  object->transform().setLocalPosition(at);
}

// Takes the clip as a pointer to member, so it is read only once a manager has been found; with
// none, nothing plays.
void Play(const std::shared_ptr<engine::AudioClip> KR_GameManager::*clip) {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX((*sounds).*clip, false);
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and a plain char may be negative.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ShopItem::SetItem(const ShopData& data, Callback onTap) {
  pShopData = data;
  mCallBack = std::move(onTap);
  pTitleName = data.Title;
  if (_TitleLbl) _TitleLbl->setText(data.Title);
  // The hash is added here because ColorCode comes without one. The background is the cost colour
  // moved 15 % towards black at a quarter opacity, so a channel of 1 becomes 0.85. A code that
  // does not parse leaves both colours as they were.
  if (std::optional<engine::Color> cost = vintor::Util::ParseHtmlColor("#" + data.ColorCode)) {
    if (_CostBG) _CostBG->setColor(*cost);
    engine::Color back = engine::Color::lerp(*cost, {0, 0, 0, 1}, 0.15f);
    back.a = 0.25f;
    if (_NormalBg) _NormalBg->setColor(back);
  } else {
    vintor::QBDebug::LogError("Color code parse was not successfull : " + data.ColorCode);
  }
  if (_CostLbl) _CostLbl->setText(data.DisplayCost);
  if (_HighlightBg) _HighlightBg->setActive(data.Highlight);
  if (_NormalBg) _NormalBg->gameObject().setActive(!data.Highlight);
  if (_DiscountObj) _DiscountObj->setActive(data.Discount > 0);
  if (data.Discount > 0 && _DiscountLbl) _DiscountLbl->setText(std::to_string(int(data.Discount)) + "%\nOFF");
  if (_CostIcon) _CostIcon->setSpriteName(ShopTypeName(data.CostType));
  // Runs through 3, 2, 1, 0: a failed download is retried while the count is not negative, which
  // makes kIconRetries = 4 further tries. It is set before SetIcon because the download's answer
  // reads it.
  mIconRetryNumber = kIconRetries - 1;
  SetIcon();
  // Clearing first keeps a second SetItem on the same item from leaving two handlers on the
  // button.
  taps_.Clear();
  taps_.Add(_Button, [this] {
    if (mCallBack) mCallBack(*this);
  });
}

// A name starting with "http" is an address to download into _Icon; anything else is a sprite name
// for _IconSprite. The two share one place, so showing one hides the other.
void ShopItem::SetIcon() {
  const std::string& icon = pShopData.IcoName;
  if (!icon.starts_with("http")) {
    if (_Icon) _Icon->gameObject().setActive(false);
    if (_IconSprite) {
      _IconSprite->gameObject().setActive(true);
      _IconSprite->setSpriteName(icon);
    }
    return;
  }
  // Both pictures stay hidden until a texture arrives, so an item whose tries all fail shows no
  // leftover icon.
  if (_Icon) _Icon->gameObject().setActive(false);
  if (_IconSprite) _IconSprite->gameObject().setActive(false);
  vintor::QBDebug::YellowLog("Downloading file: " + pShopData.Title + " with URL " + icon, 50);
  // The downloader may answer after the item is gone: the handle then reads as none.
  downloaded_ = quenbrook::FileDownloader::Callback(
      [item = engine::handleOf(*this)](bool success, const std::string&, const quenbrook::FileObject& result) {
        if (!item) return;
        // The result is a variant: get_if yields null unless it holds a texture, and the shared
        // pointer inside may itself be empty, so both are tested.
        const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&result);
        if (success && texture && *texture) {
          if (item->_Icon) {
            item->_Icon->gameObject().setActive(true);
            item->_Icon->setTexture(*texture);
          }
          return;
        }
        if (item->mIconRetryNumber >= 0) item->startRoutine(item->RetryIcon(), "icon");
        --item->mIconRetryNumber;
      });
  quenbrook::FileDownloader::DownloadFile(DeckItem::IconFileName(icon), icon, quenbrook::FileType::Image, downloaded_, 0, "",
                                          DeckItem::IconRoot());
}

engine::Routine ShopItem::RetryIcon() {
  co_await engine::waitSeconds(kIconRetryDelay);
  // Going through SetIcon again renews downloaded_, so OnDestroy removes the callback of the
  // latest try.
  SetIcon();
}

void ShopItem::OnDestroy() {
  taps_.Clear();
  // The download was asked for under the icon's file name, so its callback is removed under the
  // same key; a sprite icon registers none.
  if (downloaded_ && pShopData.IcoName.starts_with("http"))
    quenbrook::FileDownloader::RemoveCallbackForKey(DeckItem::IconFileName(pShopData.IcoName), downloaded_);
}

// With a scene width of 130, an aspect of 0.5625 keeps 130, 0.5 gives 118, and 0.45 gives 134 - 24
// * 0.45 / 0.562, about 114.8.
float ShopScreen::CellWidth(float aspect, float sceneWidth) {
  if (aspect >= kNarrower && aspect < kNarrow) return 118;
  if (aspect < kNarrower) return 134 + (110 - 134) * aspect / kAspectSpan;
  return sceneWidth;
}

// Splits at the same bounds as CellWidth, so cells and items change size together: 0.5 gives 0.88,
// and 0.45 gives 1 - 0.2 * 0.45 / 0.562, about 0.84.
float ShopScreen::ItemScale(float aspect) {
  if (aspect >= kNarrower && aspect < kNarrow) return 0.88f;
  if (aspect < kNarrower) return 1 + (0.8f - 1) * aspect / kAspectSpan;
  return 1;
}

std::string ShopScreen::CodeName(int code) {
  if (!api::ErrorCode_IsValid(code)) return std::to_string(code);
  std::string name;
  bool wordStart = true;
  for (char c : api::ErrorCode_Name(static_cast<api::ErrorCode>(code))) {
    // An underscore is dropped and the character after it kept as it is, the rest lowered:
    // UNKNOWN_ERROR becomes UnknownError.
    if (c == '_') {
      wordStart = true;
      continue;
    }
    name += wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    wordStart = false;
  }
  return name;
}

void ShopScreen::Start() {
  for (const engine::Handle<engine::GameObject>& key : {_BackKey.sceneObject(), _OkayBtn ? engine::handleOf(_OkayBtn->gameObject()) : nullptr})
    taps_.Add(key, [this, key] { OnClick(key); });
  _BackKey.SetActive(false);
  if (_Grid) {
    // The scene's own width and place are kept here once. ShowScreen works from them each time, so
    // repeated shows do not shift the grid further.
    mFirstGridW = _Grid->cellWidth;
    mFirstGridPosX = _Grid->transform().localPosition().x;
  }
}

void ShopScreen::ShowScreen() {
  engine::assertMainThread("ShopScreen::ShowScreen");
  _BackKey.SetActive(true);
  UpdateBalances();
  const float aspect = Aspect();
  if (_Grid) {
    // Has to precede BuildItems, which repositions the grid after each item it adds.
    _Grid->cellWidth = CellWidth(aspect, mFirstGridW);
    engine::Vector3 at = _Grid->transform().localPosition();
    // Moves the grid right by what the cell lost: with a first width of 130 and a cell of 118, it
    // stands 12 to the right of its place in the scene.
    at.x = mFirstGridW - _Grid->cellWidth + mFirstGridPosX;
    _Grid->transform().setLocalPosition(at);
  }
  BuildItems(ItemScale(aspect));
  // BuildItems can return early after emptying the grid, before any reposition of its own, so the
  // layout is renewed here as well.
  if (_Grid) _Grid->reposition();
  const std::shared_ptr<BKRInitialSettings> settings = Settings();
  const bool gems = settings && settings->GetGemsEnabled();
  if (_GemsHeader) _GemsHeader->setActive(gems);
  SetY(_Stats, gems ? kStatsWithGems : kStatsWithoutGems);
  SetY(_IAPBG, gems ? kItemsWithGems : kItemsWithoutGems);
  SetY(_IAPScrollView, gems ? kItemsWithGems : kItemsWithoutGems);
  GenericScreen::ShowScreen();
}

void ShopScreen::UpdateBalances() {
  // Without a profile or its stats the balances read 0. This runs on each show and again when the
  // refresh after a purchase answers.
  const PlayerInfo* info = _ProfileManager && _ProfileManager->MyPlayerInfo ? &*_ProfileManager->MyPlayerInfo : nullptr;
  const PlayerStats stats = info && info->Stats ? *info->Stats : PlayerStats{};
  if (_PlayerCoins) _PlayerCoins->setText(std::to_string(stats.Coins));
  if (_PlayerGems) _PlayerGems->setText(std::to_string(stats.Gems));
  if (_PlayerReveal) _PlayerReveal->setText(std::to_string(stats.RevealCount));
}

void ShopScreen::BuildItems(float scale) {
  for (const engine::Handle<engine::GameObject>& item : mItems)
    if (item) {
      // Taken out of the grid at once, so that the old items hold no cells in the repositions
      // below, even if their destruction comes later.
      item->transform().setParent(nullptr, false);
      engine::destroy(*item);
    }
  mItems.clear();
  const std::shared_ptr<BKRInitialSettings> settings = Settings();
  if (!settings || !_ShopItemTemplate || !_Grid) return;
  for (const ShopItemMap& entry : _ShopItemMap) {
    const ShopData* data = settings->GetShopData(entry._ItemID);
    if (!data || (data->ContentType == ShopType::Gems && !settings->GetGemsEnabled())) continue;
    engine::Handle<engine::GameObject> copy = engine::instantiate(_ShopItemTemplate->gameObject(), &_Grid->transform());
    copy->setActive(true);
    copy->transform().setLocalScale({scale, scale, 1});
    copy->setName(data->Title);
    copy->getComponent<ShopItem>()->SetItem(*data, [this](ShopItem& item) { OnShopItemelected(item); });
    mItems.push_back(copy);
    _Grid->reposition();
  }
}

void ShopScreen::OnShopItemelected(ShopItem& item) {
  engine::assertMainThread("ShopScreen::OnShopItemelected");
  // A second tap before the answer would buy twice.
  if (mPurchasing) return;
  mPurchasing = true;
  // Kept as a copy, so the pop-up and the logged event still know the item if another show has
  // rebuilt the list before the answer comes.
  mSelected = item.pShopData;
  quenbrook::QBPurchaseRequestManager::Instance().MakePurchaseInGameCurrency(
      PlayerProfile::Id(), kGameId, mSelected.ID, "", 1, "", "",
      [this, alive = alive_.Watch()](quenbrook::QBRewardClaim claim) {
        // The answer may come after the screen is gone; the watch is asked before any member is
        // touched.
        if (alive.Gone()) return;
        // A reply without its status is the generic failure.
        const int code = claim.Status() ? claim.Status()->code() : api::UNKNOWN_ERROR;
        const std::string message = claim.Status() ? claim.Status()->message() : std::string();
        OnPurchase(code, std::to_string(code) + " " + message);
      },
      "1");
}

void ShopScreen::OnPurchase(int code, const std::string& status) {
  // Cleared before the outcome is looked at, so a refusal frees the item taps just as a success
  // does.
  mPurchasing = false;
  if (code == api::SUCCESS) {
    vintor::QBDebug::Log("Success Purchase of " + status, 20);
    // Comes before RefreshPlayer because the event logged inside sends the balance held at that
    // moment as previous_balance.
    ShowPoupObject(true, false, "", code);
    if (_ProfileManager)
      _ProfileManager->RefreshPlayer([this, alive = alive_.Watch()](bool) {
        if (!alive.Gone()) UpdateBalances();
      });
    return;
  }
  ShowPoupObject(false, code == api::UNKNOWN_ERROR, CodeName(code), code);
  vintor::QBDebug::LogError("Purchase of " + status);
}

void ShopScreen::ShowPoupObject(bool success, bool unknown, const std::string& reason, int code) {
  const PlayerInfo* info = _ProfileManager && _ProfileManager->MyPlayerInfo ? &*_ProfileManager->MyPlayerInfo : nullptr;
  const PlayerStats stats = info && info->Stats ? *info->Stats : PlayerStats{};
  std::string balance;
  if (mSelected.ContentType == ShopType::Coins) balance = std::to_string(stats.Coins);
  else if (mSelected.ContentType == ShopType::Reveal) balance = std::to_string(stats.RevealCount);
  auto parameters = std::make_shared<vintor::JsonObject>();
  parameters->set("what", vintor::JsonValue(Lower(ShopTypeName(mSelected.ContentType))));
  parameters->set("pack", vintor::JsonValue(mSelected.Title));
  parameters->set("level", vintor::JsonValue(info ? info->Level : 0));
  parameters->set("previous_balance", vintor::JsonValue(balance));
  BKR_AnalyticsEventManager::LogBKRAnyEvent(success ? "qb_bekora_store_purchase" : "qb_bekora_store_purchase_fail", parameters);
  // The unknown panel is shown as the scene made it; only the known one takes the item's icon and
  // a text.
  if (unknown) {
    Play(&KR_GameManager::ac_Error);
    if (_KnownObject) _KnownObject->setActive(false);
    if (_UnknownObject) _UnknownObject->setActive(true);
  } else {
    if (_PopupIcon) _PopupIcon->setSpriteName(mSelected.IcoName);
    if (_KnownObject) _KnownObject->setActive(true);
    if (_UnknownObject) _UnknownObject->setActive(false);
    std::string text;
    if (success) {
      Play(&KR_GameManager::ac_PurchaseSuccess);
      text = std::to_string(mSelected.Content) + " " + ShopTypeName(mSelected.ContentType) + " added";
    } else {
      Play(&KR_GameManager::ac_Error);
      // A shortage names the currency the item costs, whereas the success text names what it
      // gives.
      text = code == api::PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY ? std::string("Insufficient ") + ShopTypeName(mSelected.CostType)
                                                                       : reason;
    }
    if (_PopUpInfoLabel) _PopUpInfoLabel->setText(text);
  }
  if (_OkayLabel) _OkayLabel->setText(success ? "DONE" : "OKAY");
  if (_PopUpObject) _PopUpObject->setActive(true);
}

void ShopScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("ShopScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_BackKey, tapped)) {
    FillFrom(_BackKey);
    ChangeTo(_BackKey);
  } else if (_OkayBtn && tapped == engine::handleOf(_OkayBtn->gameObject()) && _PopUpObject) {
    // Closes only the pop-up; the shop stays up with its items.
    _PopUpObject->setActive(false);
  }
}

}  // namespace jollivo::bekora
