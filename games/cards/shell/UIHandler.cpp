/*
 * Shared helpers for the card game's screens: switching between them with tweens, enabling buttons
 * from input, sharing invites, counting up labels and uploading the player's picture. The screen
 * switches start a tween and leave the rest to its finish handlers. Work that spans frames or web
 * requests runs as routines, which test their handles, or fetch the profile again, after waiting.
 * Player-dependent calls go through ProfileManager, which may be absent.
 */
#include "games/cards/shell/UIHandler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "framework/HttpRequest.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "framework/UtilTime.h"
#include "framework/Etcetera.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/util/QBShareUtility.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/SoundManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;

namespace {

// A screen to switch to must be there and part of the running scene, not a template.
bool InScene(const Handle<GameObject>& screen, const char* operation) {
  // The null test comes first because the other two read the object.
  if (screen && !screen->isTemplate() && screen->scene().isLoaded()) return true;
  vintor::QBDebug::LogError(std::string(operation) + ": the screen to show is not in the scene");
  return false;
}

void ShiftDepth(GameObject& screen, int by) {
  if (auto widget = screen.getComponent<engine::ui::Widget>()) widget->setDepth(widget->depth() + by);
}

// The casts to unsigned char matter: isspace is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed. For " ab " the range is positions 1 to 3, giving
// "ab". For blanks only, first reaches the end and last the beginning, so the comparison yields an
// empty string.
std::string Trimmed(const std::string& text) {
  auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string InputText(const GameObject& go) {
  auto input = go.getComponent<engine::ui::InputField>();
  return input ? input->value() : std::string();
}

// UTF-16 units, as input limits count them (every card-game code is ASCII).
size_t Units(const std::string& text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes. A two-byte accented letter counts as
    // 1 unit and a four-byte emoji as 2, so "a" followed by such an emoji is 5 bytes but 3 units.
    // A character cut short at the end moves i past the size, which still ends the loop.
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

// Rounds up, not to nearest: 2.1 gives "3", and -0.5 gives "0".
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::ceil(value))); }

}  // namespace

void UIHandler::OnDestroy() {
  // Only the registered handler clears the pointer, so destroying a second copy does not drop the
  // live one.
  if (instance.get() == this) instance = {};
}

void UIHandler::FadeToScreen(Handle<GameObject> from, Handle<GameObject> to, std::vector<Callback> onFinished,
                             float delay, Callback callback) {
  // Checked before anything is hidden: a refused switch leaves the current screen up instead of
  // showing none.
  if (!InScene(to, "FadeToScreen")) return;
  if (from) from->setActive(false);
  to->setActive(true);
  auto fade = engine::ui::Tweener::begin<engine::ui::AlphaTween>(*to, kFadeSeconds, delay);
  fade->from = 0.5f;
  fade->to = 1.0f;
  // Applies the starting alpha of 0.5 at once, so the screen does not stand at its earlier alpha
  // while the delay runs.
  fade->sample(0, false);
  for (Callback& handler : onFinished)
    if (handler) fade->onFinished.add(std::move(handler));
  // Added after the caller's handlers, because it clears the list they are in.
  fade->onFinished.add([fade, callback = std::move(callback)] {
    if (callback) callback();
    // The handlers run once: a later fade of the same screen starts from an empty list.
    if (fade) fade->onFinished.clear();
  });
}

