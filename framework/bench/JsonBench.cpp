// Loading a 1 MB catalogue-like document: parse into the object model plus the canonical
// digest the data services compare, beside the bare parses of simdjson (whose parser fills
// the model) and nlohmann-json's DOM, all over the same text.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/bench/JsonBaselines.h"

namespace {

std::string makeDocument(std::size_t targetBytes) {
  std::string text = R"({"Version":"1.0","gameitems":[)";
  for (int i = 0; text.size() < targetBytes; ++i) {
    if (i > 0) text += ',';
    text += R"({"id":"GI-)" + std::to_string(i) + R"(","Code":"game_)" + std::to_string(i % 97) +
            R"(","tl":"Caf\u00e9 Quiz \"Night\" )" + std::to_string(i) + R"(","minVer":"1.)" + std::to_string(i % 13) +
            R"(","weight":)" + std::to_string(i % 50) + "." + std::to_string(i % 7) + R"(,"order":)" +
            std::to_string(i) + R"(,"enabled":true,"modes":[1,2,3],"thumb":{"url":"https://cdn.example/)" +
            std::to_string(i) + R"(.png","w":256,"h":256},"tags":["party","quiz",null]})";
  }
  text += "]}";
  return text;
}

const std::string& document() {
  static const std::string text = makeDocument(1 << 20);
  return text;
}

void ParseAndCanonicalHash(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    vintor::JsonValue doc = vintor::ParseJson(text);
    benchmark::DoNotOptimize(vintor::Util::SortAndGenerateHash(doc));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The content hash alone, of a document already in the model: what a sync adds per local
// copy beyond reading it.
void CanonicalHashOfParsed(benchmark::State& state) {
  const std::string& text = document();
  vintor::JsonValue doc = vintor::ParseJson(text);
  for (auto _ : state) benchmark::DoNotOptimize(vintor::Util::SortAndGenerateHash(doc));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseIntoModel(benchmark::State& state) { vintor::bench::ParseIntoModel(state, document()); }

void SimdjsonBareParse(benchmark::State& state) { vintor::bench::SimdjsonBareParse(state, document()); }

void NlohmannDomParse(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ParseAndCanonicalHash)->Unit(benchmark::kMillisecond);
BENCHMARK(CanonicalHashOfParsed)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseIntoModel)->Unit(benchmark::kMillisecond);
BENCHMARK(SimdjsonBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannDomParse)->Unit(benchmark::kMillisecond);

}  // namespace
