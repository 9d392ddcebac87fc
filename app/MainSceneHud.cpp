/*
 * Builds the HUD's object tree in code and fills in the references its scripts hold. addMainHud is
 * the entry point; addTitleBar, counter and addTabBar build one branch apiece, wire its script and
 * return the handle the manager keeps. Positions are offsets from the parent's centre, so the
 * title bar at y 590, 100 high, spans 540 to 640, the top edge of the 1280-unit screen. The tree
 * is assembled while inactive and switched on last, so the manager does not wake half wired.
 */
#include "app/MainSceneHud.h"

#include "app/SceneParts.h"

#include <string>

#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "platform/ui/CustomButton.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;
using quenbrook::screens::HUDManager;

// Sprites and buttons sit at 10, the avatar and the selection marks at 11, labels at 12. Offsets
// must stay below 15 in total, where the joined-group pop-up starts, or the HUD would show through
// it.
constexpr int kDepth = 10;  // above the screens, below the popup layer
constexpr int kBarWidth = 720, kBarHeight = 100;
constexpr int kMainTabGroup = 46;  // the main bar's toggles, a group no other bar uses
// A name here is both the tab's object name and its visible text, so changing one also changes the
// object's path. The order is the one in which tabs join the grid and buttonList.
constexpr const char* kMainTabs[] = {"Game", "Chat", "Friends"};

Handle<GameObject> child(GameObject& parent, const std::string& name, float x = 0, float y = 0) {
  return scene::child(parent, name, x, y);
}
Handle<engine::ui::Sprite> sprite(GameObject& parent, const std::string& name, int w, int h, float x = 0,
                                  float y = 0) {
  return scene::sprite(parent, name, kDepth, w, h, x, y);
}
Handle<GameObject> button(GameObject& parent, const std::string& name, int w, int h, float x = 0, float y = 0) {
  return scene::button(parent, name, kDepth, w, h, x, y);
}
Handle<engine::ui::Label> label(GameObject& parent, const std::string& name, const std::string& text, int width,
                                float x = 0, float y = 0) {
  return scene::label(parent, name, kDepth + 2, text, width, x, y);
}

// The two backgrounds share one size and place and are meant as alternatives. The profile button
// hangs under WithProfile and is hidden with it; the labels, the logo and the other buttons hang
// on the bar itself and do not depend on which background shows.
Handle<quenbrook::screens::TitleHUD> addTitleBar(GameObject& hud) {
  Handle<GameObject> bar = child(hud, "TitleBar", 0, 590);
  Handle<quenbrook::screens::TitleHUD> title = bar->addComponent<quenbrook::screens::TitleHUD>();
  title->mDefaultHud = engine::handleOf(sprite(*bar, "Default", kBarWidth, kBarHeight)->gameObject());
  title->mHudWithProfile = engine::handleOf(sprite(*bar, "WithProfile", kBarWidth, kBarHeight)->gameObject());
  title->TitleLabel = label(*bar, "Title", "", 420);
  title->SubTitleLabel = label(*bar, "SubTitle", "", 420, 0, -30);
  title->BackButton = button(*bar, "Back", 80, 80, -310);
  title->Logo = engine::handleOf(sprite(*bar, "Logo", 120, 60, -250)->gameObject());
  title->NextButton = button(*bar, "Next", 80, 80, 310);
  title->NextButtonUI = title->NextButton->addComponent<quenbrook::CustomButton>();
  title->NextButtonUI->BtnIcon = sprite(*title->NextButton, "Icon", 40, 40);
  title->HUDButton = button(*bar, "HUDButton", 80, 80, 220);
  // Takes the same x as the Next button, 310, so the two overlap whenever both are active.
  Handle<GameObject> profile = button(*title->mHudWithProfile, "Profile", 80, 80, 310);
  title->mProfileButton = engine::handleOf(engine::ui::EventListener::get(*profile));
  title->mProfilePic = child(*profile, "Picture")->addComponent<engine::ui::TextureWidget>();
  title->mProfilePic->setSize(72, 72);
  return title;
}

