/*
 * Builds users from fields, JSON or a profile, and derives from them who is the local player, who
 * can be added or invited, and which name to show. Facts from outside the user, such as the local
 * id, cached friends and downloads, come through the hooks of modelEnvironment(), and most are
 * tested before use because they may be unset. Setting a status creates the friend state on demand
 * and notifies the hook. A picture fetch runs from GetProfileImage to DownloadProfile; a failure
 * goes through RetryFetch to the FetchProfile routine, which waits and downloads again.
 */
#include "backend/clients/models/QBUser.h"

#include <algorithm>
#include <cctype>

#include "backend/clients/ClientConstants.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Application.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace quenbrook::core::models {

namespace {
// Compares byte by byte. An empty part is found in any text except an empty one.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                        [&](char a, char b) { return lower(a) == lower(b); });
  return it != text.end();
}

// An absent key and a value that is not text both read as empty.
std::string textOf(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object->find(key);
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::string(*text) : std::string();
}
}  // namespace

// For example "+1 (20) 3-4" becomes "+12034". The cast matters because isspace is undefined for
// negative char values.
std::string StrippedPhoneNumber(std::string_view number) {
  std::string stripped;
  for (char c : number)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '-' && c != '(' && c != ')') stripped.push_back(c);
  return stripped;
}

// Ends a retry that is still waiting, so its job does not linger after the user.
QBUser::~QBUser() { StopFetch(); }

std::shared_ptr<QBUser> QBUser::GetUser(std::string userId, std::string displayName, std::string picUrl,
                                        int64_t lastSigninTime, OnlineStatus status) {
  auto user = std::make_shared<QBUser>();
  user->playerId(std::move(userId));
  user->displayName(std::move(displayName));
  if (!picUrl.empty()) user->picUrl(std::move(picUrl));
  // Id and sign-in time must be in place before the status, which passes both to the online-state
  // hook.
  user->LastSignInTime(lastSigninTime);
  user->SetOnlineStatus(status);
  return user;
}

std::shared_ptr<QBUser> QBUser::GetUser(const vintor::JsonObjectPtr& dictionary) {
  auto user = std::make_shared<QBUser>();
  // A missing object gives a blank user, whereas the text overload below gives null when there is
  // no object to read.
  if (!dictionary) return user;
  if (const vintor::JsonValue* name = dictionary->find("name"); name && name->isString())
    user->displayName(std::string(name->asString()));
  if (std::string pic = textOf(dictionary, "picUrl"); !pic.empty()) user->picUrl(std::move(pic));
  return user;
}

std::shared_ptr<QBUser> QBUser::GetUser(std::string_view json) {
  vintor::JsonObjectPtr dictionary = GetUserDictionary(json);
  return dictionary ? GetUser(dictionary) : nullptr;
}

vintor::JsonObjectPtr QBUser::GetUserDictionary(std::string_view json) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  return parsed ? parsed->object() : nullptr;
}

vintor::JsonObjectPtr QBUser::GetUserDictionary(std::string id, std::string email, std::string name,
                                                std::string lastName, int64_t creationTimestamp,
                                                int64_t signinTimestamp, std::string picUrl) {
  auto object = vintor::JsonObject::make();
  object->set("id", std::move(id));
  object->set("name", std::move(name));
  object->set("lname", std::move(lastName));
  object->set("email", std::move(email));
  object->set("cts", creationTimestamp);
  object->set("lts", signinTimestamp);
  // The key is left out rather than written empty.
  if (!picUrl.empty()) object->set("picUrl", std::move(picUrl));
  return object;
}

std::vector<std::shared_ptr<QBUser>> QBUser::GetUserListFromJsonArray(const vintor::JsonArrayPtr& array) {
  std::vector<std::shared_ptr<QBUser>> users;
  if (!array) return users;
  for (const vintor::JsonValue& element : *array)
    if (vintor::JsonObjectPtr object = element.object()) users.push_back(GetUser(object));
  return users;
}

std::shared_ptr<QBUser> QBUser::GetUserObjectFromJsonArray(const vintor::JsonArrayPtr& array) {
  // The first object counts, not the first element: [3, {"name":"Zed"}] yields Zed. No object at
  // all yields null.
  auto users = GetUserListFromJsonArray(array);
  return users.empty() ? nullptr : users.front();
}

bool QBUser::IsMe() const {
  const ModelEnvironment& env = modelEnvironment();
  std::string id = playerId();
  // A player id settles the question alone; with one present, the phone number is not consulted
  // even when no local id is known.
  if (!id.empty()) {
    std::optional<std::string> local = env.LocalPlayerId ? env.LocalPlayerId() : std::nullopt;
    return local && *local == id;
  }
  // Compared as stored on this side, stripped on the local player's side.
  std::string phone = phoneNumber();
  if (!phone.empty() && env.LocalPhoneNumber) return phone == StrippedPhoneNumber(env.LocalPhoneNumber());
  return false;
}

