/*
 * Shows one game as a tile: a still or animated picture, a caption and its play modes. SetItem
 * starts the work: FetchDisplay downloads the thumbnail, LoadTileDisplay puts it on after a short
 * wait, and UpdateTileUI then brings up the caption. A failed download is asked for again up to a
 * limit, with a fallback picture meanwhile. Tiles are reused, so UpdateUI stops the previous
 * item's timers and routines, and download answers are checked against the item they were asked
 * for. SetTileLayout belongs before SetItem, because the caption and picture width depend on
 * IsBanner.
 */
#include "ui/home/ItemTile.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"
#include "ui/widgets/AnimatedTextures.h"
#include "framework/QBDebug.h"

namespace quenbrook::home {

namespace {

// An empty handle is skipped, so a tile may lack any of the parts switched through here.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

template <class W>
void SetWidgetActive(const engine::Handle<W>& widget, bool active) {
  if (widget) widget->gameObject().setActive(active);
}

}  // namespace

// ItemTile ------------------------------------------------------------------------------------

void ItemTile::SetTexture(std::shared_ptr<engine::Texture> texture) {
  if (!TileTex) return;
  // LoadTileDisplay hides the picture during its wait; this brings it back.
  TileTex->gameObject().setActive(true);
  TileTex->setMainTexture(std::move(texture));
  AspectResizeTexture();
}

// Fits the picture into its parent, less the padding for a banner, and reports the fitted size,
// not the texture's own. ItemRow derives the row height from that report.
void ItemTile::AspectResizeTexture() {
  if (!TileTex || !TexParent) return;
  const float width = float(TexParent->width()) - (IsBanner ? bannerTilePaddingFactor : 0);
  QBUtility::AspectResizeTexture(*TileTex, float(TexParent->height()), width, false, false);
  if (OnTexUpdated) OnTexUpdated(TileTex->width(), TileTex->height());
}

void ItemTile::SetBGColor(engine::Color colour) {
  if (BG) BG->setColor(colour);
}

void ItemTile::SetTileLayout(bool isBanner, int tileIndex, float minW, float maxW, float maxH, ClickHandler onClick,
                             LoadedHandler onLoaded) {
  gameObject().setActive(true);
  OnGameClicked = std::move(onClick);
  OnGameLoaded = std::move(onLoaded);
  minWidth = minW;
  maxWidth = maxW;
  maxHeight = maxH;
  TileIndex = tileIndex;
  // Comes last because it sizes the widget from the widths and height stored just above.
  SetTileAsBanner(isBanner);
}

void ItemTile::SetTileAsBanner(bool isBanner) {
  IsBanner = isBanner;
  if (ItemWidget) ItemWidget->setSize(int(isBanner ? maxWidth : minWidth), int(maxHeight));
}

void ItemTile::SetHeight(int height) {
  maxHeight = float(height);
  SetTileAsBanner(IsBanner);
}

void ItemTile::Recycle() {
  RemoveListeners();
  Pool();
}

void ItemTile::HandleItemClick(engine::GameObject&) {
  if (OnGameClicked) OnGameClicked(TileIndex);
}

int ItemTile::Height() const { return TileTex ? TileTex->height() : 0; }
int ItemTile::Width() const { return TileTex ? TileTex->width() : 0; }

// GameTile ------------------------------------------------------------------------------------

std::string GameTile::AnimatedImagePath(const std::string& url) {
  // A web address passes unchanged. Otherwise "cat.gif" becomes that file in the streaming assets
  // folder, while "../cat.gif" is logged and gives an empty path, which ShowAnimatedImage takes as
  // no animation.
  if (url.starts_with("https://") || url.starts_with("http://")) return url;
  // Anything else is a file the app ships: only a bare name, so the path stays in the folder.
  const std::filesystem::path name(url);
  // "." and ".." count as file names for std::filesystem, and a backslash is an ordinary character
  // on some platforms, so these are tested separately.
  if (url.empty() || name.has_parent_path() || !name.has_filename() || url == "." || url == ".." ||
      url.find('\\') != std::string::npos) {
    vintor::QBDebug::LogError("animated thumbnail refused: " + url);
    return "";
  }
  return (std::filesystem::path(engine::Application::streamingAssetsPath()) / name).string();
}

// invoke finds these methods by name, so the strings must match those passed to it.
void GameTile::Awake() {
  registerOperation("FetchDisplay", &GameTile::FetchDisplay);
  registerOperation("ShowModeHolder", &GameTile::ShowModeHolder);
}

void GameTile::OnStart() {
  ItemTile::OnStart();
  // Covers an item that was set before the tile started.
  if (item_ && !item_->GetTileId().empty()) RegisterWithTutorial();
}

void GameTile::OnEnable() {
  didLoadAnimImage = false;
  numRetries = 0;
}

void GameTile::OnDisable() { SetActive(mGamePlayModeHolder, false); }

// Handlers are dropped before the tile goes back to the pool, so it cannot call into its old row.
// Clearing OnTexUpdated also lets the next row install its own.
void GameTile::Recycle() {
  OnGameClicked = nullptr;
  OnGameLoaded = nullptr;
  OnTexUpdated = nullptr;
  ItemTile::Recycle();
}

// A null item still runs UpdateUI, which stops the old item's work, but no download follows.
void GameTile::SetItem(std::shared_ptr<IGameTileDetails> item) {
  item_ = std::move(item);
  // Pooled rows are copies of one template: the tile's name says which tile it shows now.
  if (item_ && !item_->GetTileId().empty()) gameObject().setName(kObjectNamePrefix + item_->GetTileId());
  UpdateUI();
}

void GameTile::ShowLoader(bool show) { SetActive(Loader, show); }
void GameTile::ShowFadedOverlay(bool show) { SetActive(FadedOverlay, show); }

// The order matters: pending retries and delayed pictures of the old item are cancelled, and the
// retry count is set to 0, before FetchDisplay starts anew. The caption stays hidden until
// UpdateTileUI.
void GameTile::UpdateUI() {
  didLoadAnimImage = false;
  cancelInvoke();
  SetWidgetActive(RibbonBanner, false);
  SetWidgetActive(Banner, false);
  SetWidgetActive(TileTex, true);
  numRetries = 0;
  stopAllRoutines();
  FetchDisplay();
  RegisterWithTutorial();
}

void GameTile::RegisterWithTutorial() {
  if (!ActionItemDetails || !item_) return;
  ActionItemDetails->SetItem(item_->GetTileId(), TileTex, engine::handleOf(gameObject()), true);
}

void GameTile::FetchDisplay() {
  if (!item_) return;
  // True once numRetries reaches MAX_RETRYCOUNT. With a limit of 3, the third failure makes the
  // count 3, and the next call asks for the fallback alone.
  if (numRetries > MAX_RETRYCOUNT - 1) {
    LoadFallback();
    return;
  }
  engine::Handle<GameTile> self = engine::handleOf(*this);
  // Held weakly, so a slow download does not keep a replaced item alive.
  std::weak_ptr<IGameTileDetails> asked = item_;
  FileDownloader::DownloadFile(
      item_->GetThumbFileName(), item_->GetThumbImgUrl(), FileType::Image,
      FileDownloader::Callback([self, asked](bool success, const std::string&, const FileObject& file) {
        // Drops answers for another item. The last test is needed because an expired item and a
        // cleared tile are both null and would compare equal.
        if (!self || self->item_ != asked.lock() || !self->item_) return;
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!success || !picture || !*picture) {
          // An inactive tile schedules no retry, but the failure still counts. The fallback is
          // requested at once, without waiting for the retries to run out.
          if (self->gameObject().activeInHierarchy()) self->invoke("FetchDisplay", kRetryDelay);
          ++self->numRetries;
          self->LoadFallback();
          return;
        }
        self->ShowAnimatedImage();
        if (self->gameObject().activeInHierarchy()) self->startRoutine(self->LoadTileDisplay(*picture));
      }),
      0, "", GameItem::DownloadRootPath());
}

