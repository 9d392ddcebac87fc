/*
 * Builds the call panel, its button and their manager under one new holder object on the given
 * layer, and returns the panel.
 */
#include "app/CallPanel.h"

#include "calls/screens/QBAudioCallScreenManager.h"

namespace app {

engine::Handle<quenbrook::QBAudioCallMainView> addCallPanel(engine::GameObject& layer) {
  engine::Handle<engine::GameObject> holder = engine::GameObject::create(kCallPanelName, layer);
  engine::Handle<quenbrook::QBAudioCallMainView> panel = quenbrook::callparts::MainView(*holder);
  engine::Handle<quenbrook::QBAudioCallButton> button = quenbrook::callparts::CallButton(*holder, *panel);
  engine::Handle<quenbrook::QBAudioCallScreenManager> manager =
      engine::GameObject::create("CallUIManager", *holder)->addComponent<quenbrook::QBAudioCallScreenManager>();
  // The manager gets its two views only after addComponent has returned.
  manager->m_AudioMainView = panel;
  manager->m_AudioCallButton = button;
  return panel;
}

}  // namespace app
