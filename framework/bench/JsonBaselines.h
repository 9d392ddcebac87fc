#pragma once
// The yardsticks every document-loading benchmark reports beside its own figure: the same
// text parsed into our JSON model, and simdjson's bare parse of it.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "framework/JsonText.h"

namespace vintor::bench {

inline void ParseIntoModel(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(vintor::ParseJson(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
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
