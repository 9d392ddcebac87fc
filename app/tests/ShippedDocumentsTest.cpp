// Every document the app ships, walked the way the app reads it: each one the code loads by
// name is in the resources and reads whole, each name one document gives another resolves
// (a variation and its cards, a tutorial flow and its steps, a home layout, a game item, a
// game's bundle), and the stand-in's copies agree with what ships. A missing document fails
// here rather than in a log line at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/api/TournamentService.h"
#include "engine/SourceTree.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "games/lane/core/Config.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "framework/api/LeaderboardManager.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/catalogue/ABTestConfigManager.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/CountryCodeManager.h"
#include "shell/catalogue/GameElement.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameItemFields.h"
#include "base/util/QBConstants.h"
#include "shell/catalogue/GameMapManager.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "shell/catalogue/LayoutConfig.h"
#include "shell/catalogue/PageInfoConfig.h"
#include "shell/catalogue/SpecialOfferItem.h"
#include "shell/catalogue/StoreItem.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/downloads/AssetContent.h"
#include "platform/sound/QBSoundManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "ui/onboarding/OnboardingSettings.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using vintor::JsonArrayPtr;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

const fs::path kResources = engine::shippedResources();
const fs::path kStandInDocuments = engine::sourceRoot() / "devserver/documents";
const fs::path kContentHost = engine::sourceRoot() / "devserver/content";

std::optional<std::string> read(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shipped document by the name the code gives it; none (and a failure) when it is missing
// or does not read whole.
std::optional<JsonValue> Parsed(const std::string& name) {
  std::optional<std::string> text = read(kResources / (name + ".json"));
  if (!text) {
    ADD_FAILURE() << "no shipped document \"" << name << "\"";
    return std::nullopt;
  }
  std::optional<JsonValue> document = vintor::TryParseJson(*text);
  if (!document) ADD_FAILURE() << "\"" << name << "\" does not read as JSON";
  return document;
}

JsonObjectPtr Shipped(const std::string& name) {
  std::optional<JsonValue> document = Parsed(name);
  if (document && !document->isObject()) ADD_FAILURE() << "\"" << name << "\" is not a JSON object";
  return document && document->isObject() ? document->object() : nullptr;
}

// The objects of an array member; none when the member is absent.
std::vector<JsonObjectPtr> Entries(const JsonObjectPtr& document, const std::string& key) {
  std::vector<JsonObjectPtr> entries;
  const JsonValue* array = document ? document->find(key) : nullptr;
  if (!array || !array->isArray()) return entries;
  for (const JsonValue& entry : *array->array())
    if (entry.isObject()) entries.push_back(entry.object());
  return entries;
}

std::string Text(const JsonObjectPtr& object, const std::string& key) {
  const JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : "";
}

int64_t Number(const JsonObjectPtr& object, const std::string& key) {
  const JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isInteger() ? value->asInteger() : 0;
}

JsonObjectPtr Member(const JsonObjectPtr& object, const std::string& key) {
  const JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isObject() ? value->object() : nullptr;
}

std::set<std::string> Ids(const std::vector<JsonObjectPtr>& entries, const std::string& key = "id") {
  std::set<std::string> ids;
  for (const JsonObjectPtr& entry : entries) ids.insert(Text(entry, key));
  return ids;
}

TEST(ShippedDocuments, EachDocumentTheCodeLoadsByNameIsShippedAndReadsWhole) {
  const std::string names[] = {
      quenbrook::GameItemFields::JSONFileName(),
      quenbrook::GameElementJsonFields::JSONFileName(),
      quenbrook::StoreItemJSONFields::JSONFileName(),
      quenbrook::HomeTileManager::JSONFileName(),
      quenbrook::GameSettingsJSONFields::JSONFileName(),
      quenbrook::GameSettingsConfig::NicknamesDocument,
      quenbrook::PageInfoConfig::JSONFileName(),
      quenbrook::CountryCodeManager::FILE_NAME(),
      quenbrook::GameMapManager::JSONFileName(),
      quenbrook::PlatformDocument(quenbrook::ABTestConfigManager::RootKey),
      quenbrook::TutorialConfigManager::JSONFileName() + "_1",
      quenbrook::LayoutFields::JSONFileName() + "_1",
      quenbrook::OnboardingSettings::FileName,
      quenbrook::GameItemOnboardSettings::FileName,
      vintor::analytics::AnalyticsSettingsManager::FILE_NAME(),
      quenbrook::SpecialOfferItemJSONFields::JSONFileName,
      quenbrook::core::QBSoundManager::kDefaultConfigPath,
      quenbrook::AssetContentSettings{}.catalogue,
      std::string(quenbrook::QBConstants::PlatformAppName) + "/Events",
      vintor::api::LeaderboardManager().ResourceName(),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Parsed(name));
  }
}