void UIHandler::ShiftToScreen(Handle<GameObject> from, Handle<GameObject> to, Callback onFinished,
                              Directions move_direction, bool disable) {
  if (!InScene(to, "ShiftToScreen")) return;
  to->setActive(true);
  // Depths change only when the old screen is to be hidden at the end. Until then the old one goes
  // down by 1 and the new one up by 1, so the new one slides in on top; the finish handler undoes
  // both shifts.
  const bool swap = disable && from;
  if (swap) {
    ShiftDepth(*from, -1);
    ShiftDepth(*to, +1);
  }
  // The direction chooses only where the screen starts; each slide ends at {0, 0, 0}. This first
  // value serves a direction that matches no case.
  engine::Vector3 offset{-2000, 0, 0};
  switch (move_direction) {
    case Directions::LEFT: offset = {-kShiftDistance, 0, 0}; break;
    case Directions::RIGHT: offset = {kShiftDistance, 0, 0}; break;
    case Directions::BOTTOM: offset = {0, kShiftDistance, 0}; break;
    case Directions::TOP: offset = {0, -kShiftDistance, 0}; break;
  }
  // A tween of zero length places the screen at its start, so the second one begins from there.
  engine::ui::PositionTween::begin(*to, 0, offset);
  auto slide = engine::ui::PositionTween::begin(*to, kShiftSeconds, {0, 0, 0});
  slide->method = engine::ease::Method::EaseIn;
  slide->playForward();
  slide->onFinished.add([slide, from, to, swap, onFinished = std::move(onFinished)] {
    // Both screens are tested again, since either may have been destroyed during the slide. The
    // old one is hidden only now, so it stays visible behind the new one until it is covered.
    if (swap && from && to) {
      from->setActive(false);
      ShiftDepth(*from, +1);
      ShiftDepth(*to, -1);
    }
    if (onFinished) onFinished();
    if (slide) slide->onFinished.clear();
  });
}

namespace {

// A screen's tween between two places, played forward; nothing without the screen.
void TweenBetween(const Handle<GameObject>& screen, Handle<GameObject> start, Handle<GameObject> end,
                  engine::ease::Method method) {
  if (!screen) return;
  auto tween = engine::ui::TransformTween::begin(*screen, UIHandler::kTransitionSeconds, std::move(start), std::move(end));
  if (!tween) return;
  tween->method = method;
  tween->playForward();
}

}  // namespace

void UIHandler::Transition(Handle<GameObject> from, Handle<GameObject> to, Handle<GameObject> from_start,
                           Handle<GameObject> from_end, Handle<GameObject> to_start, Handle<GameObject> to_end) {
  // There is no InScene check here: a missing screen is skipped and the other is still handled.
  if (from) from->setActive(false);
  if (to) to->setActive(true);
  TweenBetween(to, std::move(to_start), std::move(to_end), engine::ease::Method::EaseIn);
  TweenBetween(from, std::move(from_start), std::move(from_end), engine::ease::Method::EaseOut);
}

void UIHandler::TransitionProfiles(Handle<GameObject> from, Handle<GameObject> to, Handle<GameObject> from_start,
                                   Handle<GameObject> from_end, Handle<GameObject> to_start,
                                   Handle<GameObject> to_end) {
  // Unlike Transition, this does not activate `to`: the caller must have it active already for it
  // to be seen.
  if (from) from->setActive(false);
  TweenBetween(from, std::move(from_start), std::move(from_end), engine::ease::Method::Linear);
  TweenBetween(to, std::move(to_start), std::move(to_end), engine::ease::Method::Linear);
}

void UIHandler::PlayAllTween(GameObject& go) {
  for (auto& tween : go.getComponents<engine::ui::PlayTween>()) {
    // Set each time, so a component last played in reverse runs forward again.
    tween->direction = engine::ui::PlayTween::Direction::Forward;
    tween->play();
  }
}

void UIHandler::ToggleEnableIt(GameObject& go) {
  // Flips one remembered flag instead of reading the object's own state, so calls for different
  // objects share the same alternation: if one call shows its object, the next hides whichever
  // object it is given.
  last_enabled = !last_enabled;
  go.setActive(last_enabled);
}

void UIHandler::PlainText(const Handle<engine::ui::Label>& label, const std::string& text) {
  if (!label) return;
  // Markup is turned off before the text is set, so names or messages containing markup codes
  // appear as typed.
  label->setSupportEncoding(false);
  label->setText(text);
}

void UIHandler::Vibrate(int64_t milliseconds) {
  Handle<Tullimo::ProfileManager> profile = Tullimo::ProfileManager::Instance();
  // As with sound effects, only a profile with the switch off prevents it; without a profile the
  // device vibrates.
  if (profile && !profile->Vibration()) return;
  vintor::Etcetera::Platform().vibrate(milliseconds);
}

