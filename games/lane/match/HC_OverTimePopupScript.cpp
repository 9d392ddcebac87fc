/*
 * Plays the two overtime banners as a chain of three routines, each of the first two starting its
 * successor as its last step. Starting Show is therefore enough to run the whole sequence.
 */
#include "games/lane/match/HC_OverTimePopupScript.h"

#include "engine/ui/Tweener.h"
#include "framework/ToText.h"
#include "games/lane/core/Config.h"

namespace jollivo::lane {

namespace {

void SlideIn(engine::GameObject& banner) {
  banner.setActive(true);
  // Shrink leaves the scale at zero, so a banner shown again would stay invisible without this
  // reset.
  banner.transform().setLocalScale({1, 1, 1});
  banner.transform().setLocalPosition({-1000, 0, 0});
  engine::ui::PositionTween::begin(banner, 0.2f, {0, 0, 0})->ignoreTimeScale = false;
}

void Shrink(engine::GameObject& banner) {
  engine::ui::ScaleTween::begin(banner, 0.2f, {0, 0, 0})->ignoreTimeScale = false;
}

}  // namespace

std::string HC_OverTimePopupScript::ManaText() {
  auto tuning = Hornclash::ConfigManager::GetConfig_1();
  // A rate of 2 gives "x2 mana"; with no config loaded the rate counts as 0.
  return "x" + vintor::ToText(tuning ? tuning->ManaGenRateIncBaseTime() : 0) + " mana";
}

engine::Routine HC_OverTimePopupScript::Show() {
  co_await engine::nextFrame();
  if (m_Mana2X) m_Mana2X->setActive(false);
  if (m_OverTimeCantainer) SlideIn(*m_OverTimeCantainer);
  // The wait includes the 0.2 s slide, so the banner rests for about 1.1 s.
  co_await engine::waitSeconds(1.3f);
  startRoutine(Hide(), "Hide");
}

engine::Routine HC_OverTimePopupScript::Hide() {
  if (m_OverTimeCantainer) Shrink(*m_OverTimeCantainer);
  // Matches the shrink's length; hiding sooner would cut the animation off.
  co_await engine::waitSeconds(0.2f);
  if (m_OverTimeCantainer) m_OverTimeCantainer->setActive(false);
  for (const auto& label : {lbl_x2mana1, lbl_x2mana2})
    if (label) label->setText(ManaText());
  if (m_Mana2X) SlideIn(*m_Mana2X);
  co_await engine::waitSeconds(1.2f);
  startRoutine(HideMana(), "HideMana");
}

engine::Routine HC_OverTimePopupScript::HideMana() {
  if (m_Mana2X) Shrink(*m_Mana2X);
  co_await engine::waitSeconds(0.2f);
  if (m_Mana2X) m_Mana2X->setActive(false);
}

}  // namespace jollivo::lane
