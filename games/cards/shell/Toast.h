#pragma once
// The banner of the server's game notices in friends mode: a game ended (501, by its reason),
// a notice (714, its "message") and a player dropped off (715). It slides in, stays 3 s and
// slides out. Its replies are the connector's namespace "Toast", registered when it starts.
//
// Guarantees: the texts are shown with markup off; a reply of any other action, or a 715
// without a "profile", shows nothing; a new notice while one shows replaces its text and
// starts the slide again. Instance() is the one that woke, none once it is gone.
//
//   if (auto toast = Toast::Instance()) toast->ShowToast("Game has ended");
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"

namespace jollivo::cards {

class Toast : public engine::Behaviour, public vintor::SceneSingleton<Toast> {
 public:
  static constexpr const char* kNamespace = "Toast";
  static constexpr float kShownFor = 3;

  // --- set by the scene ---
  engine::Handle<engine::ui::PositionTween> toast_tween;
  engine::Handle<engine::ui::Label> notif_text;

  // The notice a reply shows; empty for none.
  static std::string TextOf(int32_t action, const vintor::JsonObject& response);
  void onActionHandling(int32_t action, const vintor::JsonObject& response);
  void ShowToast(const std::string& message);

 protected:
  void Awake() override { RegisterInstance(); }
  void Start() override;

 private:
  void DisableAfterDone();
};

}  // namespace jollivo::cards
