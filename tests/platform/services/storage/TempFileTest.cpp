// Temp names of processes forked from one parent: each child picks names of its own, so a child
// killed while writing never leaves a file under the name the next child will try.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/services/storage/TempFile.h"

namespace glendrow::platform {
namespace {

std::string NameOfAForkedChild() {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    const std::string name = TempFile::NewName("/data/photo.jpg");
    _exit(write(fds[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string name;
  char buffer[256];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) name.append(buffer, std::size_t(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return name;
}

TEST(TempFileTest, ChildrenForkedFromOneProcessPickNamesOfTheirOwn) {
  const std::string parent = TempFile::NewName("/data/photo.jpg");  // the parent's names are under way
  const std::string first = NameOfAForkedChild(), second = NameOfAForkedChild();
  EXPECT_TRUE(first.starts_with("/data/" + std::string(TempFile::kPrefix))) << first;
  EXPECT_NE(first, second);
  EXPECT_NE(first, parent);
}

}  // namespace
}  // namespace glendrow::platform
