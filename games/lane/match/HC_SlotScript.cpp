/*
 * Drives a card slot from its update: a hand slot recomputes fill and tint from the owner's
 * current mana, while the preview counts down a wait and then schedules its callback. SetSlot
 * resets the countdown, cover and shine before it takes the new card, so nothing of the last card
 * carries over. Both branches of GameUpdate end at one shine test on the fill, guarded by
 * isPlayShine. SetSelected, SetDepth and ResetDepth change only how the slot looks while it is
 * picked or dragged, and leave its card alone.
 */
#include "games/lane/match/HC_SlotScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/ToText.h"
#include "games/lane/core/Cards.h"
#include "games/lane/match/HC_PlayerScript.h"

namespace jollivo::lane {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kFull{1, 1, 1, 1};

template <class W>
void Show(const engine::Handle<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}

template <class W>
void Depth(const engine::Handle<W>& widget, int depth) {
  if (widget) widget->setDepth(depth);
}

}  // namespace

void HC_SlotScript::Awake() { registerOperation("SendCallBack", &HC_SlotScript::SendCallBack); }

void HC_SlotScript::Start() {
  // Rest position, read once; SetSelected tweens to or from it, so repeated selections do not add
  // up their lifts.
  if (m_Card) v3CardPos = m_Card->gameObject().transform().localPosition();
}

void HC_SlotScript::SetSlot(std::shared_ptr<Card> next, bool isBlueTeam) {
  isSelected = false;
  Show(m_Card, true);
  if (m_Leaf) m_Leaf->setActive(true);
  Show(m_Card_Filler, true);
  fNextCardsVisiableTime = kPreviewWait;
  // A call scheduled while the last card was ready would hand this one on before its wait.
  cancelInvoke("SendCallBack");
  // A full cover stops a fill of 0 left by the last card from starting the shine in ResetDepth or
  // in the preview.
  if (m_Card_Filler) m_Card_Filler->setFillAmount(1);
  isPlayShine = false;
  stopRoutine("PlayShineAnim");
  HideShine();
  // With a null card the slot stays reset, and a hand slot's GameUpdate returns early.
  card = std::move(next);
  if (!card) return;
  if (m_Card)
    if (auto picture = card->ImageGlow(isBlueTeam)) m_Card->setSpriteName(*picture);
  fRequredMana = float(card->Mana());
  if (lbl_Mana) lbl_Mana->setText(vintor::ToText(fRequredMana));
  if (lbl_Damage) lbl_Damage->setText(std::to_string(card->Damage()));
  if (lbl_Name) lbl_Name->setText(card->Name().value_or(""));
}

void HC_SlotScript::SetEmpty() {
  SetSelected(false);
  Show(m_Card, false);
  if (m_Leaf) m_Leaf->setActive(false);
  Show(m_Card_Filler, false);
  card.reset();
}

void HC_SlotScript::ShowInfo(bool shown) {
  Show(stpr_CardInfo, shown);
  Show(stpr_Damage_Icon, shown);
  Show(stpr_Arrow, shown);
  Show(lbl_Damage, shown);
}

void HC_SlotScript::HideShine() {
  Show(spr_CardShine, false);
  if (ani_CardShine) ani_CardShine->gameObject().setActive(false);
}

void HC_SlotScript::StartShine() {
  isPlayShine = true;
  stopRoutine("PlayShineAnim");
  startRoutine(PlayShineAnim(), "PlayShineAnim");
}

void HC_SlotScript::SetSelected(bool bValues) {
  isSelected = bValues;
  if (m_Card) {
    auto tween = engine::ui::PositionTween::begin(m_Card->gameObject(), 0.1f,
                                                  bValues ? v3CardPos + engine::Vector3{0, kLift, 0} : v3CardPos);
    tween->method = bValues ? engine::ease::Method::EaseIn : engine::ease::Method::EaseOut;
    tween->ignoreTimeScale = false;
  }
  // The damage group stays hidden for a power card, but the name shows for any selected slot.
  ShowInfo(bValues && card && !card->IsPowerCard());
  Show(lbl_Name, bValues);
}