void UIHandler::EnableDisableButton(bool enable, GameObject& go) {
  for (auto& tint : go.getComponentsInChildren<engine::ui::ButtonColor>(true))
    tint->setState(enable ? engine::ui::ButtonColor::State::Normal : engine::ui::ButtonColor::State::Disabled, true);
  // The tints change only the look; the collider on the object itself is what receives presses, so
  // the two are switched together.
  if (auto collider = go.getComponent<engine::Collider>()) collider->setEnabled(enable);
}

void UIHandler::CheckEmptyInput(GameObject& go, GameObject& button) {
  // Blanks do not count as input, so "   " leaves the button disabled. An object without an input
  // field reads as empty and disables it too.
  EnableDisableButton(!Trimmed(InputText(go)).empty(), button);
}

void UIHandler::checkAllCodeFilled(GameObject& go) {
  // Starts as true, so with no tagged box loaded the button is enabled. A box must hold exactly 4
  // units; the first one that does not makes the visitor return true, which ends the walk.
  bool filled = true;
  GameObject::visitLoaded(false, [&](const GameObject& box) {
    if (box.compareTag(kCodeInputTag) && Units(InputText(box)) != 4) filled = false;
    return !filled;
  });
  EnableDisableButton(filled, go);
}

void UIHandler::FocusOnNext(Handle<GameObject> curr_input, Handle<GameObject> input_object) {
  // Moves on only when the box holds exactly one unit, so clearing a box does not throw the player
  // forward.
  if (!curr_input || Units(InputText(*curr_input)) != 1) return;
  if (auto current = curr_input->getComponent<engine::ui::InputField>()) current->setFocus(false);
  // The current box has already lost focus here, so after the last box, which has no next one, the
  // input simply ends.
  if (!input_object) return;
  auto next = input_object->getComponent<engine::ui::InputField>();
  if (!next) return;
  next->setValue("");
  // The keyboard closing for the box left and opening for the next are a frame apart.
  startRoutine([](Handle<engine::ui::InputField> field) -> engine::Routine {
    // The field comes in as a parameter because parameters are copied into the coroutine's frame.
    // A captured handle would live in the temporary lambda, which is gone when the routine
    // resumes.
    co_await engine::nextFrame();
    if (field) field->setFocus(true);
  }(next));
}

void UIHandler::RemoveFocus() {
  // A keyboard that was requested but has no height yet is also dismissed, so it does not appear
  // after the focus is removed.
  if (engine::Application::keyboardHeight() > 0 || engine::Application::keyboardRequested())
    engine::Application::requestKeyboard(false);
}

// For the pin "AB12" the result is the endpoint followed by "/?pin=AB12".
std::string UIHandler::getSharingURL(const std::string& pin) { return InviteEndpoint + "/" + "?pin=" + pin; }

namespace {

constexpr const char* kJoinMyGame = "Join my game ";

// The sent invite, then the share itself, then the invite created: both logs name the channel.
void ShareInvite(const char* channel, const std::function<void()>& share) {
  using Tracker = quenbrook::GameAnalyticsEventTracker;
  Tracker& tracker = Tracker::Instance();
  // The shared UI's name and type go in crossed, as the card game has always logged them.
  tracker.LogPlatformAction(AnalyticsEvents::APP_NAME, AnalyticsEvents::ui_name, AnalyticsEvents::ui_type,
                            Tracker::GenericPlatformInvite, Tracker::GenericPlatformInviteSent, "manual", channel,
                            AnalyticsEvents::app_code, 0, nullptr);
  // Runs before this function returns, which is what lets the callers capture the pin by
  // reference.
  share();
  tracker.LogGameInviteCreatedPlatformAction(false, true, "screen", AnalyticsEvents::ui_name, channel,
                                             AnalyticsEvents::app_code);
}

}  // namespace

void UIHandler::ShareLink(const std::string& pin) {
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  ShareInvite("external", [&] {
    vintor::Etcetera::Platform().share(kJoinMyGame + getSharingURL(pin), kJoinMyGame, AnalyticsEvents::APP_NAME, "");
  });
}

