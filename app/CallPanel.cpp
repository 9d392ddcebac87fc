#include "app/CallPanel.h"

namespace app {

quenbrook::callparts::CallViews addCallPanel(engine::GameObject& layer) {
  engine::Handle<engine::GameObject> panel = engine::GameObject::create(kCallPanelName, layer);
  return quenbrook::callparts::BuildCallViews(*panel);
}

}  // namespace app
