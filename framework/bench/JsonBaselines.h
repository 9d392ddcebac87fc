#pragma once
// The yardsticks every document-loading benchmark reports beside its own figure: the same
// text parsed into our JSON model, and simdjson's bare parse of it, timed in turn in each
// iteration so that their ratios come from one run.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>

#include "framework/JsonText.h"

namespace vintor::bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration total, benchmark::IterationCount iterations) {
  return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(iterations);
}

// Per iteration: simdjson's bare DOM parse, then the model's build from the same text, then
// dropping the model. Counters: each phase in µs, build and build + free over the bare
// parse, and free as a share of build.
inline void ModelLoadAgainstBareParse(benchmark::State& state, const std::string& text) {
  simdjson::dom::parser parser;
  Clock::duration bare{}, build{}, release{};
  for (auto _ : state) {
    auto start = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
    benchmark::DoNotOptimize(root);
    auto parsed = Clock::now();
    {
      vintor::JsonValue doc = vintor::ParseJson(text);
      benchmark::DoNotOptimize(doc);
      auto built = Clock::now();
      build += built - parsed;
      doc = vintor::JsonValue();
      release += Clock::now() - built;
    }
    bare += parsed - start;
  }
  auto n = state.iterations();
  state.counters["bare_us"] = Micros(bare, n);
  state.counters["build_us"] = Micros(build, n);
  state.counters["free_us"] = Micros(release, n);
  state.counters["build_ratio"] = Micros(build, n) / Micros(bare, n);
  state.counters["load_ratio"] = Micros(build + release, n) / Micros(bare, n);
  state.counters["free_share"] = Micros(release, n) / Micros(build, n);
  state.SetBytesProcessed(static_cast<int64_t>(n * 3 * static_cast<int64_t>(text.size())));
}

inline void SimdjsonBareParse(benchmark::State& state, const std::string& text) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace vintor::bench
