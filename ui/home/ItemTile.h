#pragma once
// One game on a home or sub-game row. An ItemTile is sized by its layout (the banner width
// or the normal width, by the row's height), fits its picture into TexParent keeping its
// aspect and reports a tap with its index. A GameTile shows an IGameTileDetails: its
// thumbnail (tried five times 0.5 s apart, each failure also asking for the fallback picture
// until that has answered), the animated thumbnail over it once that has fully loaded, the
// coloured bottom banner with the title (single-device games, centred) or the quip, and the
// game's play modes (icons on a normal tile, descriptions on a banner).
//
//   tile->SetTileLayout(false, 3, 230, 460, 256, onClick, onLoaded);
//   tile->SetItem(HomeTileManager::GetHomeTileDetails("QB-002"));
//
// Main thread only; picture answers come back on it and are dropped for an item no longer shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "shell/catalogue/IGameTileDetails.h"
#include "ui/lists/QBPoolableGridItem.h"
#include "ui/tutorial/ActionItemHandler.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::home {

class ItemTile : public lists::QBPoolableGridItem {
 public:
  using ClickHandler = std::function<void(int tileIndex)>;
  using LoadedHandler = std::function<void(bool loaded)>;
  using TexHandler = std::function<void(int width, int height)>;

  engine::Handle<engine::ui::Widget> TexParent;
  engine::Handle<widgets::RoundUITexture> TileTex;
  engine::Handle<engine::ui::Sprite> BG;
  engine::Handle<engine::ui::Widget> ItemWidget;
  bool m_isSubTile = false;
  float minWidth = 0, maxWidth = 0, maxHeight = 0;
  int TileIndex = -1;
  ClickHandler OnGameClicked;
  LoadedHandler OnGameLoaded;  // kept for the screens; tiles never call it
  TexHandler OnTexUpdated;
  float bannerTilePaddingFactor = 20;
  bool IsBanner = false;

  virtual void SetTexture(std::shared_ptr<engine::Texture> texture);
  virtual void AspectResizeTexture();
  virtual void SetBGColor(engine::Color colour);
  virtual void SetTileLayout(bool isBanner, int tileIndex, float minWidth, float maxWidth, float maxHeight,
                             ClickHandler onClick, LoadedHandler onLoaded);
  virtual void SetTileAsBanner(bool isBanner);
  virtual void AddListeners() {}
  virtual void RemoveListeners() {}
  virtual void UpdateUI() {}
  void SetHeight(int height);

  void OnStart() override { AddListeners(); }
  void Recycle() override;
  void HandleItemClick(engine::GameObject& sceneObject) override;
  // The picture's.
  int Height() const override;
  int Width() const override;
};

class GameTile : public ItemTile {
 public:
  static constexpr int MAX_RETRYCOUNT = 5;
  static constexpr float kRetryDelay = 0.5f;
  static constexpr float kDisplayDelay = 0.2f;
  static constexpr float kModesDelay = 0.1f;
  static constexpr int kCentredFontSize = 22, kBannerFontSize = 18, kTileFontSize = 16;
  // A tile given an item is named this and the item's tile id ("Tile QB-012").
  static constexpr const char* kObjectNamePrefix = "Tile ";

  engine::Handle<engine::ui::Label> mGameDescLabel;
  engine::Handle<engine::ui::Sprite> Banner, RibbonBanner;
  engine::Handle<engine::ui::Label> RibbonLabel;
  engine::Handle<ui::ActionItemHandler> ActionItemDetails;
  // The toolkit's labels take no font: the name of the one the banner text asks for is kept.
  std::string mPoppinsBoldFont = "Poppins-Bold", mPoppinsMediumFont = "Poppins-Medium", labelFont;
  engine::Handle<engine::GameObject> mGamePlayModeHolder, mIconGamePlayMode, mDescGamePlayMode;
  std::vector<engine::Handle<engine::ui::Sprite>> mGamePlayIconList;
  // A slot's sprite, with a label as its first child.
  std::vector<engine::Handle<engine::ui::Sprite>> mGamePlayDescList;
  engine::Handle<engine::GameObject> Loader, FadedOverlay;

  std::string fallbackFileName;
  int numRetries = 0;
  bool didLoadAnimImage = false;

  const std::shared_ptr<IGameTileDetails>& Item() const { return item_; }
  void SetItem(std::shared_ptr<IGameTileDetails> item);
  void UpdateUI() override;
  void ShowLoader(bool show);
  void ShowFadedOverlay(bool show);
  void Recycle() override;

  // The path the animated thumbnail plays from: an http(s) URL as it stands, else a bare
  // file name inside the streaming-assets folder; empty for anything else.
  static std::string AnimatedImagePath(const std::string& url);

 protected:
  void Awake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FetchDisplay();
  void LoadFallback();
  engine::Routine LoadTileDisplay(std::shared_ptr<engine::Texture> picture);
  void ShowAnimatedImage();
  void UpdateTileUI();
  void SetBannerTitle();
  void SetGamePlayModes();
  void ShowModeHolder();
  void RegisterWithTutorial();

  std::shared_ptr<IGameTileDetails> item_;
};

}  // namespace quenbrook::home
