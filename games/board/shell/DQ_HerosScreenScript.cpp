/*
 * Drives the heroes screen from one chosen pack. A tile tap, an ended drag, the worn pack or a
 * purchase leads to ShowDetails, which sets selectedPack, redraws the price or Select button and
 * starts PopulatePack to load the characters. Three named routines, "populate", "showcase" and
 * "taunt", share the characters' timeScale, so a routine is stopped by name before another of its
 * kind starts. Start builds the tiles once; later showings refresh from OnEnable. Buying and
 * equipping go through the purchase handler, and the screen then redraws from the profile.
 */
#include "games/board/shell/DQ_HerosScreenScript.h"

#include <string>

#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/Util.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::dicequest {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

template <class Widget>
void Show(const engine::Handle<Widget>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}

// With no worn pack the optional is empty and equals no id, so the answer is false.
bool IsWorn(const PackItem& pack) { return PlayerProfile::CurrentPackId() == pack.PackID(); }

// A balance equal to the price is enough: 500 coins buy a pack of 500. A currency other than
// "coin" or "gem" is never affordable.
bool Affordable(const PackItem& pack) {
  const std::string currency = pack.CurrType();
  return (currency == "coin" && PlayerProfile::Coins() >= pack.CurrValue()) ||
         (currency == "gem" && PlayerProfile::Gems() >= pack.CurrValue());
}

void LogPackBought(const PackItem& pack) {
  quenbrook::GameAnalyticsEventTracker::Economy economy;
  economy.cat1 = "sink", economy.cat2 = "char_pack", economy.cat3 = pack.Name();
  economy.skuId = pack.PackID(), economy.skuContent = pack.CurrType(), economy.skuType = "pack";
  economy.basicCurrSpent = pack.CurrValue();
  quenbrook::GameAnalyticsEventTracker::Instance().LogEconomy(EventParameterMapping::APP_NAME, "Screen", "heroes", economy);
}

// The characters' turns by index (green 0, red 1, blue 2, yellow 3).
constexpr std::array<size_t, 6> kShowcaseOrder = {1, 3, 0, 2, 0, 3};

}  // namespace

void TauntTestingScripts::Start() {
  if (m_Get_out_Button) m_Get_out_Button->onClick.add([this] { Get_out_ButtonOnTap(); });
  if (m_Home_Button) m_Home_Button->onClick.add([this] { Home_ButtonOnTap(); });
  if (m_Cut_Button) m_Cut_Button->onClick.add([this] { Cut_ButtonOnTap(); });
  if (m_Get_Cut_Button) m_Get_Cut_Button->onClick.add([this] { Get_Cut_ButtonOnTap(); });
}

void TauntTestingScripts::SetValues(const std::string& skinId, std::shared_ptr<PackItem> pack) {
  SkinsId = skinId;
  selectedPack = std::move(pack);
}

// The member pointer picks which of the skin's clips is voiced, so the four buttons share one
// lookup. No pack yet, an unknown taunt set or a skin the set lacks ends in silence.
void TauntTestingScripts::Voice(std::string (SkinTaunt::*clip)() const) {
  const auto set = selectedPack ? DQ_TauntManager::GetTauntById(selectedPack->TauntId()) : nullptr;
  if (const auto line = set ? set->GetSkinById(SkinsId) : nullptr) Util::PlayTauntClipFromResource(Util::kTauntFolder + ((*line).*clip)(), true);
}

void TauntTestingScripts::Get_out_ButtonOnTap() { Voice(&SkinTaunt::Audio_GetOut); }
void TauntTestingScripts::Home_ButtonOnTap() { Voice(&SkinTaunt::Audio_ReachHome); }
void TauntTestingScripts::Cut_ButtonOnTap() { Voice(&SkinTaunt::Audio_CutSomeone); }
void TauntTestingScripts::Get_Cut_ButtonOnTap() { Voice(&SkinTaunt::Audio_GetCut); }

// invoke and cancelInvoke reach these methods by string, so the names here must match those used
// below.
DQ_HerosScreenScript::DQ_HerosScreenScript() {
  registerOperation("HideSpeechBubble", &DQ_HerosScreenScript::HideSpeechBubble);
  registerOperation("HideSpeechBubbleInZero", &DQ_HerosScreenScript::HideSpeechBubbleInZero);
  registerOperation("CenterTheObject", &DQ_HerosScreenScript::CenterTheObject);
}

