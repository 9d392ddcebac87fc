/*
 * Dresses character previews from the current pack and runs the picker that stores a skin number.
 * Each showing starts the dressing routine, which finds the pack, checks its skin count, waits for
 * the skeleton data and only then touches the views. The tick marks are set straight away, without
 * waiting for that load. A pick or a close ends by deactivating the picker's object, and the next
 * showing starts over.
 */
#include "games/board/shell/DQ_SkinScreenScript.h"

#include <algorithm>
#include <set>

#include "framework/QBDebug.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

constexpr std::array<const char*, 4> kIdles = {"idle_blue", "idle_red", "idle_green", "idle_yellow"};

// A pack that cannot dress the previews says so once a run, not at every showing.
void LogOnce(const std::string& packId, const std::string& why) {
  // Holds pack ids alone, so a pack already logged for one reason stays silent when it later fails
  // for another.
  static std::set<std::string> logged;
  if (logged.insert(packId).second) vintor::QBDebug::LogWarning("Dicequest previews kept for pack \"" + packId + "\": " + why);
}

}  // namespace

// The skin and animation go on after initialize, which makes the skeleton anew and would lose
// them.
void SetSkinAndAnim(engine::anim::SkeletonAnimation& mySkeleton, const std::string& mySkin, const std::string& myAni) {
  mySkeleton.initialize();
  mySkeleton.setSkin(mySkin);
  mySkeleton.setAnimation(0, myAni, true);
  mySkeleton.timeScale = 1;
  mySkeleton.setSlotsToSetupPose();
  mySkeleton.apply();
}

engine::Routine DressFourPreviews(Previews previews) { return DressPreviews({previews.begin(), previews.end()}); }

engine::Routine DressPreviews(std::vector<engine::Handle<engine::anim::SkeletonAnimation>> previews) {
  const std::string packId = PlayerProfile::CurrentPackId().value_or("");
  const std::shared_ptr<PackItem> pack = DQ_PackManager::GetPackById(packId);
  if (!pack) {
    LogOnce(packId, "no such pack");
    co_return;
  }
  const std::vector<std::string> skins = pack->Skins();
  // Two views need two skins, while six views still need only four, because the index below wraps
  // at four.
  if (skins.size() < std::min(previews.size(), kIdles.size())) {
    LogOnce(packId, "fewer than four skins");
    co_return;
  }
  DQ_PackManager::SkeletonPtr data;
  // The callback writes into this routine's own local, which stays alive while the routine is
  // suspended here.
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      pack->SkeletonData(), [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  if (!data) {
    LogOnce(packId, "no skeleton data");
    co_return;
  }
  for (size_t i = 0; i < previews.size(); ++i) {
    // Checked after the wait, since a view may have gone while the data loaded.
    if (!previews[i]) continue;
    previews[i]->setSkeletonData(data);
    // A fifth view (i = 4) wraps to index 0 and gets the first skin with "idle_blue".
    SetSkinAndAnim(*previews[i], skins[i % kIdles.size()], kIdles[i % kIdles.size()]);
  }
}

void DQ_SkinScreenScript::Start() {
  for (int n = 1; n <= 4; ++n)
    if (auto& button = m_SkinButtons[static_cast<size_t>(n - 1)]) button->onClick.add([this, n] { SkinButtonOnTap(n); });
  if (m_ClosedButton) m_ClosedButton->onClick.add([this] { ClosedButtonOnTap(); });
}

void DQ_SkinScreenScript::OnEnable() {
  startRoutine(DressFourPreviews(previews), "previews");
  const int current = PlayerProfile::CurrentSkinId();
  for (size_t i = 0; i < arrTickMark.size(); ++i)
    if (arrTickMark[i]) arrTickMark[i]->setActive(current == static_cast<int>(i) + 1);
}

void DQ_SkinScreenScript::SkinButtonOnTap(int n) {
  PlayTapSound();
  // Stored before the callback runs, so a listener that reads the current skin gets the new one.
  PlayerProfile::CurrentSkinId(n);
  if (CallBack) CallBack(true);
  gameObject().setActive(false);
}

void DQ_SkinScreenScript::ClosedButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
