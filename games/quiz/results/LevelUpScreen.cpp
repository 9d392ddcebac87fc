/*
 * Slides in a one-use panel that lists what a player gained on reaching a new level, then slides
 * it away on a tap. SetUp stores the reward and hides the panel before Start runs the delayed
 * arrival. When the slide ends, the panel fills its table with rows, each a clone of the template
 * set up by LevelUpItem::Init. The deck row also gets icons, which are downloaded when the shared
 * DeckData holds no texture yet. On leaving, the panel clears its rows, calls the round-end
 * screen's CheckForLevelUp and destroys itself.
 */
#include "games/quiz/results/LevelUpScreen.h"

#include <utility>

#include "engine/Application.h"
#include "engine/anim/Actions.h"
#include "engine/ui/Tweener.h"
#include "framework/Json.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "platform/downloads/FileDownloader.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;

// Detaching a child is what lowers childCount, so the loop ends whether or not destroy acts at
// once, and a reposition straight afterwards finds no old rows.
void DestroyChildren(engine::Transform& parent) {
  while (parent.childCount() > 0) {
    GameObject& child = parent.child(0)->gameObject();
    child.transform().setParent(nullptr);
    engine::destroy(child);
  }
}

engine::Color TowardWhite(engine::Color colour, float share) {
  return {colour.r + (1 - colour.r) * share, colour.g + (1 - colour.g) * share, colour.b + (1 - colour.b) * share, colour.a};
}

}  // namespace

std::string NewTopicsTitle(std::size_t decks) {
  return std::to_string(decks) + (decks == 1 ? " new topic unlocked" : " new topics unlocked");
}

// Names at most two decks and counts the rest, so five decks read "A, B and 3 more". A null deck
// gives an empty name but still counts.
std::string NewTopicsBody(const std::vector<std::shared_ptr<DeckData>>& decks) {
  auto name = [&](std::size_t i) { return decks[i] ? decks[i]->Name : std::string(); };
  if (decks.empty()) return {};
  if (decks.size() == 1) return name(0);
  if (decks.size() == 2) return name(0) + " and " + name(1);
  return name(0) + ", " + name(1) + " and " + std::to_string(decks.size() - 2) + " more";
}

std::string CountTitle(int count, const std::string& one, const std::string& many) {
  return "+" + std::to_string(count) + " " + (count < 2 ? one : many);
}

// ----- a row

void LevelUpItem::Init(const std::string& title, const std::string& body, LevelUpType type, const std::string& toolTip) {
  // Every type's object goes off first, since a clone may carry over whatever the template had
  // switched on.
  for (const LevelUpTypeMap& map : _LevelUpTypeMaps)
    if (map._Object) map._Object->setActive(false);
  if (_Title) _Title->setText(title);
  if (_Body) _Body->setText(body);
  // With no body the title moves to kTitleAloneY; its x is kept and its z becomes 0.
  if (body.empty() && _Title) {
    const engine::Vector3 at = _Title->transform().localPosition();
    _Title->transform().setLocalPosition({at.x, kTitleAloneY, 0});
  }
  for (const LevelUpTypeMap& map : _LevelUpTypeMaps)
    if (map._Type == type) {
      // SetDeckData works on the children of this entry's object, so Init has to run before it.
      // The first entry of a matching type wins.
      mCurrectLevelMap = map;
      if (map._Object) map._Object->setActive(true);
      break;
    }
  if (!_Tooltip) return;
  _Tooltip->setActive(false);
  if (toolTip.empty()) return;
  if (_ToolTipLabel) _ToolTipLabel->setText(toolTip);
  startRoutine(DelayedToolTip(), "tooltip");
}

engine::Routine LevelUpItem::DelayedToolTip() {
  co_await engine::waitSeconds(kToolTipDelay);
  if (!_Tooltip) co_return;
  _Tooltip->setActive(true);
  // The zero-length tween makes the tooltip transparent first, so that the real fade starts from
  // 0.
  engine::ui::AlphaTween::begin(*_Tooltip, 0, 0.f);
  if (auto fade = engine::ui::AlphaTween::begin(*_Tooltip, float(kToolTipFade), 1.f)) fade->method = engine::ease::Method::EaseIn;
}

