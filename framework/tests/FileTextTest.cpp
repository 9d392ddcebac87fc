#include <gtest/gtest.h>

#include "framework/FileText.h"

namespace {

TEST(FileText, IsInsideFolderResolvesDotsAndComparesWholeNames) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  const Case cases[] = {
      {"/data/cache/a.png", "/data/cache", true},
      {"/data/cache/sub/a.png", "/data/cache/", true},
      {"/data/cache/./a.png", "/data/cache", true},
      {"/data/cache/../secret", "/data/cache", false},
      {"/data/cache", "/data/cache", false},
      {"/data/cache/", "/data/cache", false},
      {"/data/cache-old/a.png", "/data/cache", false},   // a name that only starts like it
      {"/elsewhere/data/cache/a.png", "/data/cache", false},  // the folder's name further in
      {"/data/cache/a.png", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
    EXPECT_EQ(vintor::IsInsideFolder(c.path, c.folder), c.inside);
  }
}

}  // namespace
