#pragma once
// The card game's shared UI helper: one component of the card-game scene that the screens
// call to switch screens (a fade or a slide), for the code boxes and the buttons they enable,
// for the invite link, a counting number label, the crop of an avatar render's transparent
// margins, a HEAD check of a web file, the upload of a profile picture, and leaving the game.
// It owns no screen: it acts on the objects it is given.
//
// Guarantees:
// - FadeToScreen hides `from` at once, shows `to` at half opacity and fades it in over 0.5 s
//   after `delay`; its callback runs once, and the tween's handlers are emptied after it, so
//   fading the same screen in again never runs an old callback. A slide starts `to` 1500
//   units away and brings it to its origin in 0.5 s with ease-in; only with `disable` is
//   `from` hidden at the end, its depth lowered by one meanwhile.
// - A screen to switch to that is none, or not in the loaded scene, is logged and nothing
//   changes.
// - EmptySpacesRemovalFromTexture gives the smallest box holding every pixel with alpha,
//   borders included; none for none, and none for a picture without a visible pixel (an
//   empty picture is no picture).
// - WebFileExists never fails to its caller: a refused connection, an error status, a
//   missing, non-numeric or zero Content-Length all read false.
// - The upload's key and secret are settings without defaults and are never logged; without
//   them the upload logs that it is not configured and sends nothing.
//
//   UIHandler::instance->FadeToScreen(from, to, {}, 0, [] { shown(); });
//   startRoutine(UIHandler::AddValueWithEffect(0, 250, 0.2f, label, 10, 0.5f, "", {}));
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/ui/Label.h"

namespace jollivo::cards {

class UIHandler : public engine::Behaviour {
 public:
  enum class Directions : int32_t { LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3 };

  // The image host's signed upload: all settings (Configure), none written into the code.
  struct UploadSettings {
    std::string ApiBase;      // e.g. "https://images.example"
    std::string Account;      // the account's name in the upload path
    std::string Preset;       // the upload preset
    std::string ApiKey;       // sent in the form
    std::string ApiSecret;    // only ever inside the signature
    std::string image_path;   // delivery base, ending in "/"
  };
  static void Configure(UploadSettings settings) { UploadStore() = std::move(settings); }
  static const UploadSettings& Upload() { return UploadStore(); }

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kShiftSeconds = 0.5f;
  static constexpr float kShiftDistance = 1500;
  static constexpr float kTransitionSeconds = 0.25f;
  static constexpr const char* kCodeInputTag = "code_input";

  static inline engine::Handle<UIHandler> instance;
  // The invite page and the messaging app's chat link to support; settings (empty until
  // configured).
  static inline std::string InviteEndpoint;
  static inline std::string SupportChatLink;

  bool last_enabled = false;

  using Callback = std::function<void()>;

  void FadeToScreen(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to,
                    std::vector<Callback> onFinished, float delay, Callback callback);
  void ShiftToScreen(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to, Callback onFinished,
                     Directions move_direction, bool disable);
  // 0.25-s tweens of two screens between places given as objects: Transition hides `from` and
  // shows `to` at once, then eases `to` in from to_start to to_end and `from` out from
  // from_start to from_end; TransitionProfiles hides `from`, then moves both at an even pace.
  void Transition(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to,
                  engine::Handle<engine::GameObject> from_start, engine::Handle<engine::GameObject> from_end,
                  engine::Handle<engine::GameObject> to_start, engine::Handle<engine::GameObject> to_end);
  void TransitionProfiles(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to,
                          engine::Handle<engine::GameObject> from_start, engine::Handle<engine::GameObject> from_end,
                          engine::Handle<engine::GameObject> to_start, engine::Handle<engine::GameObject> to_end);
  void PlayAllTween(engine::GameObject& go);
  void ToggleEnableIt(engine::GameObject& go);

  // The server's texts and the players' names and answers, shown as they are, never markup.
  static void PlainText(const engine::Handle<engine::ui::Label>& label, const std::string& text);
  static void EnableDisableButton(bool enable, engine::GameObject& go);
  // The phone vibrates for that long, unless the player switched vibration off.
  static void Vibrate(int64_t milliseconds);
  static void CheckEmptyInput(engine::GameObject& go, engine::GameObject& button);
  static void checkAllCodeFilled(engine::GameObject& go);
  void FocusOnNext(engine::Handle<engine::GameObject> curr_input, engine::Handle<engine::GameObject> input_object);
  static void RemoveFocus();

  static std::string getSharingURL(const std::string& pin);
  // The invite link through the share sheet, or to the messaging app, each logged as an invite
  // sent and created; the support chat opened in the messaging app.
  static void ShareLink(const std::string& pin);
  static void ShareViaWhatsapp(const std::string& pin);
  static void OpenWhatsapp();

  // A routine the caller runs on its own component.
  static engine::Routine AddValueWithEffect(float currentValue, float toValue, float duration,
                                            engine::Handle<engine::ui::Label> Label, int LabelTextIncrementValue,
                                            float Delay, std::string additionalChar, Callback onFinish);

  static std::shared_ptr<engine::Texture> EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& obj);

  // Tells `answer` once whether the file is there; a routine the caller runs.
  static engine::Routine WebFileExists(std::string url, std::function<void(bool)> answer);

  // The signing text of an upload, secret appended, and its SHA-1 in lower-case hex.
  static std::string UploadSignature(const std::string& playerId, const std::string& timestamp,
                                     const std::string& preset, const std::string& secret);
  // The multipart form of an upload, its fields in the order the host's API documents.
  static std::string UploadForm(const UploadSettings& settings, const std::string& playerId,
                                const std::string& timestamp, const std::string& png, const std::string& boundary);
  // Uploads the cropped picture as the card-game player's profile picture; no screen starts it.
  engine::Routine UploadPNG(std::shared_ptr<engine::Texture> tex, int width, int height);

  static void QuitGame();

 protected:
  void Awake() override { instance = engine::Handle<UIHandler>(this); }
  void OnDestroy() override;

 private:
  static UploadSettings& UploadStore() {
    static UploadSettings settings;
    return settings;
  }
};

}  // namespace jollivo::cards
