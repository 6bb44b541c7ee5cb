// Links resolved by the program itself lead where the system's own resolution leads them, for
// every shape of path: relative and absolute links, "..", "." and doubled slashes, links in
// the middle, loops, a file taken for a folder, a link to nowhere.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "files/shared_folders.h"
#include "gtest/gtest.h"

namespace kt {
namespace {

TEST(ResolvedPath, LeadsWhereRealpathLeads) {
  char name[] = "/tmp/kt-resolved-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string d = name;
  ASSERT_EQ(std::system(("cd '" + d +
                         "' && mkdir -p a/b c && touch a/b/f && ln -s a/b rel && ln -s " + d +
                         "/c abs && ln -s ../c a/up && ln -s rel chain && ln -s loop1 loop2 && "
                         "ln -s loop2 loop1 && ln -s nowhere dangling && ln -s a/b/f file")
                            .c_str()),
            0);
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(d.c_str()), 0);
  for (const std::string& p : std::initializer_list<std::string>{
           "rel", "abs", "a/up", "chain/f", "a//b/./f", "a/b/../../c", "rel/..", "/..", "/", ".",
           "..", d + "/chain", "loop1", "dangling", "file", "file/", "a/b/f/x", "missing/x", ""}) {
    char buf[PATH_MAX];
    errno = 0;
    const char* want = realpath(p.c_str(), buf);
    int wantErr = want ? 0 : errno;
    Resolved got = resolvedPath(p);
    EXPECT_EQ(got.path, want ? std::string(want) : std::string()) << "'" << p << "'";
    EXPECT_EQ(got.err, wantErr) << "'" << p << "'";
  }
  ASSERT_EQ(chdir(cwd), 0);
  std::system(("rm -rf '" + d + "'").c_str());
}

}  // namespace
}  // namespace kt
