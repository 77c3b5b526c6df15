#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Settings.h"

int main(int argc, char** argv) {
  using namespace glendrow::app;
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    SettingsResult read = ReadSettings(args, SettingsEnvironment::OfProcess(argv[0]));
    if (!read.settings) {
      (read.exitCode == 0 ? std::cout : std::cerr)
          << read.message << (read.message.ends_with('\n') ? "" : "\n");
      return read.exitCode;
    }
    App app(std::move(*read.settings));
    return app.Run();
  } catch (const std::exception& error) {
    // Nothing is meant to throw this far; if something does, say what instead of aborting.
    std::cerr << "glendrow: unexpected error: " << error.what() << std::endl;
    return 1;
  }
}
