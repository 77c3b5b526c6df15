#pragma once
// What CurlHttp's two threads share about a transfer, and the callbacks curl calls on the network
// thread; for CurlHttp's own files only.

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/http/CurlHttp.h"
#include "platform/services/http/HttpRequest.h"

namespace glendrow::platform {

struct CurlHttp::Outcome {
  long status = 0;
  std::string error;
  bool lengthStated = false;
};

// Filled in on the network thread; the caller's thread reads it once the transfer is finished.
struct CurlHttp::Transfer {
  CurlHttp* owner = nullptr;
  CURL* easy = nullptr;
  std::weak_ptr<HttpRequest> request;
  std::vector<std::uint8_t> body;
  std::size_t received = 0;
  std::size_t maxBytes = Http::kNoLimit;
  bool tooLarge = false;
  // A body written to a file as it comes; fileError is the errno of a write that failed.
  std::string filePath;
  int file = -1;
  int fileError = 0;
  std::string statusLine;
  // "http://host:port" for a plain-HTTP transfer, which goes through the upgrade gate.
  std::string origin;
  bool probe = false;  // its first status line tells the gate whether the origin speaks HTTP/2
  char errorText[CURL_ERROR_SIZE] = {};
  Outcome outcome;

  bool ownsFile = false;  // the file was made for this body, so it may be removed

  // Made here, on the network thread, so that creating a file never holds up the caller's frame.
  // A name already taken is not overwritten.
  bool CreateFile() {
    if (filePath.empty()) return true;
    file = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file >= 0) return ownsFile = true;
    fileError = errno;
    outcome.error = "cannot create " + filePath + ": " + std::strerror(fileError);
    return false;
  }

  // A body that will not be delivered leaves no file behind.
  void DiscardFile() {
    if (file >= 0) ::close(std::exchange(file, -1));
    if (ownsFile) ::unlink(filePath.c_str());
  }
};

struct CurlHttp::Callbacks {
  static size_t WriteBody(char* data, size_t size, size_t count, void* user);
  static size_t ReadHeader(char* data, size_t size, size_t count, void* user);
  static curl_socket_t OpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address);
  static int CloseSocket(void* client, curl_socket_t socket);
};

}  // namespace glendrow::platform
