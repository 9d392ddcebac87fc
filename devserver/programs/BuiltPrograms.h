#pragma once
// The programs this build made, for tests that run them as processes. Their paths are
// compiled into BuiltPrograms.cpp alone (engine/SourceTree.h says why). A test library: the
// test and benchmark builds only.
//
//   AppProcess player(devserver::testing::appBinary(), flags, log);
//
// Any thread.
#include <filesystem>
#include <string>
#include <vector>

namespace devserver::testing {

// The app, `jollivo`.
const std::filesystem::path& appBinary();

// The stand-in, `jollivo-devserver`.
const std::filesystem::path& devserverBinary();

// This process's environment ("NAME=value" each) for a program a test starts, with the
// sanitizer's quarantine of freed memory kept small: its options come after the caller's own
// ASAN_OPTIONS, so they hold over them. A run of several sanitized apps then fits in memory,
// and a process's size shows what it keeps rather than what it freed.
std::vector<std::string> programEnvironment();

// The texts as exec's argument and environment lists take them: pointers into them, ended by
// a null pointer; good while the texts are and do not change.
std::vector<char*> execList(std::vector<std::string>& texts);

}  // namespace devserver::testing
