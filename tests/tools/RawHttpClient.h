#pragma once
// A bare HTTP/1.1 GET over a loopback socket. It sends the path exactly as given (no clean-up of
// "..", no re-encoding), which is what the escape tests need, and shows how the answer ended.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace glendrow::test {

struct RawResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool answered = false;  // false when nothing came back within the wait
};

inline int PortOf(const std::string& baseUrl) {
  auto colon = baseUrl.rfind(':');
  return std::stoi(baseUrl.substr(colon + 1));
}

inline RawResponse ParseResponse(const std::string& raw) {
  RawResponse response;
  auto headerEnd = raw.find("\r\n\r\n");
  if (raw.size() < 12 || headerEnd == std::string::npos) return response;
  response.answered = true;
  response.status = std::stoi(raw.substr(9, 3));
  size_t lineStart = raw.find("\r\n") + 2;
  while (lineStart < headerEnd) {
    size_t lineEnd = raw.find("\r\n", lineStart);
    std::string line = raw.substr(lineStart, lineEnd - lineStart);
    auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    lineStart = lineEnd + 2;
  }
  response.body = raw.substr(headerEnd + 4);
  return response;
}

// Connects and sends the request; returns the socket, or -1.
inline int SendGet(int port, const std::string& path) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  return fd;
}

// Reads until the server closes the connection or nothing arrives for `wait`.
inline RawResponse RawGet(int port, const std::string& path,
                          std::chrono::milliseconds wait = std::chrono::seconds(10)) {
  int fd = SendGet(port, path);
  if (fd < 0) return {};
  std::string raw;
  char buffer[4096];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    raw.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return ParseResponse(raw);
}

}  // namespace glendrow::test
