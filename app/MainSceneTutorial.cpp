#include "app/MainSceneTutorial.h"

#include "app/SceneParts.h"
#include "engine/Collider.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/CarouselItem.h"
#include "ui/lists/GenericCarousel.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/onboarding/InGameOnboarding.h"
#include "ui/tutorial/TutorialHandler.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kDepth = 30;  // over the onboarding cards (20), under the popup layer
constexpr int kWidth = 720, kHeight = 1280;
// An introduction page's parts.
constexpr float kPictureY = 240, kHeadingY = -110, kDescY = -220;
constexpr int kHeadingSize = 44, kDescSize = 30, kNextSide = 110;

// The introduction pages, a screen each, paged sideways and centred on the one in view.
Handle<quenbrook::InGameOnboarding> inGameOnboarding(GameObject& layer) {
  using quenbrook::lists::Movement;
  Handle<GameObject> object = scene::child(layer, "InGameOnboarding");
  object->setActive(false);  // the tutorial's first step shows it
  scene::button(*object, "Background", kDepth, kWidth, kHeight);  // over every screen: takes the taps its pages miss
  Handle<engine::ui::ScrollView> view =
      scene::clippedScrollView(*object, "Pages", kWidth, kHeight, engine::ui::ScrollView::Movement::Horizontal);

  Handle<GameObject> page = scene::button(*object, "Page", kDepth + 1, kWidth, kHeight);
  page->setActive(false);
  page->addComponent<engine::ui::DragScrollView>();
  page->addComponent<engine::ui::EventListener>();
  Handle<quenbrook::lists::CarouselItem> item = page->addComponent<quenbrook::lists::CarouselItem>();
  item->m_background = page->getComponent<engine::ui::Sprite>();
  item->ParentWidget = item->m_background;
  item->m_pageBtn = page;
  // Top to bottom: the page's picture across the page's width (its catalogue size keeps it in
  // the upper half), the heading and the description under it, then the next button.
  item->m_image = scene::child(*page, "Picture", 0, kPictureY)->addComponent<engine::ui::TextureWidget>();
  item->m_image->setDepth(kDepth + 2);
  item->m_headingLabel = scene::label(*page, "Heading", kDepth + 2, "", 640, 0, kHeadingY);
  item->m_headingLabel->setFontSize(kHeadingSize);
  item->m_headingLabel->bold = true;
  item->m_descLabel = scene::label(*page, "Description", kDepth + 2, "", 640, 0, kDescY);
  item->m_descLabel->setFontSize(kDescSize);

  Handle<quenbrook::lists::QBPoolableGrid> grid =
      scene::child(*object, "Grid")->addComponent<quenbrook::lists::QBPoolableGrid>();
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(view->gameObject());
  grid->GridItemTemplate = page;
  grid->movement = Movement::Horizontal;
  grid->minRowWidth = kWidth;

  Handle<quenbrook::lists::GenericCarousel> carousel = object->addComponent<quenbrook::lists::GenericCarousel>();
  carousel->m_carousel = grid;
  carousel->Center = view->gameObject().addComponent<engine::ui::CenterOnChild>();
  // Round, as its art is drawn.
  carousel->m_nextButton = scene::customButton(*object, "Next", kDepth + 3, kNextSide, kNextSide, 240, -540);
  Handle<quenbrook::InGameOnboarding> overlay = object->addComponent<quenbrook::InGameOnboarding>();
  overlay->m_genericCarousel = carousel;
  return overlay;
}

}  // namespace

Handle<quenbrook::ui::TutorialManager> addMainTutorial(GameObject& parent) {
  using quenbrook::ui::TutorialManager;
  Handle<GameObject> layer = scene::child(parent, "Tutorial");
  layer->setActive(false);  // the manager wakes with its references set
  Handle<TutorialManager> manager = layer->addComponent<TutorialManager>();
  manager->m_TutorialPanel = layer->addComponent<engine::ui::Panel>();
  manager->m_TutorialPanel->depth = kDepth;
  manager->FadeoutTexture = scene::button(*layer, "Fade", kDepth, kWidth, kHeight)->getComponent<engine::ui::Sprite>();
  manager->CutoutTexture = scene::child(*layer, "Cutout")->addComponent<quenbrook::widgets::RoundUITexture>();
  manager->CutoutTexture->setDepth(kDepth + 1);
  manager->CutoutButton = scene::button(manager->CutoutTexture->gameObject(), "CutoutButton", kDepth + 2, 40, 40);
  // The tap through the cut-out takes the whole of what it shows, however the step sizes it.
  manager->CutoutButton->getComponent<engine::ui::Sprite>()->setAnchor(engine::handleOf(manager->CutoutTexture->gameObject()),
                                                                     0, 0, 0, 0);
  manager->MsgLabel = scene::label(*layer, "Message", kDepth + 3, "", 600);
  // The bubble is the tooltip's own widget, so its text and callout fade and hide with it, and
  // its height places the callout on its edge.
  Handle<GameObject> tipObject = scene::child(*layer, "ToolTip");
  Handle<engine::ui::Sprite> bubble = tipObject->addComponent<engine::ui::Sprite>();
  bubble->setSpriteName("Bubble");
  bubble->type = engine::ui::Sprite::Type::Sliced;  // its rounded corners kept round at any size
  bubble->setDepth(kDepth + 3);
  bubble->setSize(480, 120);
  Handle<quenbrook::QBToolTip> tip = tipObject->addComponent<quenbrook::QBToolTip>();
  tip->ParentWidget = bubble;
  tip->bgWidget = bubble;
  tip->ToolTipLabel = scene::label(tip->gameObject(), "Text", kDepth + 4, "", 440);
  tip->CallOut = scene::sprite(tip->gameObject(), "CallOut", kDepth + 3, 40, 30);
  manager->CallOut = tip;
  manager->m_ingameOnboarding = inGameOnboarding(*layer);
  layer->addComponent<quenbrook::ui::TutorialHandler>();
  layer->setActive(true);
  return manager;
}

}  // namespace app
