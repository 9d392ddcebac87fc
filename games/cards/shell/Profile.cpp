/*
 * Shows one player's picture, name, score and tick in a widget, and fills tables with such
 * widgets. Data comes in as a record through SetProfileInfo, as server JSON through UpdateData, or
 * from the local store for the player's own widget, and is kept in pProfileInfo, from which the
 * refresh methods draw. Pictures arrive later through callbacks, so a built-in avatar stands in
 * until then and remains if loading fails.
 */
#include "games/cards/shell/Profile.h"

#include <charconv>

#include "engine/Object.h"
#include "framework/JsonText.h"
#include "framework/Utf16.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/UIHandler.h"
#include "social/AvatarDisplay.h"

namespace jollivo::cards::Tullimo {

namespace {

// A whole number, as the store and the server's "avatar" hold it.
std::optional<int32_t> WholeNumber(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text and a
  // value too large for int32_t give nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int32_t> WholeNumber(const vintor::JsonValue& value) {
  if (value.isInteger()) return static_cast<int32_t>(value.asInteger());
  if (value.isString()) return WholeNumber(std::string(value.asString()));
  return std::nullopt;
}

std::string TextOf(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  // A missing key and a value that is not a string both read as empty, so callers cannot tell them
  // apart.
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

}  // namespace

std::string Profile::ShownName(const std::string& name, bool canShowLongName) {
  // Length is counted in UTF-16 units and not in bytes, so accented letters do not shorten a name
  // early; many emoji count as two. A name of exactly kLongName units is still shown whole.
  const std::u16string units = vintor::utf16::FromUtf8(name);
  if (canShowLongName || units.size() <= kLongName) return name;
  return vintor::utf16::ToUtf8(units.substr(0, kNameKept)) + "...";
}

void Profile::Start() {
  // From here on OnEnable refreshes the player's own widget each time it is shown again.
  started_ = true;
  Init();
}

void Profile::Init() {
  if (!shouldUpdateStart) return;
  if (pProfileInfo.pIsMe) TakeStoredAvatar();
  if (mIsMainScreen) {
    pProfileInfo.pIsMe = true;
    UpdateAvatar();
  }
  FindTick();
  // A tick given before the widget started stays.
  if (pTickImage) pTickImage->setActive(pProfileInfo.mIsMarkedTick);
}

void Profile::SetTick(bool shown) {
  // The flag is stored even when no tick image is found, so Init or SetProfileInfo can apply it
  // later.
  pProfileInfo.mIsMarkedTick = shown;
  FindTick();
  if (pTickImage) pTickImage->setActive(shown);
}

void Profile::OnEnable() {
  // The first enabling comes before Start, which refreshes the widget itself.
  if (!started_ || !shouldUpdateStart || !pProfileInfo.pIsMe || !ProfileManager::Instance()) return;
  TakeStoredAvatar();
  UpdateAvatar();
}

void Profile::TakeStoredAvatar() {
  auto store = ProfileManager::Instance();
  if (!store) return;
  // Stored text that is not a whole number selects avatar 0.
  pProfileInfo.pAvatarLoc = WholeNumber(store->Avatar()).value_or(0);
}

void Profile::FindTick() {
  // Once found, or set beforehand, the image is kept and the children are not searched again.
  if (pTickImage) return;
  for (int i = 0; i < gameObject().transform().childCount(); ++i) {
    engine::GameObject& child = gameObject().transform().child(i)->gameObject();
    if (child.name() == "tick_img") pTickImage = engine::handleOf(child);
  }
}

void Profile::SetProfileInfo(const ProfileInfo* info, bool updateAvatar, bool updateLabel) {
  if (!info) return;
  // The whole record is replaced, tick flag included, so a tick set earlier through SetTick gives
  // way to the record's own. The copy also means the caller's record need not outlive the call.
  pProfileInfo = *info;
  FindTick();
  if (pTickImage) pTickImage->setActive(pProfileInfo.mIsMarkedTick);
  if (updateAvatar) UpdateAvatar();
  if (updateLabel) UpdateLabel();
}

void Profile::ShowBuiltIn() {
  if (!picture) return;
  auto store = ProfileManager::Instance();
  picture->setTexture(store ? store->AvatarPicture(pProfileInfo.pAvatarLoc) : nullptr);
}

void Profile::UpdateAvatar() {
  if (background) background->setActive(hasBackground);
  // Drawn before any request goes out, so the widget is not left blank or with another player's
  // picture while waiting. A negative number skips this step.
  if (pProfileInfo.pAvatarLoc >= 0) ShowBuiltIn();
  // Without the UI handler, the built-in picture is as far as it goes.
  if (!UIHandler::instance) return;
  // Both callbacks below hold this handle, because the widget may be destroyed before its picture
  // arrives.
  engine::Handle<Profile> self(this);
  if (pProfileInfo.pIsMe) {
    quenbrook::AvatarDisplay::FetchAvatarRender(true, [self](std::shared_ptr<engine::Texture> render) {
      if (!self || !self->picture) return;
      // A render without a visible pixel crops to none: the built-in picture stays.
      if (std::shared_ptr<engine::Texture> cropped = UIHandler::EmptySpacesRemovalFromTexture(render))
        self->picture->setTexture(std::move(cropped));
    });
    return;
  }
  const std::string& url = pProfileInfo.pPicUrl;
  auto store = ProfileManager::Instance();
  // The literal text "undefined" is treated like an empty address.
  if (url.empty() || url == "undefined" || !store) {
    ShowBuiltIn();
    return;
  }
  store->SetImage(url, picture, false, [self](bool shown) {
    if (!shown && self) self->ShowBuiltIn();
  });
}

void Profile::UpdateLabel() {
  if (name_lbl) {
    if (pProfileInfo.pUsername.empty()) {
      // An empty name removes the label for good. The handle is cleared with it, so a later
      // UpdateLabel skips the name even if one has come in by then.
      engine::destroy(name_lbl->gameObject());
      name_lbl = {};
    } else {
      name_lbl->setSupportEncoding(false);  // a player's name is text, never markup
      name_lbl->setText(ShownName(pProfileInfo.pUsername, canShowLongName));
    }
  }
  if (!score_lbl) return;
  if (!score.empty()) {
    score_lbl->setText(score);
    if (canUpdateHeight)
      if (auto widget = gameObject().getComponent<engine::ui::Widget>()) widget->setHeight(kHeightWithScore);
  } else if (canUpdateHeight) {
    // Only a widget allowed to change height shrinks and loses its score label; otherwise an empty
    // score leaves the label and its text as they are.
    if (auto widget = gameObject().getComponent<engine::ui::Widget>()) widget->setHeight(kHeightWithoutScore);
    engine::destroy(score_lbl->gameObject());
    score_lbl = {};
  }
}

void Profile::UpdateData(const vintor::JsonObject* profile_obj) {
  if (!profile_obj) return;
  const vintor::JsonValue* avatar = profile_obj->find("avatar");
  // The avatar number is checked before anything is written, so a rejected profile cannot leave
  // the record half updated. Both 7 and "7" are accepted.
  const std::optional<int32_t> number = avatar ? WholeNumber(*avatar) : std::nullopt;
  if (!number) return;  // the labels and the picture stay as they were
  pProfileInfo.pId = TextOf(*profile_obj, "id");
  pProfileInfo.pUsername = TextOf(*profile_obj, "username");
  pProfileInfo.pPicUrl = TextOf(*profile_obj, "photo");
  pProfileInfo.pAvatarLoc = *number;
  // An empty or unusable "myAvatar" keeps the earlier configuration, unlike the text fields above,
  // which become empty when absent.
  SetMyAvatar(TextOf(*profile_obj, "myAvatar"));
  UpdateLabel();
  UpdateAvatar();
}

void Profile::SetMyAvatar(const std::string& avMapJson) {
  if (avMapJson.empty()) return;
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(avMapJson);
  if (!parsed || !parsed->isArray() || parsed->array()->empty()) return;
  pProfileInfo.pAvatarCfg = avMapJson;
  const vintor::JsonValue& first = parsed->array()->at(0);
  // The text and the map are set together. If the first element is not an object, the new text is
  // kept and the map becomes null, so no map from an earlier avatar remains.
  pProfileInfo.pAvatarMap = first.isObject() ? first.object() : nullptr;
}

void Profile::FillList(engine::ui::Table& table, const engine::GameObject& widget, const PlayerMap& players,
                       std::vector<std::string>& ids, bool canSendEmoji) {
  // Refilled in step with the widgets, so ids[i] belongs to the i-th one created.
  ids.clear();
  engine::Transform& parent = table.transform();
  DeckManager::ClearChildren(parent);
  for (const auto& [id, record] : players) {
    engine::Handle<engine::GameObject> copy = engine::instantiate(widget, &parent);
    engine::Handle<Profile> profile = copy->getComponent<Profile>();
    // Before it shows: its emoji parts follow the flag as the widget is enabled.
    if (profile) profile->canSendEmoji = canSendEmoji;
    copy->setActive(true);
    ids.push_back(id);
    if (profile) profile->SetProfileInfo(&record, true, true);
  }
  table.setEnabled(true);
  // Laid out once, after all the copies exist, and not after each one.
  table.reposition();
}

}  // namespace jollivo::cards::Tullimo
