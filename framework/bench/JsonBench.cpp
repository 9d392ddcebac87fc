// Loading three documents: the shipped game catalogue (gameitems.json, 20 KB, pretty-printed),
// and 0.7 MB and 1 MB catalogue-like documents. Each: parse into the object model plus the
// canonical digest the data services compare, beside the bare parses of simdjson (whose parser
// fills the model) and nlohmann-json's DOM, all over the same text.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/SourceTree.h"
#include "framework/FileText.h"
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

// Argument: the document's size in KiB, 0 for the shipped catalogue.
const std::string& document(benchmark::State& state) {
  static const std::string small = makeDocument(700 << 10), large = makeDocument(1 << 20);
  static const std::string shipped =
      vintor::ReadTextFile(engine::shippedResources() / "Quenbrook/jsons/gameitems.json").value_or("");
  if (state.range(0) == 0 && shipped.empty()) state.SkipWithError("gameitems.json not found");
  return state.range(0) == 0 ? shipped : state.range(0) == 700 ? small : large;
}

// Per iteration: parse + canonical hash, then simdjson's parse + SHA-1 of the same bytes;
// "ratio" is the first over the second.
void ParseAndCanonicalHash(benchmark::State& state) {
  using vintor::bench::Clock;
  const std::string& text = document(state);
  simdjson::dom::parser parser;
  Clock::duration ours{}, bare{};
  for (auto _ : state) {
    auto start = Clock::now();
    {
      vintor::JsonValue doc = vintor::ParseJson(text);
      benchmark::DoNotOptimize(vintor::Util::SortAndGenerateHash(doc));
    }
    auto middle = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
    benchmark::DoNotOptimize(root);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    benchmark::DoNotOptimize(digest);
    auto end = Clock::now();
    ours += middle - start;
    bare += end - middle;
  }
  state.counters["hash_us"] = vintor::bench::Micros(ours, state.iterations());
  state.counters["bare_us"] = vintor::bench::Micros(bare, state.iterations());
  state.counters["ratio"] = vintor::bench::Micros(ours, state.iterations()) / vintor::bench::Micros(bare, state.iterations());
}

// The content hash alone, of a document already in the model: what a sync adds per local
// copy beyond reading it.
void CanonicalHashOfParsed(benchmark::State& state) {
  const std::string& text = document(state);
  vintor::JsonValue doc = vintor::ParseJson(text);
  for (auto _ : state) benchmark::DoNotOptimize(vintor::Util::SortAndGenerateHash(doc));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ModelLoad(benchmark::State& state) { vintor::bench::ModelLoadAgainstBareParse(state, document(state)); }

void SimdjsonBareParse(benchmark::State& state) { vintor::bench::SimdjsonBareParse(state, document(state)); }

void NlohmannDomParse(benchmark::State& state) {
  const std::string& text = document(state);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ModelLoad)->Arg(0)->Arg(700)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndCanonicalHash)->Arg(0)->Arg(700)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanonicalHashOfParsed)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(SimdjsonBareParse)->Arg(0)->Arg(700)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(NlohmannDomParse)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
