/*
 * Reads a new connection until its bytes show which protocol follows. Read gathers bytes under one
 * deadline and calls Classify after each arrival, which judges everything received so far from the
 * start. A complete request head goes through ParseHead and AsksForH2c, and only an upgrade with
 * decodable settings fills in the request fields. Any doubt ends as HTTP/1.1, with the received
 * bytes kept for whoever serves the connection.
 */
#include "ConnectionOpening.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace glendrow::tools {

namespace {

constexpr std::string_view kPreface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The result is a view into the argument, so it lives only as long as that text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether a comma-separated header value holds `token`, in any case.
bool HasToken(std::string_view value, std::string_view token) {
  // Only the value is lowered, so `token` must be given in lower case. For "Upgrade,
  // HTTP2-Settings" the first round compares "upgrade", the second "http2-settings".
  while (!value.empty()) {
    const std::size_t comma = std::min(value.find(','), value.size());
    if (Lower(Trim(value.substr(0, comma))) == token) return true;
    // The last item has no comma, so the prefix is capped at what remains, which empties the view
    // and ends the loop.
    value.remove_prefix(std::min(comma + 1, value.size()));
  }
  return false;
}

// HTTP2-Settings is base64url without padding.
std::optional<std::string> DecodeBase64Url(std::string_view text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    // A character outside the alphabet, "=" included, rejects the whole text.
    int value = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '-'             ? 62
                : c == '_'             ? 63
                                       : -1;
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    // Each character adds six bits and a byte leaves once eight are waiting. "TWE" gives 19, 22
    // and 4: after two characters 12 bits hold 1238, and 1238 >> 4 is 77, "M"; the third brings
    // the count to 10 and yields "a". The two bits left over are dropped.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xff));
    }
  }
  return out;
}

struct Head {
  std::string method, target, version;
  std::vector<std::pair<std::string, std::string>> fields;  // names in lower case

  // Repeated headers are kept apart so that callers can count them. The views point into this
  // Head, which must outlive them.
  std::vector<std::string_view> All(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const auto& [field, value] : fields)
      if (field == name) values.push_back(value);
    return values;
  }
};

Head ParseHead(std::string_view head) {
  Head parsed;
  std::size_t lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t first = requestLine.find(' '), last = requestLine.rfind(' ');
  // Without two separate spaces the method, target and version stay empty, so AsksForH2c refuses
  // the request.
  if (first != std::string_view::npos && last > first) {
    parsed.method = requestLine.substr(0, first);
    parsed.target = requestLine.substr(first + 1, last - first - 1);
    parsed.version = requestLine.substr(last + 1);
  }
  // The head must end with the line break of its last header; the loop stops there, and a request
  // without headers never enters it.
  while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    std::string_view line = head.substr(start, lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    parsed.fields.emplace_back(Lower(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
  }
  return parsed;
}

bool AsksForH2c(const Head& head) {
  const auto upgrade = head.All("upgrade"), connection = head.All("connection");
  const auto settings = head.All("http2-settings"), length = head.All("content-length");
  auto any = [](const std::vector<std::string_view>& values, std::string_view token) {
    return std::any_of(values.begin(), values.end(), [&](std::string_view v) { return HasToken(v, token); });
  };
  // A body would sit between the head and the HTTP/2 frames, so any transfer-encoding or nonzero
  // length rules the upgrade out. No Content-Length at all passes, as all_of holds for an empty
  // list.
  return (head.method == "GET" || head.method == "HEAD") && head.version == "HTTP/1.1" &&
         any(upgrade, "h2c") && settings.size() == 1 && any(connection, "upgrade") &&
         any(connection, "http2-settings") && head.All("transfer-encoding").empty() &&
         std::all_of(length.begin(), length.end(), [](std::string_view v) { return v == "0"; });
}

}  // namespace

bool ConnectionOpening::Classify(std::size_t maxHead) {
  const std::string_view bytes = received;
  // This must come before the search for a blank line: the preface has one after its first 18
  // bytes, so a partly received preface would otherwise pass for a finished HTTP/1.1 head. Fewer
  // than 24 matching bytes ask for more.
  if (kPreface.starts_with(bytes.substr(0, kPreface.size()))) {
    if (bytes.size() < kPreface.size()) return false;
    kind = Kind::Preface;
    return true;
  }
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string_view::npos) {
    kind = Kind::Http1;
    // An unfinished head asks for more bytes until it outgrows the limit, and is then left to
    // HTTP/1.1.
    return bytes.size() > maxHead;
  }
  kind = Kind::Http1;
  // The first two of the four end bytes are kept, as ParseHead needs the last header's line break.
  const Head head = ParseHead(bytes.substr(0, end + 2));
  if (!AsksForH2c(head)) return true;
  const auto decoded = DecodeBase64Url(head.All("http2-settings").front());
  if (!decoded) return true;
  kind = Kind::Upgrade;
  method = head.method;
  target = head.target;
  settings = *decoded;
  // Bytes from here on came after the request and are still in `received`.
  headLength = end + 4;
  return true;
}

ConnectionOpening ConnectionOpening::Read(int sock, int stopFd, std::chrono::milliseconds limit,
                                          std::size_t maxHead) {
  ConnectionOpening opening;
  // The deadline is fixed once, so a client sending a byte at a time cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready[2] = {{sock, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // Less than a millisecond left rounds down to zero and counts as expired; a negative timeout
    // would make poll wait forever.
    if (left.count() <= 0 || poll(ready, 2, static_cast<int>(left.count())) <= 0 || ready[1].revents) break;
    const ssize_t got = recv(sock, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    opening.received.append(buffer, static_cast<std::size_t>(got));
    if (opening.Classify(maxHead)) return opening;
  }
  // What came is left to HTTP/1.1, which answers or times out as it always has.
  opening.kind = opening.received.empty() ? Kind::Closed : Kind::Http1;
  return opening;
}

}  // namespace glendrow::tools
