#pragma once
// The menu's tab bar: cards, battle (the menu itself) and leaderboard. The chosen tab's raised
// button shows, the others' tappable ones shift aside; every button is as wide as the middle
// container. Opening the cards tab shows the deck editor and, when cards wait to be revealed,
// starts their reveal, whose close redraws the deck. The leaderboard tab does nothing.
// Main thread.
//
//   hud->CardOffButtonOnTap(false);   // to the cards tab, silently
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_CardScreenScript;

class HC_BottomHudScript : public engine::Behaviour {
 public:
  engine::Handle<HC_CardScreenScript> cardScreen;
  engine::Handle<engine::GameObject> leaderboardScreen;
  engine::Handle<engine::GameObject> Buttoncantainer_1, Buttoncantainer_3;
  engine::Handle<engine::ui::Widget> Buttoncantainer_2;
  engine::Handle<engine::ui::Widget> m_CardOnButton, m_BattleOnButton, m_LeaderOnButton;
  engine::Handle<engine::ui::Widget> m_CardOffButton, m_BattleOffButton, m_LeaderOffButton;
  int iButtonW = 0;
  float fXMove = 0;

  void CardOffButtonOnTap(bool tapped);
  void BattleOffButtonOnTap(bool tapped);
  void LeaderOffButtonOnTap(bool tapped);
  void InitButtons();
  void UpdateButtons();

 protected:
  void Start() override;

 private:
  enum class Tab { Cards, Battle };
  void Choose(Tab tab, bool tapped);
  vintor::WeakReceiver alive_;
};

// The bar along the bottom of `parent`, its cards tab opening `cards`.
engine::Handle<HC_BottomHudScript> BuildBottomHud(engine::GameObject& parent, engine::Handle<HC_CardScreenScript> cards,
                                                  int depth);

}  // namespace jollivo::lane
