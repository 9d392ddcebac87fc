#pragma once
// The buttons a tutorial step may point at: each carries an ActionItemHandler, which registers
// an ActionableItem under its key with the tutorial manager 0.2 s after the button is enabled
// (so the button's own set-up has run) and takes it back when the button is disabled.
//
// Guarantees:
// - A button disabled before its wait is over never registers; re-enabled, it registers a new
//   item with the click handlers its listener has then.
// - An empty key registers nothing. Two handlers with one key: the one registered first is
//   the one the tutorial finds.
// - A game tile's item (SetItem with isGame) stays marked as one.
// - SetItemListener registers at once: an alert (platform/ui/PopupScript.h) and the password
//   card call it when they are enabled.
// Main thread only; a scene component.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Widget.h"
#include "platform/ui/TutorialActionItem.h"

namespace quenbrook::ui {

class ActionableItem {
 public:
  using ClickHandlers = std::vector<engine::Event<engine::GameObject&>::Handler>;

  ActionableItem(std::string key, engine::Handle<engine::ui::Widget> itemBG, engine::Handle<engine::GameObject> actionObject,
                 ClickHandlers onActionDone, engine::Handle<engine::Behaviour> highlightArea)
      : key(std::move(key)),
        ItemBG(std::move(itemBG)),
        HighlightArea(std::move(highlightArea)),
        ActionObject(std::move(actionObject)),
        onActionDone(std::move(onActionDone)) {}

  std::string key;
  engine::Handle<engine::ui::Widget> ItemBG;
  // A widget or a panel; decides the cut-out when present.
  engine::Handle<engine::Behaviour> HighlightArea;
  engine::Handle<engine::GameObject> ActionObject;
  ClickHandlers onActionDone;
  bool IsGame = false;
};

class ActionItemHandler : public TutorialActionItem {
 public:
  static constexpr float kWaitSeconds = 0.2f;

  std::string key;
  engine::Handle<engine::ui::Widget> ButtonBG;
  engine::Handle<engine::GameObject> actionButton;
  engine::Handle<engine::Behaviour> m_highlightArea;
  std::shared_ptr<ActionableItem> item;
  float waitTime = kWaitSeconds;

  // At once, without the wait: what an alert and the password card call when they are enabled.
  void SetItemListener() override { AddItemToTutorialManager(); }
  void AddItemToTutorialManager();
  void SetItem(const std::string& key, engine::Handle<engine::ui::Widget> bg, engine::Handle<engine::GameObject> btn,
               bool isGame);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<ActionableItem> GetItem(const std::string& key, engine::Handle<engine::ui::Widget> bg,
                                          engine::Handle<engine::GameObject> btn, bool isGame);
};

}  // namespace quenbrook::ui
