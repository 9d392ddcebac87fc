#pragma once
// The quiz's catalogues of shipped documents (the avatars, moves, obstacles, themes and
// sounds) emptied, so that each reads its test's folders afresh. Compiled once, in
// games/quiz/testing.
//
//   testing::DropCatalogues();  // in a fixture's set-up and tear-down
namespace jollivo::bekora::testing {

// Every quiz catalogue, so each test reads its own folders' documents.
void DropCatalogues();

}  // namespace jollivo::bekora::testing