void DQ_HerosScreenScript::OnEnable() {
  if (auto host = DQ_GameManager::Instance()) host->StopMenuMusic();
  for (const auto& panel : tauntTesting) Show(panel, PlayerProfile::isCheatOn);
  Show(m_Ribbon, !PlayerProfile::isCheatOn);
  PlayerProfile::ui_type = "Screen";
  PlayerProfile::ui_name = "heroes";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  // Until Start has run there are no tiles to mark or centre, and Start does the first display
  // itself. Later showings skip Start, so they refresh here.
  if (started_) {
    ShowEquippedPack();
    invoke("CenterTheObject", 0.3f);
  }
  UpdateCoinsGems();
}

void DQ_HerosScreenScript::Start() {
  started_ = true;
  if (m_BackButton) m_BackButton->onClick.add([this] { BackButtonOnTap(); });
  if (m_BuyButton) m_BuyButton->onClick.add([this] { BuyButtonOnTap(); });
  if (m_SelectButton) m_SelectButton->onClick.add([this] { SelectButtonOnTap(); });
  if (m_CoinsButton) m_CoinsButton->onClick.add([this] { CoinsButtonOnTap(); });
  if (m_GemsButton) m_GemsButton->onClick.add([this] { GemsButtonOnTap(); });
  // What the store sold shows here once it closes.
  if (storeScreen) storeScreen->onClose.add([this, alive = alive_.Watch()](bool) {
    // The store can close after this screen is gone, so the watch is tested before any member is
    // touched.
    if (!alive.Gone()) UpdateCoinsGems();
  });
  // The index is captured by value, so each button keeps its own character number.
  for (size_t i = 0; i < avatarButtons.size(); ++i)
    if (avatarButtons[i]) avatarButtons[i]->onClick.add([this, i] { AvatarButtonOnTap(static_cast<int>(i)); });
  if (listPacks.empty()) BuildPackList();
  ShowEquippedPack();
}

// k advances only when a tile is made, so it equals the tile's place in listPacks. If the second
// of three packs gets no tile, the third is made with k = 1 and stored at index 1.
void DQ_HerosScreenScript::BuildPackList() {
  if (!makeTile || !m_Table) return;
  const std::optional<std::string> worn = PlayerProfile::CurrentPackId();
  int k = 0;
  for (const std::shared_ptr<PackItem>& pack : DQ_PackManager::AllVisiblePacks()) {
    engine::Handle<DQ_PackItemScript> tile = makeTile(*m_Table, k);
    if (!tile) continue;
    tile->UpdateUI(pack, [this](engine::GameObject& tapped) { OnTapCallBack(tapped); });
    listPacks.push_back(tile);
    // Only the first match counts, and an index already set is kept.
    if (iCurrentPackIndex == -1 && worn == pack->PackID()) iCurrentPackIndex = k;
    ++k;
  }
  if (m_ScrollView_l3) m_ScrollView_l3->onDragFinished.add([this] { DragFinished(); });
  invoke("CenterTheObject", 0.3f);
}

// A worn pack the list lacks centres nothing.
void DQ_HerosScreenScript::CenterTheObject() {
  // The negative test must come before the cast, since -1 as size_t would be a huge index.
  if (!m_Center || iCurrentPackIndex < 0 || iCurrentPackIndex >= static_cast<int>(listPacks.size())) return;
  if (const auto& tile = listPacks[static_cast<size_t>(iCurrentPackIndex)]) m_Center->centerOn(tile->gameObject());
}

void DQ_HerosScreenScript::DragFinished() {
  if (!m_Center) return;
  // Recentring comes first, so that centeredObject() answers for where the drag ended.
  m_Center->recenter();
  engine::GameObject* centred = m_Center->centeredObject();
  if (!centred) return;
  // Tiles are matched by object address; if none matches, the index stays as it was.
  for (size_t k = 0; k < listPacks.size(); ++k)
    if (listPacks[k] && &listPacks[k]->gameObject() == centred) iCurrentPackIndex = static_cast<int>(k);
  OnTapCallBack(*centred);
  invoke("CenterTheObject", 0.3f);
}

