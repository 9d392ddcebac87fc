#pragma once
// The programs this build made, for tests that run them as processes. Their paths are
// compiled into BuiltPrograms.cpp alone (engine/SourceTree.h says why). A test library: the
// test and benchmark builds only.
//
//   AppProcess player(devserver::testing::appBinary(), flags, log);
//
// Any thread.
#include <filesystem>

namespace devserver::testing {

// The app, `jollivo`.
const std::filesystem::path& appBinary();

// The stand-in, `jollivo-devserver`.
const std::filesystem::path& devserverBinary();

}  // namespace devserver::testing
