/*
 * Loads the country and file-detail catalogues from small documents written by the tests, and the
 * country list also from the app's shipped resources. A document is put in place first, and then
 * Refresh makes the shared manager read it. The managers are singletons, so the fixture clears
 * both after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/SourceTree.h"
#include "shell/catalogue/CountryCodeManager.h"
#include "shell/catalogue/FileDetailsManager.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

class CountryAndFileCatalogues : public ShellTest {
 protected:
  ~CountryAndFileCatalogues() override {
    CountryCodeManager::Instance()->Clear();
    FileDetailsManager::Instance()->Clear();
  }
};

TEST_F(CountryAndFileCatalogues, CountriesKeepTheDocumentsOrderAndFields) {
  Ship("countrycodes", R"({"countrycodes":[
    {"name":"Zambia","dial_code":"+260","code":"ZM","longitude":27.8,"latitude":-13.1},
    {"name":"Albania","dial_code":"+355","code":"AL"}]})");
  // Writing the document does not load it; the manager picks it up here.
  CountryCodeManager::Instance()->Refresh();
  auto all = CountryCodeManager::AllCountryCodes();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "Zambia");
  EXPECT_EQ(all[0]->DialCode(), "+260");
  EXPECT_EQ(all[0]->CountryCode(), "ZM");
  EXPECT_FLOAT_EQ(all[0]->Latitude(), -13.1f);
  EXPECT_EQ(all[1]->Name(), "Albania");
  // Albania's record has no coordinates, and a missing number reads as zero.
  EXPECT_EQ(all[1]->Longitude(), 0.0f);
}

TEST_F(CountryAndFileCatalogues, AMissingDocumentReadsAsNoCountries) {
  CountryCodeManager::Instance()->Refresh();
  EXPECT_TRUE(CountryCodeManager::AllCountryCodes().empty());
}

TEST_F(CountryAndFileCatalogues, TheShippedCountriesEachHaveANameACodeAndADialCodeWithItsPlus) {
  // Points the resources at the shipped documents while the data path stays in the test's own
  // folder, so saved data from elsewhere cannot take part.
  engine::ApplicationSettings settings;
  settings.dataPath = folders.data;
  settings.resourcesPath = engine::shippedResources();
  engine::Application::configure(settings);
  CountryCodeManager::Instance()->Refresh();
  const auto all = CountryCodeManager::AllCountryCodes();
  ASSERT_GT(all.size(), 200u);
  std::set<std::string> codes;
  for (const auto& country : all) {
    EXPECT_FALSE(country->Name().empty());
    // insert reports false in its second member when the code is already in the set, which makes a
    // duplicate fail.
    EXPECT_TRUE(codes.insert(country->CountryCode()).second) << country->CountryCode() << " twice";
    const std::string dial = country->DialCode();
    // "+260" passes with a plus and digits from index 1 on. A lone "+" fails on its length, and
    // "+1-684" fails at the dash.
    EXPECT_TRUE(dial.size() > 1 && dial[0] == '+' && dial.find_first_not_of("0123456789", 1) == std::string::npos)
        << country->Name() << " " << dial;
  }
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& c) { return c->DialCode() == "+91"; }), 1);
}

TEST_F(CountryAndFileCatalogues, FileDetailsFindTheFirstExactNameAndTheDataFolderCopyWins) {
  Ship("filedetails", R"({"filedetails":[
    {"nm":"pack","typ":"zip","url":"https://cdn/a","chksum":"aa"},
    {"nm":"pack","typ":"zip","url":"https://cdn/b","chksum":"bb"}]})");
  FileDetailsManager::Instance()->Refresh();
  EXPECT_EQ(FileDetailsManager::GetFileDetails("pack")->FileUrl(), "https://cdn/a");
  // The lookup is case-sensitive, and a name that is not found gives null.
  EXPECT_EQ(FileDetailsManager::GetFileDetails("Pack"), nullptr);
  EXPECT_EQ(FileDetailsManager::GetFileDetails("other"), nullptr);

  // Written to the data folder, this copy takes precedence over the resource of the same name once
  // Refresh has run: the type changes from "zip" to "bundle".
  Save("filedetails", R"({"filedetails":[{"nm":"pack","typ":"bundle","chksum":"cc"}]})");
  FileDetailsManager::Instance()->Refresh();
  EXPECT_EQ(FileDetailsManager::GetFileDetails("pack")->FileType(), "bundle");
  EXPECT_EQ(FileDetailsManager::GetFileDetails("pack")->FileHash(), "cc");
}

}  // namespace
}  // namespace quenbrook::testing