// The worn pack's details; a worn pack the catalogue lacks leaves the details as they were.
void DQ_HerosScreenScript::ShowEquippedPack() {
  if (const auto worn = PlayerProfile::CurrentPackId())
    if (auto pack = DQ_PackManager::GetPackById(*worn)) ShowDetails(pack);
  // All tiles are redrawn, so the pack worn before loses its mark as the new one gains it.
  for (const auto& tile : listPacks)
    if (tile && tile->packItem) tile->SetSelectBg(IsWorn(*tile->packItem));
}

// Bubbles and movement are reset before the new pack is stored, so nothing of the previous pack's
// preview line stays on view. The texts change at once, while the characters follow when
// PopulatePack has its skeleton.
void DQ_HerosScreenScript::ShowDetails(const std::shared_ptr<PackItem>& pack) {
  HideSpeechBubbleInZero();
  StopAllViews();
  RestartShowcase();
  selectedPack = pack;
  // A load still waiting for the previous pack would otherwise finish later and put its characters
  // over the new ones.
  stopRoutine("populate");
  startRoutine(PopulatePack(pack), "populate");
  const bool owned = pack->IsOwnedOrFree();
  Show(m_SelectButton, owned);
  Show(m_BuyButton, !owned);
  Show(PriceTapBg, !owned);
  if (owned) {
    if (lbl_Select) lbl_Select->setText(IsWorn(*pack) ? "Selected" : "Select");
  } else if (const std::string currency = pack->CurrType(); currency == "coin" || currency == "gem") {
    // Another currency leaves the icon and price as they were.
    if (sprt_CoinGem) {
      sprt_CoinGem->setSpriteName(currency == "coin" ? DQ_PackItemScript::kCoinIcon : DQ_PackItemScript::kGemIcon);
      DQ_Util::SetObjectBySize(kPriceIconSize, sprt_CoinGem->gameObject());
    }
    if (lbl_PackPrice) lbl_PackPrice->setText(DQ_Util::DisplayIndianFormet(pack->CurrValue()));
  }
  if (lbl_PackName) lbl_PackName->setText(pack->Name());
  if (lbl_PackDetail) lbl_PackDetail->setText(pack->Detail());
}

// The pack is taken by value, so the routine holds it across the wait even if selectedPack moves
// on. The loader's callback writes into a local, which lives in the routine's frame until the load
// is done.
engine::Routine DQ_HerosScreenScript::PopulatePack(std::shared_ptr<PackItem> pack) {
  DQ_PackManager::SkeletonPtr data;
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      pack->SkeletonData(), [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  // Without a skeleton the characters keep their former look.
  if (!data) {
    vintor::QBDebug::Log("[PopulatePack] skeleton data not found for " + pack->PackID());
    co_return;
  }
  const std::vector<std::string> skins = pack->Skins();
  const std::vector<std::string> anims = pack->SkinsAnim();
  // The shortest list sets the limit: four characters, three skins and four animations fill
  // characters 0 to 2 and leave the last untouched.
  for (size_t i = 0; i < characters.size() && i < skins.size() && i < anims.size(); ++i) {
    if (!characters[i]) continue;
    // The skin and animation names belong to the new skeleton, so it must be set and initialized
    // before they are used.
    characters[i]->setSkeletonData(data);
    characters[i]->initialize();
    characters[i]->setSkin(skins[i]);
    characters[i]->setAnimation(0, anims[i], true);
    // The characters stand on their first frame until one is played.
    characters[i]->timeScale = 0;
    // The slots take the new skin's attachments from the setup pose, then apply() lays the
    // animation's first frame over them, as no time passes to do it.
    characters[i]->setSlotsToSetupPose();
    characters[i]->apply();
  }
  for (size_t i = 0; i < tauntTesting.size() && i < skins.size(); ++i)
    if (tauntTesting[i]) tauntTesting[i]->SetValues(skins[i], pack);
}

// Freezes each character on its present frame; it does not rewind the animation.
void DQ_HerosScreenScript::StopAllViews() {
  for (const auto& view : characters)
    if (view) view->timeScale = 0;
}

// The old loop is stopped first, since two loops would set the same timeScale values against each
// other.
void DQ_HerosScreenScript::RestartShowcase() {
  stopRoutine("showcase");
  startRoutine(ShowcaseLoop(), "showcase");
}

// Stopped with the screen: a hidden object's routines end.
engine::Routine DQ_HerosScreenScript::ShowcaseLoop() {
  // Each turn lasts 1.0 + 1.8 = 2.8 s, so a full round of six takes 16.8 s, with green and yellow
  // seen twice.
  for (;;) {
    for (size_t turn : kShowcaseOrder) {
      co_await engine::waitSeconds(kShowcaseHeld);
      // Writing all four scales each turn leaves just one character moving, whatever ran before.
      for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i]) characters[i]->timeScale = i == turn ? 1.0f : 0.0f;
      co_await engine::waitSeconds(kShowcasePlayed);
      StopAllViews();
    }
  }
}