// Looked up afresh at each call, so the rules built on it follow the friend cache.
std::shared_ptr<QBFriend> QBUser::Friend() const {
  const ModelEnvironment& env = modelEnvironment();
  if (!env.GetFriendDetails) return nullptr;
  return env.GetFriendDetails(std::string(QBConstants::platformGameId), playerId());
}

bool QBUser::CanAdd() const { return !IsFriend() && !playerId().empty() && !IsMe(); }

bool QBUser::isInContacts() const {
  // A cached friend's own answer wins; the phone number decides only for people not in the cache.
  if (auto cached = Friend()) return cached->isInContacts();
  return !phoneNumber().empty();
}

bool QBUser::CanAddAsFriend() const {
  if (auto cached = Friend()) return cached->CanAdd();
  return CanAdd();
}

bool QBUser::CanInvite() const { return isInContacts() && !IsFriend() && !IsMe(); }

std::optional<QBPlayerGame::NameMap> QBUser::avParts() const {
  auto record = gameDetails();
  if (!record) return std::nullopt;
  return record->avatarParts();
}

void QBUser::SetGameDetails(std::shared_ptr<QBPlayerGame> record) {
  gameDetails(record);
  // A null record clears the stored one but leaves the picture address as it was.
  if (!record) return;
  if (auto avatar = record->AvatarResource(); avatar && !avatar->url().empty()) picUrl(avatar->url());
}

void QBUser::UpdateWithProfile(QBPlayerProfile& profile) {
  // Copied before the online flag, whose change event carries the player id.
  playerId(profile.playerId());
  if (profile.profiles()) {
    if (auto phone = profile.GetProfileIdentityForType(QBProfileType::PHONE)) SetPhoneNumber(phone->profileId());
  }
  SetIsOnline(profile.IsOnline());
  // Names are overwritten even by empty ones; only the picture address is kept when the profile
  // has none.
  userName(profile.username());
  displayName(profile.displayName());
  if (std::string pic = profile.picUrl(); !pic.empty()) picUrl(std::move(pic));
}

std::string QBUser::GetDisplayNameForUI() const {
  std::string name = displayName(), contact = ContactName();
  // Without a name of their own, the phone book's name is the one to show.
  if (name.empty() && !contact.empty() && isInContacts()) return contact;
  // The contact is added only if it does not already contain the name, ignoring case: "Zed" with
  // contact "Mom" gives "Zed (Mom)", with "zed miller" just "Zed". Someone without a player id
  // keeps the plain name.
  if (isInContacts() && !contact.empty() && !playerId().empty() && !containsIgnoringCase(contact, name))
    return name + " (" + contact + ")";
  return name;
}

// The names come from other players and the phone book, so each is escaped as the labels'
// markup reads "[" (engine/ui/Markup.h, a layer this one does not link): a name can then
// neither open nor close a tag of the line.
static std::string EscapedName(const std::string& name) {
  // For example "[b]" becomes "[[]b]".
  std::string out;
  for (char c : name) out += c == '[' ? std::string("[[]") : std::string(1, c);
  return out;
}

std::string QBUser::GetDisplayNameForUIWithPipeSymbol() const {
  // Escaping comes before the tags are added, so only the names are affected. "Zed" with contact
  // "Mom" gives "[010b19]Zed [9FA3A8]| Mom[-]".
  std::string name = EscapedName(displayName()), contact = EscapedName(ContactName());
  if (name.empty() && !contact.empty() && isInContacts()) return "[010b19]" + contact;
  if (isInContacts() && !contact.empty() && !playerId().empty() && !containsIgnoringCase(contact, name))
    return "[010b19]" + name + " [9FA3A8]| " + contact + "[-]";
  return "[010b19]" + name;
}

void QBUser::SetPhoneNumber(std::string number) {
  // Taken before the number is moved away on the next line.
  if (!number.empty()) strippedPhoneNumber_ = StrippedPhoneNumber(number);
  phoneNumber(std::move(number));
}

std::string QBUser::GetStrippedPhoneNumber() {
  // Covers a number stored through phoneNumber() directly, which does not fill the stripped form.
  if (strippedPhoneNumber_.empty()) {
    std::string phone = phoneNumber();
    if (!phone.empty()) strippedPhoneNumber_ = StrippedPhoneNumber(phone);
  }
  return strippedPhoneNumber_;
}

