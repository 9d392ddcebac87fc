#include "app/CallPanel.h"

namespace app {

engine::Handle<quenbrook::QBAudioCallMainView> addCallPanel(engine::GameObject& layer) {
  engine::Handle<engine::GameObject> panel = engine::GameObject::create(kCallPanelName, layer);
  return quenbrook::callparts::MainView(*panel);
}

}  // namespace app