// The range check here is what lets TauntPreview index the four-element arrays directly. Without a
// host there is no taunt flag to honour, and the tap goes on.
void DQ_HerosScreenScript::AvatarButtonOnTap(int character) {
  if (!selectedPack || character < 0 || character >= static_cast<int>(characters.size())) return;
  auto host = DQ_GameManager::Instance();
  if (host && host->IsTauntPlaying) return;
  const std::vector<std::string> skins = selectedPack->Skins();
  const auto set = DQ_TauntManager::GetTauntById(selectedPack->TauntId());
  // The skin count is tested before indexing: with two skins, character 2 gets no line and ends in
  // the log below.
  const auto line = set && static_cast<size_t>(character) < skins.size() ? set->GetSkinById(skins[static_cast<size_t>(character)]) : nullptr;
  if (!line) {
    vintor::QBDebug::Log("Dicequest heroes: pack " + selectedPack->PackID() + " has no line for character " + std::to_string(character));
    return;
  }
  StopAllViews();
  stopRoutine("showcase");
  // The taunt flag can clear while the earlier preview still waits out its animation; left
  // running, that preview would freeze the characters in the middle of this one.
  stopRoutine("taunt");
  startRoutine(TauntPreview(line, character), "taunt");
}

engine::Routine DQ_HerosScreenScript::TauntPreview(std::shared_ptr<SkinTaunt> line, int character) {
  const auto i = static_cast<size_t>(character);
  auto host = DQ_GameManager::Instance();
  if (host) host->IsTauntPlaying = true;
  // Starts the bubble transparent, so the tween below is seen as a fade-in.
  if (speechBubbles[i]) speechBubbles[i]->setAlpha(0);
  // The host clears the flag once the clip has played; with no clip nothing would.
  if (!Util::PlayTauntClipFromResource(Util::kTauntFolder + line->Audio_Store(), true) && host) host->IsTauntPlaying = false;
  if (speechBubbles[i]) engine::ui::AlphaTween::begin(speechBubbles[i]->gameObject(), 1.0f, 1);
  if (lbl_MSG[i]) lbl_MSG[i]->setText(line->Text_Store());
  // A hide still pending from an earlier tap would close this bubble too soon.
  cancelInvoke("HideSpeechBubble");
  invoke("HideSpeechBubble", 2.5f);
  co_await engine::waitSeconds(0.7f);
  float played = 0;
  // The raw pointer is used only between two waits and never held across one.
  if (engine::anim::SkeletonAnimation* view = characters[i].get()) {
    view->timeScale = 1;
    const std::string animation = view->currentAnimationName();
    // Setting the same animation again restarts it, and the wait is twice its length. For 1.2 s,
    // played is 2.4 and the turns restart 0.7 + 2.4 + 0.7 = 3.8 s after the tap. With no view or
    // animation it stays 0.
    if (!animation.empty()) played = 2 * view->setAnimation(0, animation, true).duration();
  }
  co_await engine::waitSeconds(played);
  StopAllViews();
  // Choosing another pack during the preview starts the turns again through ShowDetails; they are
  // stopped here so all stand still for the pause.
  stopRoutine("showcase");
  co_await engine::waitSeconds(0.7f);
  RestartShowcase();
}

void DQ_HerosScreenScript::HideSpeechBubble() {
  cancelInvoke("HideSpeechBubble");
  for (const auto& bubble : speechBubbles)
    if (bubble) engine::ui::AlphaTween::begin(bubble->gameObject(), 1.0f, 0);
}

