/*
 * Gives avatar tests a small, predictable world: fixed catalogues held in maps and vectors, and a
 * local player whose current character is kept in the device store. AvatarWorld ties them
 * together, installing both over fresh app folders and clearing the state of PlayerAvatar and API
 * before and after the test. The installed objects stay reachable through its shared pointers, so
 * a test can alter their public fields while the code under test uses them.
 */
#pragma once
// Small avatar catalogues and a local player for the tests of the REST models, installed for
// one test and removed after it, over fresh app folders.
#include <map>
#include <string>
#include <vector>

#include "AppFolders.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/api/API.h"
#include "framework/api/AvatarCatalogues.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/PlayerAvatar.h"

namespace vintor::testing {

// Parts "hair-1", "hair-2" (type "hair"), "top-1" (type "top"); colours "#111" and "#222";
// characters "IGC-001" (male) and "IGC-002"; default avatars handed out in turn.
class TestCatalogues : public api::AvatarCatalogues {
 public:
  TestCatalogues() {
    // Parts map an id to its type, and colours map a code to its id, so "#111" is looked up to
    // give "CL-1".
    parts = {{"hair-1", "hair"}, {"hair-2", "hair"}, {"top-1", "top"}};
    colours = {{"#111", "CL-1"}, {"#222", "CL-2"}};
    male = std::make_shared<core::BaseModel>(ParseJson(R"({"id":"IGC-001","gn":"m"})").object());
    female = std::make_shared<core::BaseModel>(ParseJson(R"({"id":"IGC-002","gn":"f"})").object());
    // The order matters: GetRandomAvatarForGender takes index 0 as the male avatar and index 1 as
    // the other one.
    defaults = {ParseJson(R"({"charId":"IGC-001","img":"m1.png","hair-1":"#111","top-1":"#222"})").object(),
                ParseJson(R"({"charId":"IGC-002","img":"f1.png","hair-2":"#222"})").object()};
  }

  std::shared_ptr<const core::BaseModel> GetCharacterById(std::string_view id) const override {
    if (id == "IGC-001") return male;
    if (id == "IGC-002") return female;
    return nullptr;
  }
  std::shared_ptr<const core::BaseModel> MaleCharacter() const override { return male; }
  std::optional<api::AvatarPart> GetAvatarPart(std::string_view partId) const override {
    auto found = parts.find(std::string(partId));
    if (found == parts.end()) return std::nullopt;
    return api::AvatarPart{found->first, found->second};
  }
  std::optional<std::string> GetColorIdForCode(std::string_view code) const override {
    auto found = colours.find(std::string(code));
    return found == colours.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  JsonObjectPtr RandomAvatar() const override {
    // Guards the modulo below against a size of zero when a test has emptied the defaults.
    if (defaults.empty()) return nullptr;
    // Nothing is random here: with two defaults, successive calls use indexes 0, 1, 0 and so on,
    // which lets a test predict the avatar.
    return defaults[next++ % defaults.size()];
  }
  JsonObjectPtr GetRandomAvatarForGender(api::AvatarGender gender) const override {
    // at() throws std::out_of_range if a test leaves too few defaults, instead of reading past the
    // end.
    return defaults.at(gender == api::AvatarGender::Male ? 0 : 1);
  }
  std::vector<JsonObjectPtr> GetAvatarsForGender(api::AvatarGender gender) const override {
    return gender == api::AvatarGender::Male ? males : females;
  }

  std::map<std::string, std::string> parts, colours;
  std::shared_ptr<core::BaseModel> male, female;
  std::vector<JsonObjectPtr> defaults;
  std::vector<JsonObjectPtr> males, females;  // by gender; empty unless a test fills them
  // Mutable because RandomAvatar is const but has to advance the turn.
  mutable std::size_t next = 0;
};

// The local player "me", whose current character lives in the store under "curr_char".
class TestLocalPlayer : public api::LocalPlayer {
 public:
  std::optional<std::string> Id() const override { return id; }
  std::optional<std::string> CurrentCharacter() const override {
    return LocalStorage::Instance()->GetString("curr_char");
  }
  void SetCurrentCharacter(const std::optional<std::string>& characterId) override {
    // Having no character is written as an empty text; the key is not deleted.
    LocalStorage::Instance()->SetString("curr_char", characterId.value_or(""));
  }
  JsonObjectPtr PlatformAvatarParts() const override { return platformParts; }

  std::optional<std::string> id = "me";
  JsonObjectPtr platformParts;
};

// One test's complete setup. Keep it alive for as long as the code under test may ask for the
// installed catalogues or player.
struct AvatarWorld {
  AvatarWorld() {
    // The members are already built when this body runs, so the app folders are configured and
    // both objects exist before they are installed.
    api::AvatarCatalogues::Install(catalogues);
    api::LocalPlayer::Install(local);
    api::PlayerAvatar::Reset();
    api::API::Reset();
  }
  ~AvatarWorld() {
    // Runs before any member is destroyed, so the resets still have the folders, the player and
    // the catalogues in place.
    api::PlayerAvatar::Reset();
    api::API::Reset();
    api::LocalPlayer::Install(nullptr);
    api::AvatarCatalogues::Install(nullptr);
  }

  std::optional<std::string> stored(const std::string& key) const { return LocalStorage::Instance()->GetString(key); }

  // Declared first, hence built first and destroyed last: the folders outlast this struct's hold
  // on the two objects below.
  AppFolders folders;
  std::shared_ptr<TestCatalogues> catalogues = std::make_shared<TestCatalogues>();
  std::shared_ptr<TestLocalPlayer> local = std::make_shared<TestLocalPlayer>();
};

}  // namespace vintor::testing