// Both sets stack alike: arrow under the picture, leaf over it, mana on the leaf. The dragged set
// starts at 99, clear of the 6 to 10 used by resting slots.
void HC_SlotScript::ApplyDepths(bool dragged) {
  Depth(m_Card, dragged ? 100 : 7);
  if (m_Leaf) Depth(m_Leaf->getComponent<engine::ui::Sprite>(), dragged ? 101 : 9);
  Depth(lbl_Mana, dragged ? 102 : 10);
  Depth(stpr_Arrow, dragged ? 99 : 6);
  Depth(stpr_CardInfo, dragged ? 104 : 7);
  Depth(stpr_Damage_Icon, dragged ? 105 : 8);
  Depth(lbl_Damage, dragged ? 106 : 9);
  Depth(lbl_Name, dragged ? 106 : 9);
}

void HC_SlotScript::SetDepth() {
  stopRoutine("PlayShineAnim");
  HideShine();
  ApplyDepths(true);
  ShowInfo(card && card->CardId() != "CDID_6" && !card->IsPowerCard());
  Show(lbl_Name, true);
}

void HC_SlotScript::ResetDepth() {
  if (m_Card) {
    m_Card->gameObject().transform().setLocalPosition({0, 0, 0});
    m_Card->gameObject().transform().setLocalScale({1, 1, 1});
  }
  ApplyDepths(false);
  ShowInfo(false);
  Show(lbl_Name, false);
  // isPlayShine stays true once a shine has started, so one cut short by a drag is not replayed
  // here.
  if (m_Card_Filler && m_Card_Filler->fillAmount() <= 0 && !isPlayShine)
    StartShine();
  else
    stopRoutine("PlayShineAnim");
}

void HC_SlotScript::SendCallBack() {
  // GameUpdate schedules this call on each ready frame; the first to come due drops the others,
  // which spaces the callbacks by about kReadyRepeat.
  cancelInvoke("SendCallBack");
  if (_callBack) _callBack(true);
}

engine::Routine HC_SlotScript::PlayShineAnim() {
  co_await engine::nextFrame();
  if (spr_CardShine) {
    spr_CardShine->gameObject().setActive(true);
    spr_CardShine->setSpriteName("shine1");
    if (ani_CardShine) {
      ani_CardShine->gameObject().setActive(true);
      ani_CardShine->framesPerSecond = 10;
      ani_CardShine->loop = false;
      ani_CardShine->setNamePrefix("shine");
      ani_CardShine->resetToBeginning();
    }
    // At 10 frames a second this leaves time for about five frames before the sprites are hidden.
    co_await engine::waitSeconds(kShineSeconds);
    HideShine();
  }
  co_await engine::waitSeconds(engine::Random::range(2.0f, 4.0f));
}

void HC_SlotScript::GameUpdate() {
  float fill = 1;
  if (isNextCardSlot) {
    Show(m_Card_Filler, false);
    fNextCardsVisiableTime = std::max(0.0f, fNextCardsVisiableTime - engine::Time::deltaTime());
    if (fNextCardsVisiableTime > 0) {
      if (m_Card) m_Card->setColor(kGrey);
    } else {
      if (m_Card) m_Card->setColor(kFull);
      invoke("SendCallBack", kReadyRepeat);
    }
    // The preview never writes the fill, so it reads the 1 set by SetSlot and no shine starts.
    if (m_Card_Filler) fill = m_Card_Filler->fillAmount();
  } else {
    if (!hc_PlayerScript || !card) return;
    // With cost 5 and mana 3 the fill is 1 - 3/5 = 0.4 and the picture is grey; at mana 5 it is 0,
    // in full colour. Mana 7 gives -0.4, which is why the shine test below is <= 0.
    const float mana = hc_PlayerScript->fCurrentMana;
    // A cost the rules screen set to 0 or below is always paid, with nothing to cover.
    fill = fRequredMana > 0 ? 1 - mana / fRequredMana : 0;
    if (m_Card) m_Card->setColor(mana >= fRequredMana ? kFull : kGrey);
    if (m_Card_Filler) m_Card_Filler->setFillAmount(fill);
  }
  if (fill <= 0 && !isPlayShine) StartShine();
}

}  // namespace jollivo::lane
