/*
 * Exercises the tutorial flow code from the bottom up: single conditions, the way a step combines
 * them, the step they lead to, a step's fields and messages, and then loading, patching and
 * switching whole flows. Most tests parse a short JSON text straight into a condition or a step.
 * The flow tests instead ship a document named ftue_N, choose N through SetFTUEOption and look
 * steps up by id. The fixture fills the local stores first, and many expected results are computed
 * from those values. The manager is reached through static calls and keeps its loaded flow between
 * them, so the order of Ship, SetFTUEOption and Reset inside a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "base/profile/PlayerProfile.h"
#include "shell/tests/ShellTest.h"
#include "shell/util/QBPermissionUtility.h"

namespace quenbrook::testing {
namespace {

// Builds a step without the manager, so no flow document has to be shipped. The text must hold a
// JSON object, since its object() is what the step is made from.
std::shared_ptr<TutorialConfig> StepOf(const std::string& json) {
  return std::make_shared<TutorialConfig>(vintor::ParseJson(json).object());
}
TutorialCondition ConditionOf(const std::string& json) { return TutorialCondition(vintor::ParseJson(json).object()); }

class Tutorials : public ShellTest {
 protected:
  Tutorials() {
    // Id, code and product name all differ, so a result shows which one was used: conditions and
    // steps refer to the id, the logged game parameter carries the code, and the game's store is
    // opened under the product name.
    Ship("gameitems", R"({"gameitems":[{"id":"QB-quiz","code":"jv_quiz","prod":"QuizGame"}]})");
    auto app = vintor::LocalStorage::Instance();
    app->SetString("count_text", "3");
    app->SetInt("count", 2);
    app->SetFloat("ratio", 0.5f);
    app->SetBool("flag", true);
    app->SetString("name", "quiz");
    // Text that converts neither to a number nor to a bool, for the conditions and messages whose
    // conversion must fail.
    app->SetString("word", "maybe");
    // The same key gets 1 here and 7 in the game's store, so the value a condition sees tells
    // which store it read.
    app->SetInt("level", 1);
    vintor::LocalStorage::GetLocalStorage("QuizGame")->SetInt("level", 7);
  }

  // Looks the id up in the flow now loaded and gives null for an unknown id or when loading left
  // no steps. If no flow has been chosen yet, this first read loads one.
  std::shared_ptr<TutorialConfig> Step(const std::string& id) { return TutorialConfigManager::GetConfigForStep(id); }
};

// Conditions over the values the fixture stores: count_text "3", count 2, ratio 0.5,
// flag true (kept as 1), name "quiz", word "maybe"; level 1 in the app's store and 7 in the
// quiz game's.
TEST_F(Tutorials, ConditionsCompareTheStoredValueAsTheirTypeSays) {
  struct Case {
    const char* condition;
    bool met;
  };
  // Absent keys read as 0 for int, as a value above -1 for float and as false for bool. "val" may
  // be written as text, so "2" serves as the int 2. Rounding 2.5 gives 2, which equals the stored
  // count, while 3.5 becomes 4 and does not.
  const Case cases[] = {
      {R"({"key":"count_text","type":"int","op":">","val":2})", true},  // a stored text parses
      {R"({"key":"count","type":"int","op":"==","val":2})", true},
      {R"({"key":"count","type":"int","op":"!=","val":2})", false},
      {R"({"key":"count","type":"int","op":"<","val":3})", true},
      {R"({"key":"count","type":"int","op":"<=","val":1})", false},
      {R"({"key":"count","type":"int","op":">=","val":"2"})", true},
      {R"({"key":"count","type":"int","op":"==","val":2.5})", true},   // halves round to even
      {R"({"key":"count","type":"int","op":"==","val":3.5})", false},  // 4
      {R"({"key":"absent","type":"int","op":"==","val":0})", true},
      {R"({"key":"ratio","type":"float","op":">","val":0.25})", true},
      {R"({"key":"ratio","type":"float","op":"<","val":"0.75"})", true},
      {R"({"key":"ratio","type":"float","op":"==","val":0.5})", true},
      {R"({"key":"absent","type":"float","op":">","val":-1})", true},
      {R"({"key":"flag","type":"bool","op":"==","val":true})", true},
      {R"({"key":"absent","type":"bool","op":"==","val":false})", true},
      {R"({"key":"absent","type":"bool","op":"<","val":true})", true},  // false orders first
      {R"({"key":"flag","type":"bool","op":"!=","val":"TRUE"})", false},
      {R"({"key":"name","type":"string","op":"!=","val":"quiz"})", true},  // equality, whatever "op"
      {R"({"key":"name","type":"string","op":"==","val":"Quiz"})", false},
      {R"({"key":"count","type":"string","op":"==","val":"2"})", false},  // a number is no text
      {R"({"key":"absent","type":"string","op":"==","val":""})", false},
      {R"({"key":"count","op":"==","val":2})", false},                     // no type
      {R"({"key":"count","type":"date","op":"==","val":2})", false},
      {R"({"key":"level","addn":"QB-quiz","type":"int","op":"==","val":7})", true},  // the game's store
      {R"({"key":"level","addn":"QB-gone","type":"int","op":"==","val":1})", true},  // else the app's
      {R"({"key":"level","addn":"quiz","type":"int","op":"==","val":1})", true},
      {R"({"key":"per_contact","type":"bool","op":"==","val":false})", true},  // nothing granted yet
  };
  // All rows share one assertion, so the condition text is streamed to tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(ConditionOf(c.condition).IsConditionMet(), c.met) << c.condition;

  // "IsRegistered" is the profile's answer, not a stored value of that name.
  vintor::LocalStorage::Instance()->SetString("IsRegistered", "neither");
  // The expected value is read from the profile, so the check holds whether or not the player is
  // registered. It is joined in without quotes and so becomes a JSON bool. Had the stored
  // "neither" been read instead, it would not convert and the condition would not be met.
  const std::string registered = PlayerProfile::IsRegistered() ? "true" : "false";
  EXPECT_TRUE(ConditionOf(R"({"key":"IsRegistered","type":"bool","op":"==","val":)" + registered + "}").IsConditionMet());
}

TEST_F(Tutorials, AnUnknownOperatorOrAValueThatDoesNotConvertIsLoggedAndNotMet) {
  // Several rows would be met if a failed conversion fell back to a default: "maybe" as 0 would
  // equal 0, and as false would equal false. 3000000000 is above the 32-bit limit of 2147483647;
  // compared in a wider type, 2 would be less than it and the row would be met.
  const char* failing[] = {
      R"({"key":"count","type":"int","op":"=>","val":2})",
      R"({"key":"count","type":"float","val":2})",  // no operator
      R"({"key":"flag","type":"bool","op":"~","val":true})",
      R"({"key":"word","type":"int","op":"==","val":0})",
      R"({"key":"word","type":"bool","op":"==","val":false})",
      R"({"key":"count","type":"int","op":"<","val":3000000000})",
      R"({"key":"count","type":"int","op":"<","val":{"n":1}})",
  };
  for (const char* condition : failing) {
    EXPECT_FALSE(ConditionOf(condition).IsConditionMet()) << condition;
  }
  EXPECT_TRUE(log.contains("Invalid comparison operator: =>"));
  EXPECT_TRUE(log.contains("Invalid comparison operator: ~"));
  // Called directly, Compare throws. The loop above shows that IsConditionMet lets no such
  // exception out and answers false instead.
  EXPECT_THROW(TutorialConfigManager::Compare<std::int32_t>("", 1, 1), std::invalid_argument);
}

TEST_F(Tutorials, PermissionKeysAskThePermissionOfTheirName) {
  auto device = std::make_shared<sdk::android::DesktopPlatform>();
  vintor::Etcetera::UsePlatform(device);
  device->grantedPermissions = {QBPermissionUtility::READ_CONTACTS};
  EXPECT_TRUE(ConditionOf(R"({"key":"per_contact","type":"bool","op":"==","val":true})").IsConditionMet());
  EXPECT_FALSE(ConditionOf(R"({"key":"per_sms_read","addn":"QB-quiz","type":"bool","op":"==","val":true})").IsConditionMet());
  // Assigning replaces the whole set, so contacts are no longer granted. The contacts condition
  // that was met above now fails, which shows the answer follows the platform at the time of the
  // call.
  device->grantedPermissions = {QBPermissionUtility::READ_SMS};
  EXPECT_FALSE(ConditionOf(R"({"key":"per_contact","type":"bool","op":"==","val":true})").IsConditionMet());
  EXPECT_TRUE(ConditionOf(R"({"key":"per_sms","type":"bool","op":"==","val":true})").IsConditionMet());
  device->grantedPermissions = {QBPermissionUtility::READ_CONTACTS, QBPermissionUtility::READ_SMS};
  EXPECT_FALSE(ConditionOf(R"({"key":"per_camera","type":"bool","op":"==","val":true})").IsConditionMet());
  // The platform is set through a static call and would outlast this test. The checks above are
  // EXPECTs, which carry on after a failure, so this line is still reached.
  vintor::Etcetera::UsePlatform(nullptr);
}

// T is a condition that is always met, F one that never is.
TEST_F(Tutorials, ConditionsCombineByTheirEvalAndTheLastResult) {
  // Nothing is stored under "absent", so it reads as false: comparing it with false is met,
  // comparing it with true is not.
  const std::string T = R"({"key":"absent","type":"bool","op":"==","val":false})";
  const std::string F = R"({"key":"absent","type":"bool","op":"==","val":true})";
  struct Case {
    std::string keys;
    bool met;
  };
  // A missing "cond" counts as met, but a "cond" that yields no conditions does not. The two
  // orders of T and F without "condeval" show that the last result stands. "AND" with F, T would
  // be false if it were taken as "and"; it is true because the spelling must match exactly.
  const Case cases[] = {
      {R"("sort":1)", true},  // no conditions
      {R"("cond":[])", false},
      {R"("cond":7)", false},  // not an array: none
      {R"("cond":[)" + T + "," + F + "]", false},  // the last one decides
      {R"("cond":[)" + F + "," + T + "]", true},
      {R"("cond":[)" + T + "," + F + R"(],"condeval":"or")", true},
      {R"("cond":[)" + F + "," + F + R"(],"condeval":"or")", false},
      {R"("cond":[)" + T + "," + F + R"(],"condeval":"and")", false},
      {R"("cond":[)" + T + "," + T + R"(],"condeval":"and")", true},
      {R"("cond":[)" + F + "," + T + R"(],"condeval":"AND")", true},  // not "and": the last one
      {R"("cond":[5,"x",)" + T + "]", true},                          // non-objects are skipped
  };
  for (const Case& c : cases) {
    auto step = StepOf("{" + c.keys + "}");
    EXPECT_EQ(step->HasMetConditions(), c.met) << c.keys;
    // Completion takes both parts: IsDone must be set and the conditions must be met. Before the
    // flag is set even a step with met conditions is incomplete, and afterwards the conditions
    // alone decide.
    EXPECT_FALSE(step->IsStepComplete()) << c.keys;
    step->IsDone = true;
    EXPECT_EQ(step->IsStepComplete(), c.met) << c.keys;
  }
  // Show conditions have their own list and their own "shw_condeval". Here the ordinary list holds
  // F alone, so the two answers differ on the same step.
  auto shown = StepOf(R"({"cond":[)" + F + R"(],"shw_cond":[)" + F + "," + T + R"(],"shw_condeval":"or"})");
  EXPECT_TRUE(shown->HasShowConditions());
  EXPECT_TRUE(shown->HasMetShowConditions());
  EXPECT_FALSE(shown->HasMetConditions());
  // As with "cond", a step without show conditions counts as having them met.
  EXPECT_TRUE(StepOf("{}")->HasMetShowConditions());
}

TEST_F(Tutorials, TheNextStepIsTheOneTheFirstMetConditionNames) {
  // The braces are left out so that each use below can add its own "nxtstep" to the condition.
  const std::string met = R"("key":"count","type":"int","op":"==","val":2)";
  const std::string unmet = R"("key":"count","type":"int","op":"==","val":9)";
  // No flow is chosen in this test, so the first Step call loads this document. In "two_met" both
  // conditions hold and the first one wins; "b" passes over its unmet first condition and may lead
  // back to an earlier step; "d" names a step that does not exist and so has no next one.
  Ship("ftue_1", R"({"ftue":[
    {"id":"two_met","sort":1,"cond":[{)" + met + R"(,"nxtstep":"c"},{)" + met + R"(,"nxtstep":"b"}]},
    {"id":"b","sort":2,"cond":[{)" + unmet + R"(,"nxtstep":"c"},{)" + met + R"(,"nxtstep":"two_met"}]},
    {"id":"c","sort":3,"cond":[{)" + unmet + R"(,"nxtstep":"b"}]},
    "not a step",
    {"id":"d","sort":4,"cond":[{)" + met + R"(,"nxtstep":"nowhere"}]},
    {"id":"e","sort":5}]})");
  struct Case {
    const char* step;
    const char* next;  // none when empty
  };
  const Case cases[] = {{"two_met", "c"}, {"b", "two_met"}, {"c", ""}, {"d", ""}, {"e", ""}};
  for (const Case& c : cases) {
    auto next = Step(c.step)->GetNextStep();
    // A null next step is turned into empty text, so both outcomes fit one comparison and null is
    // not dereferenced.
    EXPECT_EQ(next ? next->Id() : "", c.next) << c.step;
  }
  // The document lists six entries; the plain string among them is dropped.
  EXPECT_EQ(TutorialConfigManager::TutorialConfigs()->size(), 5u);
  // Compares pointers: the condition refers to the very step object the manager holds, not to a
  // copy of it.
  EXPECT_EQ(Step("two_met")->Conditions().front()->nextConfig(), Step("c"));
  EXPECT_EQ(Step("nowhere"), nullptr);
}

TEST_F(Tutorials, StepsReadTheirKeysAndFillTheirMessage) {
  auto step = StepOf(R"({"id":"s1","sort":2,"scr":"Home","sub_scr":2,"item":"QB-quiz","msgdir":"up","offX":1.5,
    "strtdel":0.25,"edge_rnd":24,"overlay":true,"allow_click":true,"higlight_child":true,"logstepnm":"tap_game",
    "logParam":"game","prelogstep":"shown","prelogstepnum":3,"prefab":"Popups/Intro",
    "popup_info":{"header":"Hi","desc":"There","btn":"Go","disp_dir":3,"offset":{"x":1,"y":-2}},
    "audio_btn_pos":{"x":4,"z":6}})");
  EXPECT_EQ(step->StepNumber(), 2);
  EXPECT_EQ(step->SubScreen(), SubscreenTypes::HomeTab);
  EXPECT_FLOAT_EQ(step->OffsetX(), 1.5f);
  // "offY" is not given and reads as 0, just as the flags checked false below are missing from the
  // JSON.
  EXPECT_EQ(step->OffsetY(), 0.0f);
  EXPECT_TRUE(step->ShowOverlay() && step->CanClickItem() && step->HighlightChild());
  EXPECT_FALSE(step->CanDismiss() || step->ShouldAutoClick() || step->CanMoveToNextStepOnScreenExit());
  EXPECT_TRUE(step->ShouldLog() && step->HasPreLog() && step->HasTemplate() && step->HasPopupInfo());
  EXPECT_EQ(step->PreLogStepNum(), 3);
  EXPECT_EQ(step->PopupInfo()->Button(), "Go");
  EXPECT_EQ(step->PopupInfo()->PopupDisplayDirection(), 3);
  // A coordinate left out of the JSON becomes 0: z here, and y in the audio position below.
  EXPECT_EQ(step->PopupInfo()->Offset()->ToVector3(), (engine::Vector3{1, -2, 0}));
  EXPECT_EQ(step->AudioPosition()->ToVector3(), (engine::Vector3{4, 0, 6}));
  // Without the key the position is null, not a zero vector, so a caller has to check before using
  // it.
  EXPECT_EQ(StepOf("{}")->AudioPosition(), nullptr);
  // The parameter "game" is filled from the catalogue: the step's item QB-quiz has the code
  // jv_quiz.
  EXPECT_EQ(vintor::WriteJson(step->LogParamDictionary()), R"({"game":"jv_quiz"})");

  struct Case {
    const char* step;
    const char* message;
  };
  // With an int input {0} takes the number and {1} a plural ending: level 1 gives "game", count 2
  // gives "games". A text input supplies {0} alone, so a message that also has {1} cannot be
  // filled and comes back unchanged, as does one whose input is not a number.
  const Case cases[] = {
      {R"({"msg":"Play {0} game{1}","input":"level","inputtype":"int"})", "Play 1 game"},
      {R"({"msg":"Play {0} game{1}","input":"count","inputtype":"int"})", "Play 2 games"},
      {R"({"msg":"Hello {0}","input":"name"})", "Hello quiz"},
      {R"({"msg":"Hello {0}","input":"absent"})", "Hello "},
      {R"({"msg":"As {0} written"})", "As {0} written"},
      {R"({"input":"name"})", ""},
      {R"({"msg":"{0} of {1}","input":"name"})", "{0} of {1}"},  // cannot be filled: logged
      {R"({"msg":"{0} game{1}","input":"word","inputtype":"int"})", "{0} game{1}"},
  };
  for (const Case& c : cases) EXPECT_EQ(StepOf(c.step)->Message(), c.message) << c.step;
  EXPECT_TRUE(log.contains("the message of tutorial step"));
}

TEST_F(Tutorials, TheFriendParameterSaysWhetherThePlayerHasHadAFriend) {
  auto friends = StepOf(R"({"item":"home","logParam":"has_friend"})");
  EXPECT_EQ(vintor::WriteJson(friends->LogParamDictionary()), R"({"has_friend":"no"})");
  // The step object stays the same, so the changed answer below shows that the stored number is
  // read at each call and not kept in the step.
  vintor::LocalStorage::Instance()->SetInt("jollivo_max_friends", 3);
  EXPECT_EQ(vintor::WriteJson(friends->LogParamDictionary()), R"({"has_friend":"yes"})");
  // The result is null both for an item the catalogue does not know and, on the next line, for a
  // step without "logParam".
  EXPECT_EQ(StepOf(R"({"item":"QB-gone","logParam":"game"})")->LogParamDictionary(), nullptr);
  EXPECT_EQ(StepOf(R"({"item":"QB-quiz"})")->LogParamDictionary(), nullptr);
}

TEST_F(Tutorials, ChoosingTheLoadedFlowAgainReadsNothingAndKeepsItsSteps) {
  Ship("ftue_2", R"({"ftue":[{"id":"a","sort":1},{"id":"b","sort":2}]})");
  auto& manager = *TutorialConfigManager::Instance();
  manager.SetFTUEOption(2, nullptr);
  auto steps = TutorialConfigManager::TutorialConfigs();
  ASSERT_EQ(steps->size(), 2u);
  // Progress is marked on the loaded step object itself. Reading the flow again would build new
  // steps and lose the mark.
  steps->front()->IsDone = true;

  // Different contents under the same name: if the second choice read the document again, "a"
  // would be gone.
  Ship("ftue_2", R"({"ftue":[{"id":"other","sort":1}]})");
  manager.SetFTUEOption(2, nullptr);
  EXPECT_EQ(TutorialConfigManager::TutorialConfigs(), steps);
  EXPECT_TRUE(Step("a")->IsDone);

  Ship("ftue_3", R"({"ftue":[{"id":"a","sort":1}]})");
  manager.SetFTUEOption(3, nullptr);
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 3);
  // Flow 3 also has a step "a", but it is a new object, so the mark made in flow 2 does not carry
  // over.
  EXPECT_FALSE(Step("a")->IsDone);
  EXPECT_EQ(Step("b"), nullptr);
}

TEST_F(Tutorials, ChangesPatchTheLoadedStepsInMemory) {
  Ship("ftue_1", R"({"ftue":[{"id":"a","msg":"old","tags":["x"],"cond":[]},{"id":"b"}]})");
  // Changes are keyed by step id. This set mixes a real patch with an id the flow lacks and a
  // value that is no object; the last two must leave the flow as it was.
  auto changes = vintor::ParseJson(R"({
    "a":{"msg":"new","overlay":true,"tags":[],"cond":[{"key":"count","type":"int","op":"==","val":2}],
         "popup_info":{"header":"Hi"}},
    "gone":{"msg":"never"},
    "b":"not a table"})").object();
  TutorialConfigManager::Instance()->SetFTUEOption(1, changes);
  auto a = Step("a");
  EXPECT_EQ(a->Message(), "new");
  EXPECT_TRUE(a->ShowOverlay());
  EXPECT_EQ(a->GetStringList("tags"), (std::vector<std::string>{"x"}));  // an empty array changes nothing
  // The shipped "cond" was an empty array, which counts as not met, so this passes because the
  // patch replaced it.
  EXPECT_TRUE(a->HasMetConditions());
  EXPECT_EQ(a->PopupInfo()->Header(), "Hi");
  EXPECT_EQ(Step("gone"), nullptr);
  EXPECT_FALSE(Step("b")->HasKey("msg"));

  // The steps hold copies: the changes' document may change afterwards.
  changes->at("a").object()->at("popup_info").object()->set("header", "Later");
  EXPECT_EQ(a->PopupInfo()->Header(), "Hi");
  // Nothing is written back to the document.
  Ship("ftue_2", R"({"ftue":[]})");
  // Another flow has to be loaded in between, because choosing the flow already loaded reads
  // nothing and the patched steps would remain.
  TutorialConfigManager::Instance()->SetFTUEOption(2, nullptr);
  TutorialConfigManager::Instance()->SetFTUEOption(1, nullptr);
  EXPECT_EQ(Step("a")->Message(), "old");
}

TEST_F(Tutorials, AForcedOnboardingLoadsItsFlowOnceAndIgnoresLaterAsks) {
  Ship("gamesettings", R"({"gamesettings":[{"force_onboard":true,"ftue_option":3}]})");
  Ship("ftue_3", R"({"ftue":[{"id":"forced","msg":"shipped"}]})");
  auto& manager = *TutorialConfigManager::Instance();
  // Flow 1 is asked for, but the settings force flow 3. The changes passed along are still
  // applied, to the forced flow's steps.
  manager.SetFTUEOption(1, vintor::ParseJson(R"({"forced":{"msg":"first"}})").object());
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 3);
  EXPECT_EQ(Step("forced")->Message(), "first");
  // A later ask is dropped as a whole: neither its flow number nor its changes take effect.
  manager.SetFTUEOption(2, vintor::ParseJson(R"({"forced":{"msg":"second"}})").object());
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 3);
  EXPECT_EQ(Step("forced")->Message(), "first");
}

TEST_F(Tutorials, TheFirstReadLoadsTheTestsFlowOrFlowOneForGroupZero) {
  Ship("ftue_1", R"({"ftue":[{"id":"one"}]})");
  Ship("ftue_4", R"({"ftue":[{"id":"four"}]})");
  // Makes a test with a single variant of the given group and flow, so there is no other variant
  // to draw.
  auto variant = [](int group, int flow) {
    return ABTest::Settings{std::make_shared<ABTestSetting>(vintor::ParseJson(
        R"({"id":"v","dist":1,"grp":)" + std::to_string(group) + R"(,"ftue":)" + std::to_string(flow) + "}").object())};
  };
  ABTestManager::InitTest("onboard", variant(2, 4), -1);
  TutorialConfigManager::Reset();  // the test's start chose a flow already: read afresh
  ASSERT_NE(Step("four"), nullptr);
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 4);

  // Group 0 loads flow 1 although its variant names flow 4. The current option then reads 0, so it
  // is not the number of the loaded document in this case.
  ABTestManager::InitTest("onboard", variant(0, 4), -1);
  TutorialConfigManager::Reset();
  EXPECT_EQ(TutorialConfigManager::TutorialConfigs(), TutorialConfigManager::Instance()->Items());
  ASSERT_NE(Step("one"), nullptr);
  EXPECT_EQ(TutorialConfigManager::CurrFtueOption(), 0);
}

TEST_F(Tutorials, BadFlowDocumentsAreLoggedAndLeaveNoStepsOrTheShippedOnes) {
  auto& manager = *TutorialConfigManager::Instance();
  manager.SetFTUEOption(5, nullptr);  // no document
  // After a failed load the list is null, not empty, so callers have to allow for that.
  EXPECT_EQ(TutorialConfigManager::TutorialConfigs(), nullptr);
  EXPECT_EQ(Step("any"), nullptr);
  EXPECT_TRUE(log.contains("ftue_5"));

  Ship("ftue_6", R"({"ftue":{"id":"a"}})");
  manager.SetFTUEOption(6, nullptr);
  EXPECT_EQ(TutorialConfigManager::TutorialConfigs(), nullptr);
  EXPECT_TRUE(log.contains("\"Quenbrook/jsons/ftue_6\" has no \"ftue\" steps"));

  // An unreadable saved copy gives way to the shipped flow, and stays where it is.
  Ship("ftue_7", R"({"ftue":[{"id":"shipped"}]})");
  // The JSON breaks off in the middle of a step, so the saved copy cannot be parsed.
  Save("ftue_7", R"({"ftue":[{"id":"saved")");
  manager.SetFTUEOption(7, nullptr);
  EXPECT_NE(Step("shipped"), nullptr);
  EXPECT_TRUE(log.contains("unreadable"));
  EXPECT_TRUE(std::filesystem::exists(folders.data / "Quenbrook/jsons/ftue_7"));
}

}  // namespace
}  // namespace quenbrook::testing
