#pragma once
// The build's sample content generator, run as its own process into a folder of the test's.

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace glendrow::test {

// True when the tool wrote the sample content (photos of `photoSize`) into `out`.
inline bool GenerateSampleContent(const std::string& out, const std::string& photoSize = "64x48") {
  std::vector<std::string> args{GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content", "--out",
                                out, "--photo-size", photoSize};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace glendrow::test