void UIHandler::ShareViaWhatsapp(const std::string& pin) {
  Tullimo::SoundManager::Play(&Tullimo::SoundManager::button_click);
  ShareInvite("whatsapp", [&] {
    quenbrook::QBShareUtility::Share(quenbrook::SocialMediaShareType::General, quenbrook::SocialMediaShareSource::eWhatsApp,
                                     AnalyticsEvents::APP_NAME, kJoinMyGame + getSharingURL(pin), "", {}, true);
  });
}

void UIHandler::OpenWhatsapp() {
  if (SupportChatLink.empty()) {
    vintor::QBDebug::LogError("OpenWhatsapp: no support chat link is configured");
    return;
  }
  engine::Application::openURL(SupportChatLink);
}

// Counts a label from one number to another over `duration` seconds, after `Delay`. The strings,
// handle and callback are taken by value because the routine outlives the call that starts it.
engine::Routine UIHandler::AddValueWithEffect(float currentValue, float toValue, float duration,
                                              Handle<engine::ui::Label> Label, int LabelTextIncrementValue,
                                              float Delay, std::string additionalChar, Callback onFinish) {
  if (Label) Label->setText(Whole(currentValue));
  co_await engine::waitSeconds(Delay);
  float elapsed = 0;
  const float start = currentValue;
  // A duration of zero or less skips the loop, so the division by it is never reached and the
  // final value appears right after the delay.
  while (elapsed < duration) {
    const float value = start + (toValue - start) * (elapsed / duration);
    elapsed += engine::Time::deltaTime();
    if (LabelTextIncrementValue > 0) {
      // Shows only whole multiples of the increment. Going from 0 to 100 with an increment of 10,
      // a value of 36.5 is rounded up to 37, divided to 3 and shown as 30. Below one full
      // increment the label keeps its last text.
      const long long steps = static_cast<long long>(std::ceil(value)) / LabelTextIncrementValue;
      if (steps >= 1 && Label) Label->setText(additionalChar + std::to_string(steps * LabelTextIncrementValue));
    }
    co_await engine::nextFrame();
  }
  // The loop stops short of the exact target and may have skipped it as no multiple, so the target
  // is written here; with an increment of 0 this is the only change after the start.
  if (Label) Label->setText(additionalChar + Whole(toValue));
  if (onFinish) onFinish();
}