void GameTile::LoadFallback() {
  if (!item_) return;
  const std::string name = item_->GetTileThumbFallbackFileName();
  if (!fallbackFileName.empty() && fallbackFileName == name) return;
  engine::Handle<GameTile> self = engine::handleOf(*this);
  std::weak_ptr<IGameTileDetails> asked = item_;
  FileDownloader::DownloadFile(
      name, item_->GetThumbFallbackImgUrl(), FileType::Image,
      FileDownloader::Callback([self, asked, name](bool success, const std::string&, const FileObject& file) {
        if (!self || self->item_ != asked.lock() || !self->item_) return;
        self->fallbackFileName = name;
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (success && picture && *picture && self->gameObject().activeInHierarchy())
          self->startRoutine(self->LoadTileDisplay(*picture));
      }),
      0, "", GameItem::DownloadRootPath());
}

// The picture is taken by value so that the coroutine keeps the texture alive across the wait.
engine::Routine GameTile::LoadTileDisplay(std::shared_ptr<engine::Texture> picture) {
  SetWidgetActive(TileTex, false);
  co_await engine::waitSeconds(kDisplayDelay);
  // Tested after the wait, so an animation that finished loading meanwhile is not replaced by the
  // still picture.
  if (!didLoadAnimImage) SetTexture(picture);
  ShowAnimatedImage();
  UpdateTileUI();
}