void DQ_HerosScreenScript::HideSpeechBubbleInZero() {
  cancelInvoke("HideSpeechBubbleInZero");
  for (const auto& bubble : speechBubbles)
    if (bubble) {
      // A fade still running would write its own alpha over the zero set next.
      if (auto fade = bubble->gameObject().getComponent<engine::ui::AlphaTween>()) fade->setEnabled(false);
      bubble->setAlpha(0);
    }
}

// Serves both a tile's tap and a finished drag, so both make the tap sound. One pass clears each
// mark and sets it again on the tile whose object was passed in.
void DQ_HerosScreenScript::OnTapCallBack(engine::GameObject& tile) {
  PlayTapSound();
  for (const auto& each : listPacks) {
    if (!each) continue;
    each->SetSelectBg(false);
    if (&each->gameObject() == &tile && each->packItem) {
      ShowDetails(each->packItem);
      each->SetSelectBg(true);
    }
  }
}

void DQ_HerosScreenScript::SelectButtonOnTap() {
  PlayTapSound();
  if (!selectedPack || IsWorn(*selectedPack)) return;
  if (lbl_Select) lbl_Select->setText("Selected");
  DQ_PurchaseHandler::Instance().EquipPlayerItem(selectedPack);
  // Reads the worn pack back from the profile, so the marks and details follow what the equip call
  // left there.
  ShowEquippedPack();
  if (CallBack) GoBack();
}

void DQ_HerosScreenScript::BuyButtonOnTap() {
  PlayTapSound();
  if (!selectedPack) return;
  // The answer may come after another tile is chosen, so the callback holds the pack that was
  // bought, not selectedPack.
  const std::shared_ptr<PackItem> pack = selectedPack;
  if (!Affordable(*pack)) {
    if (insufficientCoinGem) insufficientCoinGem->ShowNotEnough(pack->CurrType() == "coin");
    return;
  }
  DQ_PurchaseHandler::Instance().PurchaseCharacterPack(pack, [this, pack, alive = alive_.Watch()](bool bought) {
    if (!bought) return;  // the handler's alert said why
    // Logging needs only the held pack, so a purchase is recorded even when the screen is gone;
    // the redraw is not attempted then.
    LogPackBought(*pack);
    if (!alive.Gone()) Bought(pack);
  });
  // Does not wait for the purchase's answer, which may arrive while the screen is hidden.
  if (CallBack) GoBack();
}

// The purchased mark is set first because the redraws below depend on it. The bought pack's
// details are redrawn only if it is still the chosen one, and its tile is filled again to drop the
// old state.
void DQ_HerosScreenScript::Bought(const std::shared_ptr<PackItem>& pack) {
  pack->isPurchased(true);
  if (selectedPack == pack) ShowDetails(pack);
  ShowEquippedPack();
  for (const auto& tile : listPacks)
    if (tile && tile->packItem == pack) tile->UpdateUI(pack, [this](engine::GameObject& tapped) { OnTapCallBack(tapped); });
  UpdateCoinsGems();
}

void DQ_HerosScreenScript::BackButtonOnTap() { GoBack(); }

void DQ_HerosScreenScript::CoinsButtonOnTap() { OpenStore(true); }
void DQ_HerosScreenScript::GemsButtonOnTap() { OpenStore(false); }

void DQ_HerosScreenScript::OpenStore(bool coins) {
  PlayTapSound();
  if (storeScreen) storeScreen->OpenStore(coins);
}

// Undoes OnEnable's stop of the menu music. The object is hidden last, after the callback and the
// bottom bar have run.
void DQ_HerosScreenScript::GoBack() {
  if (auto host = DQ_GameManager::Instance()) host->StartMenuMusic();
  PlayTapSound();
  if (CallBack) CallBack(true);
  if (bottomHudScript) bottomHudScript->PlayButtonOnTap();
  gameObject().setActive(false);
}

// Also refreshes the top bar when there is one, so both places show the same balance.
void DQ_HerosScreenScript::UpdateCoinsGems() {
  if (lbl_GemsCount) lbl_GemsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Gems()));
  if (lbl_CoinsCount) lbl_CoinsCount->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
  if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateCoinsGems();
}

}  // namespace jollivo::dicequest
