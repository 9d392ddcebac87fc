#pragma once
// The checkout this build was compiled from: where the shipped resources, the stand-in's
// documents and content and the tests' fixtures are read from when nothing else is given.
// The path is compiled into SourceTree.cpp alone, so every other file compiles the same in
// any clone of the tree and the compiler cache finds it from an earlier one.
//
//   settings.resourcesPath = engine::shippedResources();
//   loadQuizContent(engine::sourceRoot() / "devserver/documents/quiz.json");
//
// Any thread.
#include <filesystem>

namespace engine {

// The checkout's root folder, absolute.
const std::filesystem::path& sourceRoot();

// sourceRoot()/resources: the app's resources unless it is told another folder.
const std::filesystem::path& shippedResources();

}  // namespace engine
