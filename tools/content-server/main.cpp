// glendrow-content-server: serves a content folder on loopback; see README.md for the flags.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "ContentServer.h"

namespace {

using glendrow::tools::ContentServer;
using glendrow::tools::ContentServerOptions;

// "PREFIX=STATUS", split at the last "=" so a prefix may itself hold one.
bool ParseFailure(const std::string& text, std::pair<std::string, int>& failure) {
  // "/a=b=503" gives the prefix "/a=b" and the status 503. An empty prefix is refused, and failure
  // is written only on success.
  auto split = text.rfind('=');
  if (split == std::string::npos || split == 0) return false;
  // stoi throws on text without a number and on one too large for int.
  try {
    size_t used = 0;
    int status = std::stoi(text.substr(split + 1), &used);
    // stoi stops at the first character that is no digit: for "503x" used is 3 of 4, so the text
    // is refused.
    if (used != text.size() - split - 1 || status < 100 || status > 599) return false;
    failure = {text.substr(0, split), status};
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The options are bound by reference and written while parsing, so options and failures must still
// exist then. Flags that may be repeated take one value each time, so a following word is not
// swallowed as another prefix.
void AddOptions(CLI::App& app, ContentServerOptions& options, std::vector<std::string>& failures) {
  app.add_option("--root", options.root, "content folder (api/v1/*.json, storage/<id>/<file>)")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--host", options.host, "address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--fail", failures, "answer paths starting with PREFIX with STATUS (PREFIX=STATUS)")
      ->allow_extra_args(false);
  app.add_option("--delay-ms", options.delayMs, "delay every answer by this many milliseconds")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--stall", options.stalls, "accept paths starting with PREFIX and never answer")
      ->allow_extra_args(false);
  app.add_option("--truncate", options.truncations, "send only half the body of paths starting with PREFIX")
      ->allow_extra_args(false);
  app.add_option("--cut-short", options.cutShort,
                 "send half the body of paths starting with PREFIX without a length, then close cleanly")
      ->allow_extra_args(false);
  app.add_option("--endless", options.endless,
                 "send an endless body without a length for paths starting with PREFIX")
      ->allow_extra_args(false);
  // Giving the flag stores false in options.h2c; without it the default stays.
  app.add_flag("--no-h2c{false}", options.h2c,
               "speak HTTP/1.1 only: no upgrade to HTTP/2, no prior knowledge");
  auto* cert = app.add_option("--tls-cert", options.tlsCert, "serve HTTPS with this PEM certificate")
                   ->check(CLI::ExistingFile);
  auto* key = app.add_option("--tls-key", options.tlsKey, "private key (PEM) of --tls-cert")
                  ->check(CLI::ExistingFile);
  // Needed both ways, so that either one alone is a parse error.
  cert->needs(key);
  key->needs(cert);
}

// Stops the server on SIGTERM or SIGINT. Stop() is repeated until Run() has returned, in case
// the signal came before the server had started listening.
void WatchSignals(ContentServer& server, const sigset_t& signals, std::atomic<bool>& finished) {
  int received = 0;
  // Relies on main having blocked both signals; otherwise their default action would end the
  // process.
  sigwait(&signals, &received);
  while (!finished) {
    server.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Serves a Glendrow content folder over HTTP"};
  ContentServerOptions options;
  std::vector<std::string> failures;
  AddOptions(app, options, failures);
  // The macro returns from main by itself on a bad command line or --help.
  CLI11_PARSE(app, argc, argv);
  for (const auto& text : failures) {
    std::pair<std::string, int> failure;
    if (!ParseFailure(text, failure)) {
      std::cerr << "--fail expects PREFIX=STATUS with a status from 100 to 599, got: " << text << "\n";
      return 2;
    }
    options.failures.push_back(failure);
  }

  // Blocked before any thread starts, so only the watcher ever receives them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  ContentServer server(options);
  std::string error;
  std::string baseUrl = server.Bind(error);
  if (baseUrl.empty()) {
    std::cerr << "glendrow-content-server: " << error << "\n";
    return 1;
  }
  // Printed once the address is bound, and flushed by endl, so a program reading it through a pipe
  // gets it before Run starts.
  std::cout << baseUrl << std::endl;

  std::atomic<bool> finished = false;
  // The thread holds references to locals of main, so it has to be joined before main returns.
  std::thread watcher(WatchSignals, std::ref(server), std::cref(signals), std::ref(finished));
  bool served = server.Run();
  // Set before the wake-up, so a watcher released by the signal below finds the loop condition
  // false and returns without calling Stop.
  finished = true;
  if (!server.isStopping()) kill(getpid(), SIGTERM);  // wakes the watcher
  watcher.join();
  return served ? 0 : 1;
}
