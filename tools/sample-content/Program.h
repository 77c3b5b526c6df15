#pragma once
// Runs an outside program with an argument vector (never through a shell, so texts and paths are
// passed as they are), its output discarded.

#include <string>
#include <vector>

namespace glendrow::sample {

// The program's exit status, or -1 when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& arguments);
bool ProgramOnPath(const std::string& name);

}  // namespace glendrow::sample