// The script sits on the box's own object, so deactivating that object hides the box and its
// number together.
Handle<quenbrook::screens::HUDScript> counter(GameObject& top, const std::string& name, float x) {
  Handle<engine::ui::Sprite> box = sprite(top, name, 160, 60, x);
  Handle<quenbrook::screens::HUDScript> script = box->gameObject().addComponent<quenbrook::screens::HUDScript>();
  script->HUDLabel = label(box->gameObject(), "Value", "", 140);
  return script;
}

Handle<quenbrook::screens::TabBarView> addTabBar(GameObject& hud) {
  using quenbrook::screens::TabBarButton;
  Handle<engine::ui::Sprite> container = sprite(hud, "TabBar", kBarWidth, kBarHeight, 0, -590);
  Handle<quenbrook::screens::TabBarView> bar =
      container->gameObject().addComponent<quenbrook::screens::TabBarView>();
  bar->TabContainer = container;
  bar->_resizeType = quenbrook::screens::ResizeType::HorSpaced;
  // Cells from the left end: the first tab's centre half a tab in.
  const int tabWidth = kBarWidth / int(std::size(kMainTabs));
  // With three tabs tabWidth is 720 / 3 = 240, which puts the grid's origin at -360 + 120 = -240,
  // the centre of the leftmost tab. A fourth name would make it 180 and -270 with no other change
  // here.
  bar->TabGrid = child(container->gameObject(), "Grid", -kBarWidth / 2.0f + tabWidth / 2.0f)
                     ->addComponent<engine::ui::Grid>();
  for (const char* name : kMainTabs) {
    Handle<GameObject> tab = button(bar->TabGrid->gameObject(), name, tabWidth, kBarHeight);
    Handle<engine::ui::Toggle> toggle = tab->addComponent<engine::ui::Toggle>();
    // The shared group makes the tabs exclusive, and optionCanBeNone set to false keeps a second
    // tap on the selected tab from clearing it.
    toggle->group = kMainTabGroup;
    toggle->optionCanBeNone = false;
    tab->addComponent<engine::ui::EventListener>();
    // The tab's picture in its upper part, its name under it and the selection mark at the
    // bottom edge, clear of each other, so the name reads on the bar.
    Handle<engine::ui::Sprite> selected = sprite(*tab, "Selected", tabWidth - 20, 8, 0, -44);
    selected->setDepth(kDepth + 1);
    // The toggle and the TabBarButton below both refer to this one mark, so a replacement has to
    // be set in both.
    toggle->activeSprite = engine::handleOf(selected->gameObject());
    label(*tab, "Label", name, tabWidth - 20, 0, -24);
    Handle<TabBarButton> tabButton = tab->addComponent<TabBarButton>();
    tabButton->ParentWidget = tab->getComponent<engine::ui::Sprite>();
    tabButton->SelectedSprite = selected;
    tabButton->DefaultColor = engine::Color::white();
    bar->buttonList.push_back(tabButton);
  }
  return bar;
}

}  // namespace

Handle<HUDManager> addMainHud(GameObject& parent) {
  Handle<GameObject> hud = child(parent, "HUD");
  hud->setActive(false);  // the manager wakes with its references set
  Handle<HUDManager> manager = hud->addComponent<HUDManager>();
  manager->TitleHUDUI = addTitleBar(*hud);
  Handle<GameObject> top = child(*hud, "TopHUD", 0, 500);
  manager->TopHUD = top;
  Handle<engine::ui::TextureWidget> picture = child(*top, "Avatar", -300)->addComponent<engine::ui::TextureWidget>();
  picture->setSize(80, 80);
  picture->setDepth(kDepth + 1);
  picture->gameObject().addComponent<engine::BoxCollider>();
  picture->autoResizeBoxCollider = true;
  // Repeated because the first call came before there was a collider; the size is now applied with
  // the auto-resize flag on.
  picture->setSize(80, 80);
  manager->AvatarDispUI = picture->gameObject().addComponent<quenbrook::ProfileDisplay>();
  manager->AvatarDispUI->DisplayPic = picture;
  manager->CoinHUD = counter(*top, "Coins", -80);
  manager->CashHUD = counter(*top, "Cash", 100);
  manager->SocialButtonHUD = button(*top, "Social", 80, 80, 300);
  manager->TabBar = addTabBar(*hud);
  // Must stay last: this lets the manager wake, and a reference assigned after it would still be
  // unset at that moment.
  hud->setActive(true);
  return manager;
}

}  // namespace app