void LevelUpItem::SetDeckData(const std::vector<std::shared_ptr<DeckData>>& data) {
  if (mCurrectLevelMap._Object) {
    engine::Transform& holder = mCurrectLevelMap._Object->transform();
    // Hides every arrangement under the deck object, so only the one chosen below shows; with no
    // decks none does.
    for (int i = 0; i < holder.childCount(); ++i) holder.child(i)->gameObject().setActive(false);
  }
  if (data.empty() || _DeckSet.empty()) return;
  // Fallback when no arrangement has exactly as many icons as there are decks: the first for a
  // single deck, otherwise the second if there is one. With arrangements of 1, 2 and 3 icons, five
  // decks use the second and show the first two decks.
  const LevelUpDeck* chosen = &_DeckSet[data.size() == 1 || _DeckSet.size() < 2 ? 0 : 1];
  for (const LevelUpDeck& arrangement : _DeckSet)
    if (arrangement._DeckTextures.size() == data.size()) {
      chosen = &arrangement;
      break;
    }
  if (chosen->_DeckObject) chosen->_DeckObject->setActive(true);
  engine::Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  for (std::size_t i = 0; i < chosen->_DeckTextures.size() && i < data.size(); ++i) {
    if (content && i < chosen->_DeckBG.size() && chosen->_DeckBG[i])
      chosen->_DeckBG[i]->setColor(TowardWhite(content->DeckColors.Next(), 0.25f));
    SetDisplayIcon(chosen->_DeckTextures[i], data[i]);
  }
}

// Uses the deck's own texture when it has one. Otherwise it downloads the icon under the SHA-1 of
// its URL, and OnFileDownloaded stores the result in the deck for later calls.
void LevelUpItem::SetDisplayIcon(Handle<engine::ui::TextureWidget> icon, std::shared_ptr<DeckData> deckData) {
  if (!deckData) return;
  if (deckData->_Texture) return SetDisplayTexture(icon, deckData->_Texture);
  vintor::QBDebug::Log("Downloading file: " + deckData->Name + " with URL " + deckData->Icon);
  const std::string folder = engine::Application::persistentDataPath() + "/" + kIconFolder;
  quenbrook::FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(deckData->Icon), deckData->Icon, quenbrook::FileType::Image,
      quenbrook::FileDownloader::Callback([this, alive = alive_.Watch(), icon, deckData](bool ok, const std::string&,
                                                                                          const quenbrook::FileObject& file) {
        // The row can be destroyed while the download is still running, for instance by ClearRows,
        // so nothing of it is touched before this check.
        if (alive.Gone()) return;
        const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        OnFileDownloaded(ok, texture ? *texture : nullptr, icon, deckData);
      }),
      0, "", folder);
}

void LevelUpItem::OnFileDownloaded(bool status, const std::shared_ptr<engine::Texture>& result, Handle<engine::ui::TextureWidget> icon,
                                   std::shared_ptr<DeckData> deckData) {
  // A download that succeeds without yielding a texture counts as a failure too.
  if (!status || !result) {
    // The row's retries are shared by its icons, so a row whose host is down gives up soon.
    if (mIconRetryNumber >= 0) startRoutine(RetryIcon(icon, deckData), "retry");
    --mIconRetryNumber;
    return;
  }
  deckData->_Texture = result;
  SetDisplayTexture(icon, result);
}

// Goes back through SetDisplayIcon, so a texture the deck has gained during the wait is used
// without another download.
engine::Routine LevelUpItem::RetryIcon(Handle<engine::ui::TextureWidget> icon, std::shared_ptr<DeckData> deckData) {
  co_await engine::waitSeconds(kRetryDelay);
  SetDisplayIcon(icon, std::move(deckData));
}

void LevelUpItem::SetDisplayTexture(Handle<engine::ui::TextureWidget> icon, std::shared_ptr<engine::Texture> texture) {
  if (icon && texture) icon->setTexture(std::move(texture));
}

// ----- the panel

void LevelUpScreen::SetUp(const PlayerReward& reward) {
  if (RootWidget root = pUIWidget()) root.setAlpha(0);
  const engine::Vector3 at = transform().localPosition();
  transform().setLocalPosition({kStartX, at.y, at.z});
  mLevelReward = reward;
}

void LevelUpScreen::Start() { startRoutine(Arrive(), "arrive"); }

engine::Routine LevelUpScreen::Arrive() {
  co_await engine::waitSeconds(kStartDelay);
  taps_.Add(_TapToContinue, [this] {
    if (_TapToContinue) ButtonOnTap(*_TapToContinue);
  });
  ShowScreen();
}

// The contents stay off during the slide; OnSlideIn switches them on and fills them.
void LevelUpScreen::ShowScreen() {
  if (_AnimatedObjects) _AnimatedObjects->setActive(false);
  engine::anim::moveLocalX(transform(), 0, kSlideSeconds).setTarget(*this).onComplete([this, alive = alive_.Watch()] {
    if (!alive.Gone()) OnSlideIn();
  });
  if (RootWidget root = pUIWidget()) root.setAlpha(1);
  LogLevelup();
  GenericScreen::ShowScreen();
}