void QBUser::SetProfilePicUrl(std::string url) {
  // An empty address is ignored, so a known picture is not lost; picUrl() itself can still clear
  // it.
  if (!url.empty()) picUrl(std::move(url));
}

void QBUser::SetUserName(std::string name) {
  if (!name.empty()) userName(std::move(name));
}

void QBUser::SetUpOnlineState() {
  // The state takes the player id as it is now, so the id should be set first.
  if (!CurrFriendState()) CurrFriendState(std::make_shared<FriendState>(playerId(), false));
}

void QBUser::SetOnlineStatus(OnlineStatus status) {
  auto state = CurrFriendState();
  // Having no state counts as a change, so even a first Offline is announced.
  if (!state || state->onlineState() != status) {
    // Listeners see the change before it is stored.
    const ModelEnvironment& env = modelEnvironment();
    if (env.OnOnlineStateChange) env.OnOnlineStateChange(playerId(), status, LastSignInTime());
    SetUpOnlineState();
    // Read again, since the state may have just been created.
    state = CurrFriendState();
  }
  // Refreshed even when the status is unchanged and no event was raised.
  state->lastSignIn = LastSignInTime();
  state->onlineState(status);
}

bool QBUser::IsOnline() { return CurrOnlineStatus() != OnlineStatus::Offline; }

OnlineStatus QBUser::CurrOnlineStatus() {
  // Reading creates the state too; a later SetOnlineStatus with the status it already holds then
  // raises no event.
  SetUpOnlineState();
  return CurrFriendState()->onlineState();
}

void QBUser::GetProfileImage(PictureCallback callback) {
  std::string url = picUrl();
  if (url.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  DownloadProfile(url, std::move(callback));
}

void QBUser::DownloadProfile(const std::string& url, PictureCallback callback) {
  const ModelEnvironment& env = modelEnvironment();
  // Without a download hook nothing starts and the callback is not called.
  if (!env.DownloadFile) return;
  std::string folder = env.ProfilePicRootPath ? env.ProfilePicRootPath()
                                              : engine::Application::persistentDataPath() + "/Profile";
  // Holding the user weakly lets it be destroyed during a download. It must be owned by a
  // shared_ptr, or the lock below fails and the result is dropped.
  std::weak_ptr<QBUser> weak = weak_from_this();
  env.DownloadFile(vintor::Util::SHA1Encode(url), url, folder,
                   [weak, callback](bool success, std::shared_ptr<Picture> picture) {
                     auto self = weak.lock();
                     if (!self) return;  // the user is gone, and so is whoever asked
                     if (success && picture) {
                       // A later failure starts again from the shortest wait.
                       self->retryBackoff_.Reset();
                       self->displayPic_ = picture;
                       if (callback) callback(picture);
                     } else {
                       // Success without a picture is retried like a failure.
                       self->RetryFetch(callback);
                     }
                   });
}

void QBUser::RetryFetch(PictureCallback callback) {
  // One pending retry per user: a newer one replaces the older, whose callback is dropped with it.
  KillFetchJob();
  fetchJob_ = vintor::Job::Create(FetchProfile(weak_from_this(), std::move(callback), retryBackoff_.Next()));
}

void QBUser::StopFetch() {
  KillFetchJob();
  retryBackoff_.Reset();
}

void QBUser::KillFetchJob() {
  // The field is emptied before the kill, so it no longer refers to the job being ended.
  if (auto job = std::exchange(fetchJob_, nullptr)) job->Kill();
}

// Static, with its arguments taken by value: they live in the routine across its waits, and the
// weak pointer does not keep the user alive.
engine::Routine QBUser::FetchProfile(std::weak_ptr<QBUser> weak, PictureCallback callback, double wait) {
  while (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    if (weak.expired()) co_return;
    co_await engine::nextFrame();
  }
  if (wait > 0)
    co_await engine::waitSeconds(wait);
  else
    co_await engine::nextFrame();
  // The address is read now, so a retry uses one that changed during the wait.
  if (auto self = weak.lock()) self->DownloadProfile(self->picUrl(), callback);
}

bool QBUserComparer::operator()(const std::shared_ptr<QBUser>& x, const std::shared_ptr<QBUser>& y) const {
  // Null equals only null.
  if (!x || !y) return x == y;
  // Users without a player id all compare equal, so a set keeps just one of them.
  return x->playerId() == y->playerId();
}

size_t QBUserComparer::operator()(const std::shared_ptr<QBUser>& user) const {
  // Hashes the same id that equality compares, as hashed containers require. Null shares the empty
  // id's hash but is still unequal to such a user.
  return std::hash<std::string>{}(user ? user->playerId() : std::string());
}

}  // namespace quenbrook::core::models