// Each name that a document gives another, and where it must resolve.
struct Reference {
  std::string from, name;
  bool resolves;
};

TEST(ShippedDocuments, EachNameOneDocumentGivesAnotherResolves) {
  const JsonObjectPtr items = Shipped(quenbrook::GameItemFields::JSONFileName());
  const std::set<std::string> games = Ids(Entries(items, "gameitems"));
  const JsonObjectPtr onboarding = Shipped(quenbrook::OnboardingSettings::FileName);
  const std::vector<JsonObjectPtr> variations = Entries(onboarding, "variations");
  auto tutorial = [](int64_t flow) { return quenbrook::TutorialConfigManager::JSONFileName() + "_" + std::to_string(flow); };
  auto layout = [](int64_t option) { return quenbrook::LayoutFields::JSONFileName() + "_" + std::to_string(option); };
  auto shipped = [](const std::string& name) { return fs::exists(kResources / (name + ".json")); };

  std::vector<Reference> references;
  auto game = [&](const std::string& from, const std::string& id) { references.push_back({from, id, games.count(id) > 0}); };

  // The cards every variation needs, and the games and cards their buttons lead to.
  const std::set<std::string> cards = {"phone", "otp", "profile", "startgame", "createprofile"};
  const std::set<std::string> views = {"home", "game", "phone"};
  for (const JsonObjectPtr& variation : variations) {
    const std::string from = "variation " + Text(variation, "id");
    const JsonObjectPtr screens = Member(variation, "screens");
    for (const std::string& card : cards) references.push_back({from, "card " + card, screens && screens->contains(card)});
    references.push_back({from, "start card " + Text(variation, "start"), cards.count(Text(variation, "start")) > 0});
    for (const std::string& card : cards) {
      const JsonObjectPtr action = Member(Member(Member(screens, card), "buttonprop"), "action");
      if (!action) continue;
      references.push_back({from + " " + card, "view " + Text(action, "view"), views.count(Text(action, "view")) > 0});
      if (action->contains("item")) game(from + " " + card, Text(action, "item"));
    }
  }

  // The A/B settings (the test's own and the forced ones): their variation and its cards,
  // tutorial flow and its steps, layout and its games.
  std::vector<JsonObjectPtr> settings;
  for (const JsonObjectPtr& test : Entries(Shipped(quenbrook::PlatformDocument(quenbrook::ABTestConfigManager::RootKey)),
                                           quenbrook::ABTestConfigManager::RootKey)) {
    for (const JsonObjectPtr& item : Entries(test, "items")) settings.push_back(item);
    if (JsonObjectPtr forced = Member(test, "forced")) settings.push_back(forced);
  }
  if (JsonObjectPtr forced = Member(Shipped(quenbrook::GameItemOnboardSettings::FileName), "forced_onboarding"))
    settings.push_back(forced);
  else
    ADD_FAILURE() << "the game onboarding document has no forced onboarding";
  EXPECT_GE(settings.size(), 4u);
  for (const JsonObjectPtr& setting : settings) {
    const std::string from = "A/B setting " + Text(setting, "id");
    if (setting->contains("item")) game(from, Text(setting, "item"));
    const std::string variationId = Text(setting, "onboard_var");
    JsonObjectPtr variation;
    for (const JsonObjectPtr& candidate : variations)
      if (Text(candidate, "id") == variationId) variation = candidate;
    if (setting->contains("onboard_var")) references.push_back({from, "variation " + variationId, variation != nullptr});
    if (JsonObjectPtr changes = Member(setting, "onboard_chng"))
      for (const auto& [card, change] : *changes)
        references.push_back({from, "changed card " + card, Member(Member(variation, "screens"), card) != nullptr});
    const int64_t flow = Number(setting, "ftue") ? Number(setting, "ftue") : 1;
    references.push_back({from, tutorial(flow), shipped(tutorial(flow))});
    const std::set<std::string> steps = shipped(tutorial(flow)) ? Ids(Entries(Shipped(tutorial(flow)), "ftue")) : std::set<std::string>{};
    if (JsonObjectPtr changes = Member(setting, "ftue_chg"))
      for (const auto& [step, change] : *changes) references.push_back({from, "changed step " + step, steps.count(step) > 0});
    const int64_t option = Number(setting, "layout") ? Number(setting, "layout") : 1;
    references.push_back({from, layout(option), shipped(layout(option))});
    if (JsonObjectPtr changes = Member(setting, "layout_chg"))
      for (const auto& [id, change] : *changes) game(from + " layout change", id);
  }
  // The group weights of the remote settings name the test's settings.
  std::set<std::string> settingIds = Ids(settings);
  for (const JsonObjectPtr& remote : Entries(Shipped(quenbrook::GameSettingsJSONFields::JSONFileName()), "gamesettings")) {
    references.push_back({"game settings", tutorial(Number(remote, "ftue_option")), shipped(tutorial(Number(remote, "ftue_option")))});
    references.push_back({"game settings", layout(Number(remote, "layout_option")), shipped(layout(Number(remote, "layout_option")))});
    if (JsonObjectPtr weights = Member(Member(remote, "test_dist"), "onboard"))
      for (const auto& [id, weight] : *weights) references.push_back({"game settings", "A/B setting " + id, settingIds.count(id) > 0});
  }

  // Every shipped tutorial flow and home layout: the steps their conditions lead to and the
  // games they name.
  for (int64_t flow = 1; shipped(tutorial(flow)); ++flow) {
    const std::vector<JsonObjectPtr> steps = Entries(Shipped(tutorial(flow)), "ftue");
    const std::set<std::string> ids = Ids(steps);
    for (const JsonObjectPtr& step : steps) {
      const std::string item = Text(step, "item");
      if (item.starts_with("QB-")) game(tutorial(flow), item);
      for (const JsonObjectPtr& condition : Entries(step, "cond"))
        if (condition->contains("nxtstep")) references.push_back({tutorial(flow), "step " + Text(condition, "nxtstep"), ids.count(Text(condition, "nxtstep")) > 0});
    }
  }
  // A home tile names a game, or is a tile of its own (feedback, invites) that a layout places.
  const std::vector<JsonObjectPtr> tiles = Entries(Shipped(quenbrook::HomeTileManager::JSONFileName()), "hometiles");
  const std::set<std::string> tileItems = Ids(tiles, "item");
  for (const JsonObjectPtr& tile : tiles)
    if (Text(tile, "tp") == "game") game("home tiles", Text(tile, "item"));
  for (int64_t option = 1; shipped(layout(option)); ++option)
    for (const JsonObjectPtr& entry : Entries(Shipped(layout(option)), "layout"))
      references.push_back({layout(option), Text(entry, "item"), games.count(Text(entry, "item")) || tileItems.count(Text(entry, "item"))});
  for (const JsonObjectPtr& pair : Entries(Shipped(quenbrook::GameMapManager::JSONFileName()), "gamemap")) {
    game("game map", Text(pair, "id"));
    game("game map", Text(pair, "subgame"));
  }

  // A leaderboard ranks a game by its code, on a standing the backend keeps for every game.
  const std::set<std::string> codes = Ids(Entries(items, "gameitems"), "code");
  const std::vector<JsonObjectPtr> boards = Entries(Shipped(vintor::api::LeaderboardManager().ResourceName()), "leaderboards");
  EXPECT_FALSE(boards.empty());
  for (const JsonObjectPtr& board : boards) {
    references.push_back({"leaderboards", "game code " + Text(board, "game"), codes.count(Text(board, "game")) > 0});
    const std::string standing = Text(board, "tournament");
    references.push_back({"leaderboards", "standing " + standing,
                          standing == devserver::TournamentBoard::kAllTime || standing == devserver::TournamentBoard::kDaily});
  }

  // A game's assets come in a bundle of the content catalogue, which the content host serves.
  const std::vector<JsonObjectPtr> bundles = Entries(Shipped(quenbrook::AssetContentSettings{}.catalogue), "bundles");
  std::set<std::string> labels;
  for (const JsonObjectPtr& bundle : bundles) {
    const std::string url = Text(bundle, "url");
    const std::string path = url.substr(url.find("/jollivo/") + 1);
    references.push_back({"content catalogue", path, fs::exists(kContentHost / path)});
    for (const JsonValue& label : *bundle->at("labels").array()) labels.emplace(label.asString());
  }
  for (const JsonObjectPtr& item : Entries(items, "gameitems"))
    for (const JsonObjectPtr& asset : Entries(item, "assets"))
      references.push_back({"game " + Text(item, "id"), "bundle label " + Text(asset, "lbl"), labels.count(Text(asset, "lbl")) > 0});

  EXPECT_GT(references.size(), 50u);
  for (const Reference& reference : references)
    EXPECT_TRUE(reference.resolves) << reference.from << " names " << reference.name << ", which is not shipped";
}