void GameTile::ShowAnimatedImage() {
  if (!item_ || !TileTex) return;
  const std::string url = item_->GetThumbAnimImgUrl();
  if (url.empty() || !item_->CanShowAnimation()) return;
  const std::string path = AnimatedImagePath(url);
  if (path.empty()) return;
  engine::Handle<GameTile> self = engine::handleOf(*this);
  widgets::AnimatedRoundTexture::Play(*TileTex, path, [self](float progress) {
    // Progress below 1 is ignored; on completion the picture is fitted again, which also updates
    // the row height.
    if (!self || progress < 1) return;
    self->didLoadAnimImage = true;
    self->AspectResizeTexture();
  });
}

// Runs after the picture is set, so caption and picture appear together. The background shows only
// for a highlighted sub-tile.
void GameTile::UpdateTileUI() {
  if (!item_) return;
  if (Banner) Banner->setColor(item_->GetBannerColor());
  SetBGColor(item_->GetBGColor());
  SetWidgetActive(BG, item_->IsTileHighlighted() && m_isSubTile);
  SetBannerTitle();
  SetWidgetActive(RibbonBanner, false);
  SetWidgetActive(Banner, true);
  SetGamePlayModes();
}

// Needs item_ to be set, which UpdateTileUI checks. Both branches set the same properties, because
// a reused tile may still carry the other layout's pivot, size, font and anchor.
void GameTile::SetBannerTitle() {
  engine::ui::Label* label = mGameDescLabel.get();
  if (!label) return;
  const std::shared_ptr<GameItem> game = item_->GetGame();
  const bool singleDevice = game && game->GameCategory() == int(QBGameCategory::eSingleDeviceGame);
  if (singleDevice) {
    label->setText(item_->GetTitle());
    label->setPivot(engine::ui::Pivot::Center);
    label->setFontSize(kCentredFontSize);
    labelFont = mPoppinsBoldFont;
    label->bottomAnchor.absolute = -25;
  } else {
    label->setText(item_->GetQuipToDisplay());
    label->setPivot(engine::ui::Pivot::Left);
    label->setFontSize(IsBanner ? kBannerFontSize : kTileFontSize);
    labelFont = mPoppinsMediumFont;
    label->bottomAnchor.absolute = -3;
  }
  label->font = labelFont;
  label->effect = engine::ui::Label::Effect::None;
  if (Banner) Banner->topAnchor.relative = 0.35f;
}

void GameTile::SetGamePlayModes() {
  const std::shared_ptr<GameItem> game = item_->GetGame();
  const std::vector<std::int32_t> modes = game ? game->GamePlayMode() : std::vector<std::int32_t>{};
  // Without a game the modes are empty, so the test after || does not reach a null game.
  if (modes.empty() || game->GameCategory() == int(QBGameCategory::eSingleDeviceGame)) {
    SetActive(mGamePlayModeHolder, false);
    return;
  }
  SetActive(mDescGamePlayMode, IsBanner);
  SetActive(mIconGamePlayMode, !IsBanner);
  const auto& slots = IsBanner ? mGamePlayDescList : mGamePlayIconList;
  // Runs over the slots, not the modes: with three slots and two modes the third is hidden, and
  // modes beyond the last slot are not shown.
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::ui::Sprite* slot = slots[i].get();
    if (!slot) continue;
    const bool used = i < modes.size();
    std::string desc, icon;
    if (used) QBUtility::GetGamePlayeModeDesc(modes[i], desc, icon);
    if (IsBanner) {
      if (used) {
        slot->setSpriteName(icon);
        engine::Transform& t = slot->gameObject().transform();
        if (t.childCount() > 0)
          if (auto text = t.child(0)->gameObject().getComponent<engine::ui::Label>()) text->setText(desc);
      }
      // An unused banner slot stays active but is squeezed to zero width, whereas an unused icon
      // slot is switched off.
      engine::Vector3 scale = slot->gameObject().transform().localScale();
      scale.x = used ? 1 : 0;
      slot->gameObject().transform().setLocalScale(scale);
    } else {
      slot->gameObject().setActive(used);
      if (used) {
        slot->setSpriteName(icon);
        slot->gameObject().transform().setLocalScale({1, 1, 1});
      }
    }
  }
  // The holder appears after a delay; if the tile gets another item first, cancelInvoke in
  // UpdateUI drops this call.
  invoke("ShowModeHolder", kModesDelay);
}

void GameTile::ShowModeHolder() { SetActive(mGamePlayModeHolder, true); }

}  // namespace quenbrook::home