// Crops a picture to the smallest box holding its visible pixels. Returns null for a missing
// picture or one that is wholly transparent, and leaves the source unchanged.
std::shared_ptr<engine::Texture> UIHandler::EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& obj) {
  if (!obj) return nullptr;
  const int width = obj->width(), height = obj->height();
  const std::vector<engine::Color32>& pixels = obj->pixels();
  // The minima start above and the maxima below any real coordinate, so the first visible pixel
  // sets all four. A maxX still at -1 means none was found.
  int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const engine::Color32* row = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (row[x].a == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return nullptr;
  // Both edges are included, hence the + 1: visible columns 3 to 7 give a width of 5.
  const int w = maxX - minX + 1, h = maxY - minY + 1;
  auto cropped = std::make_shared<engine::Texture>(w, h);
  // The box starts as transparent white and only visible pixels are copied in, so colours hidden
  // under zero alpha are not carried over. The size is computed as size_t to avoid int overflow.
  std::vector<engine::Color32> box(static_cast<size_t>(w) * h, engine::Color32{255, 255, 255, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color32 source = pixels[static_cast<size_t>(y + minY) * width + (x + minX)];
      if (source.a != 0) box[static_cast<size_t>(y) * w + x] = source;
    }
  cropped->setPixels(std::move(box));
  cropped->apply();
  return cropped;
}

// Asks for the headers only, so the file is not downloaded. The answer is also given, as false,
// when the request fails.
engine::Routine UIHandler::WebFileExists(std::string url, std::function<void(bool)> answer) {
  vintor::HttpRequest request("HEAD", url);
  auto sent = request.send();
  co_await sent;
  bool exists = false;
  if (request.succeeded()) {
    const std::string length = request.responseHeader("Content-Length");
    char* end = nullptr;
    const long long bytes = length.empty() ? 0 : std::strtoll(length.c_str(), &end, 10);
    // The length must be a whole positive number: "1024" counts as present, while "0", "12a" or no
    // header at all counts as absent. The end test rejects text after the digits.
    exists = !length.empty() && end && *end == '\0' && bytes > 0;
  }
  if (answer) answer(exists);
}

std::string UIHandler::UploadSignature(const std::string& playerId, const std::string& timestamp,
                                       const std::string& preset, const std::string& secret) {
  // The parameters stand in alphabetical order, with the secret joined directly to the last one.
  // Their values must match the fields UploadForm sends; adding or changing a signed field there
  // means changing this text too.
  return vintor::Util::SHA1Encode("invalidate=1&overwrite=1&public_id=" + playerId + "&timestamp=" + timestamp +
                                  "&upload_preset=" + preset + "&use_filename=1" + secret);
}

std::string UIHandler::UploadForm(const UploadSettings& settings, const std::string& playerId,
                                  const std::string& timestamp, const std::string& png, const std::string& boundary) {
  std::string body;
  // Writes one text part: the boundary line, its header, an empty line, the value and a line end.
  // The empty line separates header from value, so both line breaks are needed.
  auto field = [&](const std::string& name, const std::string& value) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  };
  field("api_key", settings.ApiKey);
  field("invalidate", "1");
  field("public_id", playerId);
  field("signature", UploadSignature(playerId, timestamp, settings.Preset, settings.ApiSecret));
  field("use_filename", "1");
  field("overwrite", "1");
  field("timestamp", timestamp);
  field("upload_preset", settings.Preset);
  // The picture goes last, as raw bytes; appending a std::string keeps any zero bytes in it. The
  // final boundary has two more dashes, which mark the end of the form.
  body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + playerId +
          ".png\"\r\nContent-Type: image/png\r\n\r\n" + png + "\r\n--" + boundary + "--\r\n";
  return body;
}

engine::Routine UIHandler::UploadPNG(std::shared_ptr<engine::Texture> tex, int /*width*/, int /*height*/) {
  const UploadSettings settings = Upload();
  if (settings.ApiKey.empty() || settings.ApiSecret.empty() || settings.ApiBase.empty()) {
    vintor::QBDebug::LogError("UploadPNG: the image host is not configured; nothing is uploaded");
    co_return;
  }
  auto profile = Tullimo::ProfileManager::Instance();
  // The crop also serves as the check for a visible picture: a null or fully transparent texture
  // gives null and stops the upload below.
  std::shared_ptr<engine::Texture> picture = EmptySpacesRemovalFromTexture(tex);
  if (!profile || !picture) {
    vintor::QBDebug::LogError("UploadPNG: no player or no visible picture to upload");
    co_return;
  }
  const std::string playerId = profile->Id();
  picture->setName(playerId);
  const std::string png = picture->encodeToPNG();
  // Taken once, because the signature and the form field must carry the same time.
  const std::string timestamp = std::to_string(vintor::Util::CurrentUTCTimestamp());

  // The header and the body must use this same string. The hash part makes it unlikely to occur
  // within the PNG bytes, where it would end the file part early.
  const std::string boundary = "----TullimoUpload" + vintor::Util::SHA1Encode(timestamp + playerId).substr(0, 16);
  std::string body = UploadForm(settings, playerId, timestamp, png, boundary);

  vintor::HttpRequest request("POST", settings.ApiBase + "/v1_1/" + settings.Account + "/upload");
  request.setRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  request.setBody(std::move(body));
  auto sent = request.send();
  co_await sent;
  if (!request.succeeded()) {
    vintor::QBDebug::LogError("UploadPNG: " + request.error());
    co_return;
  }
  // Fetched again because the profile may have gone while the request ran; then nothing is stored,
  // though the upload succeeded.
  profile = Tullimo::ProfileManager::Instance();
  if (!profile) co_return;
  // Built from the player's id alone, so a player's later uploads keep the same address.
  const std::string url = settings.image_path + playerId + ".png";
  profile->Photo(url);
  profile->updatePhoto(url);
}

void UIHandler::QuitGame() {
  // This is an engine-wide input setting rather than one of the scene's, so it is set before the
  // game is unloaded.
  engine::Input::setMultiTouchEnabled(true);
  quenbrook::GameLoader::UnloadGame(nullptr);
}

}  // namespace jollivo::cards