void LevelUpScreen::LogLevelup() {
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set("new_level", std::int64_t(mLevelReward.Level));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_level_up", parameters);
}

void LevelUpScreen::OnSlideIn() {
  if (_AnimatedObjects) _AnimatedObjects->setActive(true);
  PopulateData();
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_LevelUp, false);
}

void LevelUpScreen::PopulateData() {
  if (_LevelNameLabel) _LevelNameLabel->setText(mLevelReward.LevelName);
  if (_LevelNumLabel) _LevelNumLabel->setText("Lv. " + std::to_string(mLevelReward.Level));
  PopulateLevelUpItems();
}

void LevelUpScreen::ClearRows() {
  if (!_Table) return;
  DestroyChildren(_Table->transform());
  _Table->reposition();
}

void LevelUpScreen::PopulateLevelUpItems() {
  ClearRows();
  // Counts only the rows asked for, so skipped rewards leave no gap in the stagger. With no decks,
  // 50 coins, no gems and 1 reveal, "+50 Coins" is row 0 and "+1 Reveal Answer" is row 1.
  int idx = 0;
  const PlayerStats& stats = mLevelReward.Stats;
  if (mLevelReward.Decks && !mLevelReward.Decks->empty()) {
    if (Handle<LevelUpItem> row = GetLevelUpItem(idx++)) {
      row->Init(NewTopicsTitle(mLevelReward.Decks->size()), NewTopicsBody(*mLevelReward.Decks), LevelUpType::Decks, "");
      row->SetDeckData(*mLevelReward.Decks);
    }
  }
  if (stats.Coins >= 1)
    if (Handle<LevelUpItem> row = GetLevelUpItem(idx++)) row->Init(CountTitle(stats.Coins, "Coin", "Coins"), "", LevelUpType::Coins, "");
  if (stats.Gems > 0)
    if (Handle<LevelUpItem> row = GetLevelUpItem(idx++)) row->Init(CountTitle(stats.Gems, "Gem", "Gems"), "", LevelUpType::Gems, "");
  if (stats.RevealCount >= 1) {
    std::string toolTip;
    // The tooltip text is given once: the profile flag set here keeps it off later level-ups.
    if (!PlayerProfile::IsRevealTooltipDone()) {
      toolTip = _RevealTooltipText;
      PlayerProfile::SetIsRevealTooltipDone(true);
    }
    if (Handle<LevelUpItem> row = GetLevelUpItem(idx++))
      row->Init(CountTitle(stats.RevealCount, "Reveal Answer", "Reveal Answers"), "", LevelUpType::Reveal, toolTip);
  }
}

// Returns null when the template or table is unset or the clone fails, so callers test the row
// before using it.
Handle<LevelUpItem> LevelUpScreen::GetLevelUpItem(int idx) {
  if (!_LevelUpTemplate || !_Table) return nullptr;
  Handle<GameObject> object = engine::instantiate(_LevelUpTemplate->gameObject(), &_Table->transform());
  if (!object) return nullptr;
  object->setActive(true);
  engine::ui::AlphaTween::begin(*object, 0, 0.f);
  if (auto fade = engine::ui::AlphaTween::begin(*object, kRowFade, 1.f)) {
    // Row 0 waits kRowDelay and row 2 waits kRowDelay plus two staggers; the zero-length tween
    // above keeps a row invisible until then.
    fade->delay = float(kRowDelay + kRowStagger * idx);
    fade->method = engine::ease::Method::BounceIn;
  }
  _Table->reposition();
  return object->getComponent<LevelUpItem>();
}

void LevelUpScreen::ButtonOnTap(GameObject& go) {
  if (!_TapToContinue || &go != &*_TapToContinue) return;
  stopAllRoutines();
  HideScreen();
}

void LevelUpScreen::HideScreen() {
  GenericScreen::HideScreen();
  ClearRows();
  if (_AnimatedObjects) _AnimatedObjects->setActive(false);
  // Dropping the tap handler keeps further taps during the slide out from starting the exit again.
  taps_.Clear();
  engine::anim::moveLocalX(transform(), kOutX, kSlideSeconds).setTarget(*this).onComplete([this, alive = alive_.Watch()] {
    if (!alive.Gone()) OnSlideOut();
  });
}

// The round-end screen is called before the destroy, while this panel still exists.
void LevelUpScreen::OnSlideOut() {
  if (RootWidget root = pUIWidget()) root.setAlpha(0);
  if (_RoundEndScreen) _RoundEndScreen->CheckForLevelUp();
  engine::destroy(gameObject());
}

}  // namespace jollivo::bekora