// A game's player-versus-player mode is the one a chat invite opens a lobby with: a lobby
// that seats one is full with its creator alone, and the invited player's answer is dropped.
TEST(ShippedDocuments, EachGamesPlayerVersusPlayerModeSeatsTheCreatorAndAnother) {
  size_t checked = 0;
  for (const JsonObjectPtr& entry : Entries(Shipped(quenbrook::GameItemFields::JSONFileName()), "gameitems")) {
    const quenbrook::GameItem game(entry);
    const std::shared_ptr<quenbrook::GameModeDetails> mode = game.PvpMode();
    const JsonValue* invites = entry->find(quenbrook::GameItemFields::SupportsInvite);
    if (invites && invites->isBool() && invites->asBool()) {
      EXPECT_TRUE(mode) << Text(entry, "id") << " takes invites but has no player-versus-player mode";
    }
    if (!mode) continue;
    EXPECT_GE(mode->MinNumPlayers(), 2) << Text(entry, "id") << " mode " << mode->Mode();
    EXPECT_LE(mode->MinNumPlayers(), mode->MaxNumPlayers()) << Text(entry, "id") << " mode " << mode->Mode();
    ++checked;
  }
  EXPECT_GE(checked, 4u);
}

// The lane battle's tuning switches a rule on past a threshold; each lies inside the range of
// the value it is compared with, so its rule neither always nor never applies: the low-health
// refill (or -1, off) below every health a side starts a match with, the booster phase
// within regular time.
TEST(ShippedDocuments, EachThresholdOfTheLaneBattlesTuningLiesInsideTheRangeItIsComparedWith) {
  using jollivo::lane::HC_PlayerScript;
  const std::vector<JsonObjectPtr> items = Entries(Shipped("Hornclash/Config"), "Config");
  EXPECT_FALSE(items.empty());
  for (const JsonObjectPtr& item : items) {
    SCOPED_TRACE(Text(item, "Id"));
    const jollivo::lane::Hornclash::Config tuning(item);
    const float healthLess = tuning.ManaGenRateIncAtPlrHlthLess();
    if (healthLess != -1) {
      EXPECT_GT(healthLess, 0) << "a side's health never falls below it";
      for (float start : {HC_PlayerScript::kFullHealth, HC_PlayerScript::kFirstTutorialBotHealth,
                          HC_PlayerScript::kFirstMatchHealth, tuning.PlayerHealth()})
        EXPECT_LE(healthLess, start) << "a side starting at " << start << " refills boosted from the first frame";
    }
    EXPECT_GE(tuning.BoosterManaTime(), 0) << "the clock never reaches it";
    EXPECT_LT(tuning.BoosterManaTime(), tuning.GamePlayTime()) << "the booster phase would start with the match";
  }
}

TEST(ShippedDocuments, TheStandInServesTheShippedRemoteConfigs) {
  size_t compared = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(kStandInDocuments)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    for (const fs::directory_entry& label : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(name + "/" + label.path().filename().string());
      JsonObjectPtr shipped = Shipped(quenbrook::PlatformDocument(name));
      std::optional<JsonValue> served = vintor::TryParseJson(read(label.path()).value_or(""));
      ASSERT_TRUE(shipped && served);
      EXPECT_EQ(vintor::WriteJson(*served), vintor::WriteJson(JsonValue(shipped)));
      ++compared;
    }
  }
  EXPECT_GE(compared, 5u);
}

}  // namespace
}  // namespace app
