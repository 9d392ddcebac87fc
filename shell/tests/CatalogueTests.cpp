/*
 * Feeds JSON documents to the catalogues of games, layouts, home tiles and settings, and checks
 * what their readers return, defaults included. Ship() writes the copy that comes with the app and
 * Save() the data-folder copy that wins over it. The catalogues keep what they have read, so a
 * document replaced after a first read needs Refresh() or Clear() to be seen. Layout entries are
 * joined to games and tiles by id and override their order, banner and pictures, while the game
 * settings can replace the layout that was asked for.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/SourceTree.h"
#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "shell/tests/ShellTest.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook::testing {
namespace {

class Catalogues : public ShellTest {};

TEST_F(Catalogues, TheDataFolderCopyWinsAndABrokenOneFallsBackToTheShippedOne) {
  Ship("gameitems", R"({"gameitems":[{"id":"QB-001","title":"Shipped"}]})");
  EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Shipped");

  Save("gameitems", R"({"gameitems":[{"id":"QB-001","title":"Saved"},{"id":"QB-002"}]})");
  GameItemManager::Instance()->Refresh();
  EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Saved");
  EXPECT_EQ(GameItemManager::AllGames().size(), 2u);

  // Cut off in the middle of an entry. The refresh goes back to the shipped copy, not to the
  // "Saved" values read a moment ago, and notes the failure in the log.
  Save("gameitems", R"({"gameitems":[{"id":"QB-001")");
  GameItemManager::Instance()->Refresh();
  EXPECT_EQ(GameItemManager::GetGame("QB-001")->Title(), "Shipped");
  EXPECT_TRUE(log.contains("unreadable"));
}

// One game has every key and the other almost none, so each reader is seen with its value and some
// with the key absent, which reads as an empty string or false. The splash file name is the SHA-1
// of its URL, so a new URL also means a new file.
TEST_F(Catalogues, TheGameFieldsTheHomeGamesAndAnalyticsReadComeFromTheirKeys) {
  Ship("gameitems", R"({"gameitems":[{"id":"QB-007","code":"sl","prod":"Slice","nm":"Slicehaul","title":"Slice!",
    "desc":"Cut it","o":"l","u":true,"url":"https://example.test/sl","cohort":"cohortSlice",
    "splash":"https://example.test/sl.png"},{"id":"QB-008","o":"p"}]})");
  auto game = GameItemManager::GetGame("QB-007");
  auto bare = GameItemManager::GetGame("QB-008");
  ASSERT_TRUE(game && bare);
  const std::pair<std::string, std::string> fields[] = {
      {game->Id().value_or(""), "QB-007"},
      {game->GameCode(), "sl"},
      {game->GameProduct(), "Slice"},
      {game->Name(), "Slicehaul"},
      {game->Title(), "Slice!"},
      {game->Desc(), "Cut it"},
      {game->url(), "https://example.test/sl"},
      {game->Cohort(), "cohortSlice"},
      {game->SplashUrl(), "https://example.test/sl.png"},
      {game->SplashFileName(), vintor::Util::SHA1Encode("https://example.test/sl.png")},
      {bare->GameProduct(), ""},
  };
  for (const auto& [read, expected] : fields) EXPECT_EQ(read, expected);
  EXPECT_TRUE(game->IsLandScape());
  EXPECT_FALSE(bare->IsLandScape());
  EXPECT_TRUE(game->DisableTouch());
  EXPECT_TRUE(game->HasUrl());
  EXPECT_FALSE(bare->HasUrl());
  EXPECT_FALSE(bare->DisableTouch());
}

TEST_F(Catalogues, AGameAboveTheAppsVersionIsNeitherDownloadableNorInvitable) {
  // Versions are compared part by part as numbers: app 1.9.0 is below 1.10 because 9 < 10, though
  // as a decimal 1.10 is the smaller. Without "ver" a game has no minimum, an unquoted 1.34 is
  // read like the text, and a value that is no version counts as unsupported.
  struct Case {
    const char* app;
    const char* ver;  // JSON of "ver", or nullptr for none
    bool supported;
  } cases[] = {
      {"1.34.2", R"("1.34")", true}, {"1.34.2", R"("1.35")", false}, {"1.9.0", R"("1.10")", false},
      {"1.10.0", R"("1.9")", true},  {"2.0", R"("1.99")", true},     {"1.34", "1.34", true},
      {"1.34", nullptr, true},       {"1.34", R"("soon")", false},
  };
  for (const Case& c : cases) {
    SetAppVersion(c.app);
    // "inv" and "assets" are always present, so the version alone decides the three answers. An
    // empty "assets" list is enough to be downloadable.
    std::string game = R"({"id":"g","inv":true,"assets":[])" + (c.ver ? std::string(R"(,"ver":)") + c.ver : "") + "}";
    Ship("gameitems", R"({"gameitems":[)" + game + "]}");
    GameItemManager::Instance()->Refresh();
    auto item = GameItemManager::GetGame("g");
    const std::string label = std::string(c.app) + " vs " + (c.ver ? c.ver : "none");
    EXPECT_EQ(item->DoesClientSupportGame(), c.supported) << label;
    EXPECT_EQ(item->IsDownloadable(), c.supported) << label;
    EXPECT_EQ(item->SupportsGameInvite(), c.supported) << label;
  }
}

TEST_F(Catalogues, LayoutEntriesOverrideSortBannerAndPictures) {
  Ship("gameitems", R"({"gameitems":[
    {"id":"A","sort":1,"isbt":false,"bcol":"ff0000","thumb_s":"a_s","thumb_l":"a_l","splash":"a_splash"},
    {"id":"B","sort":2,"isbt":false,"thumb_s":"b_s","thumb_l":"b_l","splash":"b_splash"},
    {"id":"C","sort":0,"thumb_s":"c_s","splash":"c_splash"}]})");
  Ship("layout_1", R"({"layout":[
    {"item":"B","sort":-1,"isbt":true,"bcol":"00ff00","thumb_l":"layout_b_l"},
    {"item":"A","sort":5,"isbt":false,"thumb_s":"layout_a_s","splash":"layout_a_splash"}]})");
  // Joins layout_1 to the games. What an entry sets replaces the game's own value; what it leaves
  // out still comes from the game.
  LayoutConfigManager::LoadConfig(1);

  std::vector<std::string> order;
  for (const auto& game : GameItemManager::AllGames()) order.push_back(game->GetTileId());
  // B has -1 and A has 5 from the layout. C has no entry and keeps its own 0, which puts it
  // between them, although by their own values the order would be C, A, B.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));

  auto a = GameItemManager::GetGame("A"), b = GameItemManager::GetGame("B"), c = GameItemManager::GetGame("C");
  EXPECT_TRUE(b->IsBanner());
  EXPECT_TRUE(b->CanShowAnimation());
  EXPECT_EQ(b->BannerColor(), vintor::Util::GetColor("00ff00"));
  // B is a banner, so its tile takes the large picture, here the layout's. The file name is the
  // hash of the URL in use, and the fallback is the game's own large picture.
  EXPECT_EQ(b->TileThumbImgUrl(), "layout_b_l");
  EXPECT_EQ(b->TileThumbFileName(), vintor::Util::SHA1Encode("layout_b_l"));
  EXPECT_EQ(b->TileThumbFallbackImgUrl(), "b_l");
  // A's entry has the small picture but not the large one, and no colour of its own.
  EXPECT_EQ(a->Thumb_Small_ImgUrl(), "layout_a_s");
  // The choice is made for each picture separately: A's entry replaces the small one and leaves
  // the large one to the game.
  EXPECT_EQ(a->Thumb_Large_ImgUrl(), "a_l");
  EXPECT_EQ(a->Thumb_Small_Fallback_ImgUrl(), "a_s");
  EXPECT_EQ(a->BannerColor(), vintor::Util::GetColor("ff0000"));
  // An entry with "splash" shows the game's large thumbnail; without an entry, the game's splash.
  EXPECT_EQ(a->SplashUrl(), "a_l");
  EXPECT_EQ(b->SplashUrl(), "b_splash");
  EXPECT_EQ(c->SplashUrl(), "c_splash");
  EXPECT_EQ(c->SortId(), 0);
}

TEST_F(Catalogues, GameValuesReadAsTheirDocumentSays) {
  Ship("gameitems", R"({"gameitems":[
    {"id":"P","gty":"m","o":"l","modes":[{"m":0},{"m":4,"max":10},{"m":3}],"update_status_and":3,"quips_long":["long"],"isbt":true},
    {"id":"S1","issub":true,"sort":2,"update_status_and":2,"code":"jv_one"},{"id":"S2","issub":true,"sort":1}]})");
  // Pairs a package with its sub-games, one row each. The row that names an unknown game is
  // skipped when the list is read.
  Ship("gamemap", R"({"gamemap":[{"id":"P","subgame":"S1"},{"id":"P","subgame":"MISSING"},{"id":"P","subgame":"S2"}]})");
  auto package = GameItemManager::GetGame("P");
  EXPECT_TRUE(package->IsGamePackage());
  EXPECT_TRUE(package->IsLandScape());
  EXPECT_FALSE(package->IsDownloadable());  // no "assets"
  // "update_status_and" of 3 hides the tile, while 2, as on S1, asks for the app to be updated.
  EXPECT_FALSE(package->CanShowTile());
  // The player-versus-player mode is the entry with "m" 4, the one whose "max" is 10.
  EXPECT_EQ(package->PvpMode()->MaxNumPlayers(), 10);
  // Looked up by the value of "m" and not by position: 3 is the last of the three entries, and 1
  // finds nothing although the list has an entry at index 1.
  EXPECT_EQ(package->GetGameModeDetails(3)->Mode(), 3);
  EXPECT_EQ(package->GetGameModeDetails(1), nullptr);
  EXPECT_EQ(package->QuipToDisplay(), "long");
  std::vector<std::string> subGames;
  auto games = package->SubGames();
  for (const auto& game : *games) subGames.push_back(game->GetTileId());
  // Sorted by the sub-games' own "sort", so S2 with 1 comes before S1 with 2, whatever the order
  // of the gamemap rows.
  EXPECT_EQ(subGames, (std::vector<std::string>{"S2", "S1"}));

  auto sub = GameItemManager::GetGameWithGameCode("jv_one");
  EXPECT_EQ(sub->ParentPackage(), package);
  EXPECT_FALSE(sub->SubGames());
  EXPECT_TRUE(sub->ShowUpdateAppAlert());
  // Missing texts and descriptions read as empty and the details object is still there, so callers
  // need no null check for it. An unknown id, in contrast, gives a null game.
  EXPECT_EQ(sub->QuipToDisplay(), "");
  EXPECT_EQ(sub->GameDescDetails()->GameDescHdr().size(), 0u);
  EXPECT_EQ(GameItemManager::GetGame("nope"), nullptr);
}

// Uses plain TEST because these values are fixed in code and need no document.
TEST(GameModes, TheDefaultModesAreFreshObjectsOfTheirFixedValues) {
  struct Row {
    std::shared_ptr<GameModeDetails> (*make)();
    int mode, duration, team, min, max;
  } rows[] = {{&GameModeDetails::DefaultPVPDetails, 2, 150, 1, 1, 1},
              {&GameModeDetails::DefaultTeamPVPDetails, 3, 150, 2, 4, 4},
              {&GameModeDetails::DefaultGroupDetails, 4, 150, 10, 3, 10}};
  for (const Row& row : rows) {
    auto details = row.make();
    SCOPED_TRACE(row.mode);
    EXPECT_EQ(details->Mode(), row.mode);
    EXPECT_EQ(details->InviteDuration(), row.duration);
    EXPECT_EQ(details->NumPlayersInTeam(), row.team);
    EXPECT_EQ(details->MinNumPlayers(), row.min);
    EXPECT_EQ(details->MaxNumPlayers(), row.max);
    // `details` still holds the first object, so its address cannot have been reused: a different
    // pointer proves that a second object was made.
    EXPECT_NE(row.make(), details) << "each read builds its own";
  }
}

TEST_F(Catalogues, HomeTilesSortByTheirLayoutAndOwnTilesKeepTheirOwnColours) {
  Ship("gameitems", R"({"gameitems":[{"id":"G1","game_cate":0},{"id":"G2","game_cate":0,"update_status_and":3},{"id":"G3","game_cate":2}]})");
  // Tiles of type "game" find their game through "item". "LOST" matches none, yet stays in the
  // list with null GameDetails(), which readers must allow for.
  Ship("hometiles", R"({"hometiles":[
    {"item":"G1","tp":"game","sort":1},{"item":"G2","tp":"game","sort":2},{"item":"G3","tp":"game","sort":3},
    {"item":"OWN","tp":"feedback","sort":4,"thumb_s":"own_s","thumb_l":"own_l","title":"Tell us"},
    {"item":"LOST","tp":"game","sort":5}]})");
  Ship("layout_1", R"({"layout":[{"item":"OWN","sort":-1,"isbt":true}]})");
  LayoutConfigManager::LoadConfig(1);

  auto tiles = HomeTileManager::HomeTiles();
  ASSERT_EQ(tiles.size(), 5u);
  // The layout moves OWN from sort 4 to -1, ahead of G1. Being a banner there, it shows its large
  // picture.
  EXPECT_EQ(tiles.front()->Id(), "OWN");
  EXPECT_EQ(tiles.front()->TileThumbImgUrl(), "own_l");
  EXPECT_EQ(tiles.front()->Title(), "Tell us");
  EXPECT_EQ(tiles.front()->BGColor(), engine::Color::clear());
  EXPECT_EQ(HomeTileManager::GetHomeTileDetails("G1")->BGColor(), engine::Color::white());
  EXPECT_EQ(HomeTileManager::GetHomeTileDetails("LOST")->GameDetails(), nullptr);

  // One list per category, indexed by the enum, and a category without games keeps an empty list
  // so that the index stays valid. OWN and LOST have no game and so appear in none.
  auto shown = HomeTileManager::GetAllGamesShowInHomeScreen();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[QBGameCategory::ePartyGame].size(), 1u);  // G2 hides its tile
  EXPECT_EQ(shown[QBGameCategory::eCommonGame].size(), 0u);
  EXPECT_EQ(shown[QBGameCategory::eSingleDeviceGame].front()->Id(), "G3");
}

TEST_F(Catalogues, HomeSectionsFollowTheirOrderSkipUnknownCodesAndDefaultWhenNoneAreListed) {
  using S = HomeScreenUISection;
  // `sections` is a piece of JSON added after the tiles. An absent list and an empty one both give
  // the seven defaults, but a list holding only unknown codes gives no sections: the default
  // depends on what is listed, not on what is recognised.
  struct Case {
    const char* sections;
    std::vector<S> expected;
  } cases[] = {
      {"", {S::eOnlineFriend, S::ePartyGames, S::eAppFeedBack, S::eSuggestedFriends, S::eGamesGame, S::eWhatsAppInvite, S::eSingleDeviceGame}},
      {R"(,"hometiles_sec":[])", {S::eOnlineFriend, S::ePartyGames, S::eAppFeedBack, S::eSuggestedFriends, S::eGamesGame, S::eWhatsAppInvite, S::eSingleDeviceGame}},
      {R"(,"hometiles_sec":[{"sec_cd":"games_gm","sort_or":2},{"sec_cd":"party_gm","sort_or":1}])", {S::ePartyGames, S::eGamesGame}},
      {R"(,"hometiles_sec":[{"sec_cd":"whats_new","sort_or":1}])", {}},
  };
  for (const Case& c : cases) {
    Ship("hometiles", std::string(R"({"hometiles":[])") + c.sections + "}");
    // Drops the tiles read for the previous row, so the new document is used.
    HomeTileManager::Clear();
    EXPECT_EQ(HomeTileManager::HomeScreenSectionList(), c.expected) << c.sections;
  }
  // A document that cannot be read: no tiles, the default sections.
  Ship("hometiles", "{not json");
  HomeTileManager::Clear();
  EXPECT_TRUE(HomeTileManager::HomeTiles().empty());
  EXPECT_EQ(HomeTileManager::HomeScreenSectionList().size(), 7u);
}

TEST_F(Catalogues, AForcedOnboardingReplacesTheLayoutAskedForAndAskingForItLoadsNothing) {
  // The pieces join to {"layout":[{"item":"L1"}]} and so on, so the first item tells which layout
  // was loaded.
  for (int n : {1, 2, 3}) Ship("layout_" + std::to_string(n), R"({"layout":[{"item":"L)" + std::to_string(n) + R"("}]})");
  Ship("gamesettings", R"({"gamesettings":[{"force_onboard":true,"layout_option":3}]})");
  // Reading the items before any LoadConfig() loads layout 1.
  EXPECT_EQ(LayoutConfigManager::AllItems().front()->ItemId(), "L1");
  // The option asked for is the forced one, so this call loads nothing and layout 1 stays.
  LayoutConfigManager::LoadConfig(3);
  EXPECT_EQ(LayoutConfigManager::LoadedOption(), 1);
  EXPECT_EQ(LayoutConfigManager::AllItems().front()->ItemId(), "L1");
  // Any other option is replaced by the forced one: asking for 1 loads 3.
  LayoutConfigManager::LoadConfig(1);
  EXPECT_EQ(LayoutConfigManager::LoadedOption(), 3);
  EXPECT_EQ(LayoutConfigManager::AllItems().front()->ItemId(), "L3");
}

TEST_F(Catalogues, ACampaignPutsItsGameFirstAsABanner) {
  Ship("gameitems", R"({"gameitems":[{"id":"A","sort":0},{"id":"B","sort":1},{"id":"C","sort":2}]})");
  Ship("layout_2", R"({"layout":[{"item":"A","sort":0},{"item":"B","sort":1},{"item":"C","sort":2}]})");
  // "layout_chg" changes entries of the loaded layout: B moves to 7 and becomes a banner. X names
  // no item of layout_2.
  GameItemOnboardSettings::Instance().ForcedOnboardSetting = std::make_shared<ABTestSetting>(
      vintor::ParseJson(R"({"layout_chg":{"A":{"sort":0},"B":{"sort":7,"isbt":true},"X":{"bcol":"fff"}}})").object());
  // Stands in for the deep link that picked game C. It lives on the stack, so it is unregistered
  // before the checks, none of which can then end the test with the pointer still set.
  struct Campaign : DeeplinkManager {
    std::string ForcedOnboardedGameId() override { return "C"; }
  } campaign;
  DeeplinkManager::SetInstance(&campaign);
  LayoutConfigManager::SetupForCampaign();
  DeeplinkManager::SetInstance(nullptr);

  EXPECT_EQ(LayoutConfigManager::LoadedOption(), 2);
  auto c = GameLayoutManager::GetLayoutConfig("C"), b = GameLayoutManager::GetLayoutConfig("B");
  // The campaign's game gets -1, which is below A's 0 and so comes first, both in the layout and
  // in AllGames().
  EXPECT_EQ(c->SortId(), -1);
  EXPECT_TRUE(c->IsBannerTile());
  EXPECT_EQ(b->SortId(), 7);
  EXPECT_TRUE(b->IsBannerTile());
  EXPECT_EQ(GameLayoutManager::GetLayoutConfig("A")->SortId(), 0);
  EXPECT_EQ(GameItemManager::AllGames().front()->GetTileId(), "C");
}

TEST_F(Catalogues, GameSettingsTakeAPresentKeyAsItStandsAndDefaultsOtherwise) {
  Ship("gamesettings", R"({"gamesettings":[{}]})");
  auto settings = GameSettingsManager::Settings();
  EXPECT_EQ(settings->OTPStartDuration(), 60);
  EXPECT_EQ(settings->OTPRetries(), 3);
  EXPECT_TRUE(settings->UseChatProxyForChannel());
  EXPECT_EQ(settings->AudioProfileOption(), 1);
  EXPECT_EQ(settings->AudioScenarioOption(), 3);
  // With no "invites" there is not even a default to fall back on, so callers must allow for null.
  EXPECT_EQ(settings->GetInviteSetting("default"), nullptr);
  EXPECT_EQ(settings->GetTestDistributionForTest("onboard"), nullptr);

  // 0, false and "" are values like any other: a key that is present is not replaced by its
  // default.
  Ship("gamesettings", R"({"gamesettings":[{"odur":0,"use_proxy":false,"surl":"",
    "invites":{"grp_invite":{"subject":"G"},"default":{"subject":"D","msgformat":"Hi\\n{0}"}}}]})");
  GameSettingsManager::Instance()->Refresh();
  // Fetched again, so the checks read the refreshed document.
  settings = GameSettingsManager::Settings();
  EXPECT_EQ(settings->OTPStartDuration(), 0);
  EXPECT_FALSE(settings->UseChatProxyForChannel());
  EXPECT_EQ(settings->SurveyUrl(), "");
  EXPECT_EQ(settings->GetInviteSetting("grp_invite")->Subject(), "G");
  // There is no "friends_invite" entry, so the "default" one answers.
  EXPECT_EQ(settings->GetInviteSetting("friends_invite")->Subject(), "D");
  // The JSON holds a backslash followed by "n", not a line break; MessageFormat() turns the pair
  // into a real one.
  EXPECT_EQ(settings->GetInviteSetting("friends_invite")->MessageFormat(), "Hi\n{0}");

  // No settings object at all: every reader still gets the defaults.
  Ship("gamesettings", R"({"gamesettings":[]})");
  GameSettingsManager::Instance()->Refresh();
  // ConfigDetails() shows that there is no settings object, while Settings() still returns one
  // that can be used.
  EXPECT_EQ(GameSettingsManager::ConfigDetails(), nullptr);
  EXPECT_EQ(GameSettingsManager::Settings()->OTPStartDuration(), 60);
}

TEST_F(Catalogues, RandomNicknamesAreANameAndANumberBelow999) {
  Ship("gamesettings", R"({"gamesettings":[{}]})");
  EXPECT_TRUE(std::stoi(GameSettingsManager::RandomNickName()) < 999);  // no names: the number alone
  // This document is a bare array of names, without the wrapping key that the others have.
  Ship("nicknames", R"(["Ace"])");
  GameSettingsManager::Instance()->Refresh();
  // The number is random, so a single draw would prove little.
  for (int i = 0; i < 50; ++i) {
    std::string name = GameSettingsManager::RandomNickName();
    ASSERT_TRUE(name.starts_with("Ace")) << name;
    // Skips the three letters of "Ace". std::stoi throws when no digits follow, so a name without
    // its number fails the test as well.
    EXPECT_LT(std::stoi(name.substr(3)), 999);
  }
}

// The documents the app ships read whole through their catalogues.
TEST_F(Catalogues, TheShippedDocumentsLoad) {
  // Data and cache stay in the test's own folders, and only the resources come from the source
  // tree, so the shipped copies are what gets read.
  engine::ApplicationSettings settings;
  settings.dataPath = folders.data;
  settings.cachePath = folders.cache;
  settings.resourcesPath = engine::shippedResources();
  settings.version = "1.34.0";
  engine::Application::configure(settings);
  // Has to follow configure(): catalogues read earlier came from other folders.
  ForgetCatalogues();
  const std::size_t linesBefore = log.lines().size();
  EXPECT_GE(GameItemManager::AllGames().size(), 10u);
  for (const auto& game : GameItemManager::AllGames()) {
    EXPECT_FALSE(game->Title().empty());
    EXPECT_TRUE(game->IsGamePackage() || game->IsDownloadable()) << game->GetTileId();
  }
  // This count and those below follow the shipped documents and have to be changed together with
  // them.
  EXPECT_EQ(GameItemManager::GetGame("QB-010")->SubGames()->size(), 7u);
  EXPECT_EQ(HomeTileManager::HomeTiles().size(), 14u);  // the seven mini-games among them
  EXPECT_EQ(HomeTileManager::HomeScreenSectionList().size(), 7u);
  EXPECT_TRUE(GameSettingsManager::ConfigDetails()->EnableAudioChat());
  EXPECT_EQ(ABTestConfigManager::OnboardingSettings()->size(), 3u);
  for (int n : {1, 2, 3}) {
    LayoutConfigManager::LoadConfig(n);
    EXPECT_EQ(LayoutConfigManager::AllItems().size(), 7u) << n;
  }
  // A document that cannot be read is logged, so an unchanged number of lines shows that none of
  // them was. The text after << is evaluated only on failure, so an empty log does no harm here.
  EXPECT_EQ(log.lines().size(), linesBefore) << log.lines().back().second;
}

}  // namespace
}  // namespace quenbrook::testing
