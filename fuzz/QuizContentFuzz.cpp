// The quiz's content documents as the client reads them: the content tables, a deck of
// questions and the initial settings (which a download may replace), then the home layout
// and shop item it picks from them. Each input is one document's text; what does not read is
// left out or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/JsonText.h"
#include "fuzz/Quiet.h"
#include "games/quiz/content/ContentTablesDocument.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/content/QuestionDocument.h"

using namespace jollivo::bekora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t read = 0;
  if (std::shared_ptr<BKRInitialSettings> settings = ParseInitialSettings(text)) {
    PinHomeLayout(*settings);
    if (const HomeButtonLayout* layout = CurrentHomeBtnLayout(*settings)) read += layout != nullptr;
    if (!settings->Shop.empty() && settings->GetShopData(settings->Shop.front().ID)) ++read;
  }
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  if (!parsed || !parsed->isObject()) return 0;
  ContentTablesData tables = ReadContentTables(parsed->object());
  read += tables.Alerts.size() + tables.OnBoarding.Questions.size();
  read += ReadQuestions(parsed->object()).size();
  return read == SIZE_MAX;
}
