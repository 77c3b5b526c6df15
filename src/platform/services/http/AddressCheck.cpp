/*
 * Judges server addresses by their text alone, without looking up or contacting a host. Split
 * applies the rules common to both kinds of address and separates scheme and host; each public
 * check then adds its own rules. The first broken rule supplies the reason returned.
 */
#include "platform/services/http/AddressCheck.h"

#include <algorithm>
#include <charconv>

namespace glendrow::platform {
namespace {

struct Parts {
  std::string scheme;
  std::string host;
  std::string why;  // set when the address cannot be read
};

// The whole text must be a number from 1 to 65535. Empty text, trailing characters and overflow
// all fail, so "host:" and "host:80x" are refused.
bool ValidPort(const std::string& port) {
  int value = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  return error == std::errc{} && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

Parts Split(const std::string& address) {
  Parts parts;
  auto bad = [&](const char* why) {
    parts.why = why;
    return parts;
  };
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
    return bad("must not contain spaces or control characters");
  if (address.find_first_of("?#\\") != std::string::npos) return bad("must not contain '?', '#' or '\\'");
  auto colon = address.find("://");
  if (colon == std::string::npos) return bad("expected an http or https address");
  parts.scheme = address.substr(0, colon);
  if (parts.scheme != "https" && parts.scheme != "http") return bad("expected an http or https address");
  std::string rest = address.substr(colon + 3);
  std::string authority = rest.substr(0, rest.find('/'));
  if (authority.find('@') != std::string::npos) return bad("must not carry a user name or password");
  std::string port;
  // An IPv6 host contains colons itself, so its port is looked for only after the closing bracket.
  if (authority.starts_with("[")) {
    auto close = authority.find(']');
    if (close == std::string::npos) return bad("has an unclosed '[' in its host");
    parts.host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return bad("has text after its host");
      port = authority.substr(close + 2);
      if (!ValidPort(port)) return bad("has a bad port");
    }
  } else {
    auto portColon = authority.find(':');
    parts.host = authority.substr(0, portColon);
    if (portColon != std::string::npos && !ValidPort(authority.substr(portColon + 1)))
      return bad("has a bad port");
  }
  if (parts.host.empty() || parts.host == "[]") return bad("has no host");
  return parts;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // The prefix alone is not enough, as "127.example.com" is an ordinary name; all four parts must
  // be numbers from 0 to 255.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  std::size_t start = 0;
  // The <= lets an empty last part be examined and refused, as in "127.0.0.1.".
  while (start <= host.size()) {
    auto end = host.find('.', start);
    if (end == std::string::npos) end = host.size();
    int octet = -1;
    auto [p, error] = std::from_chars(host.data() + start, host.data() + end, octet);
    if (error != std::errc{} || p != host.data() + end || octet < 0 || octet > 255) return false;
    if (end == host.size()) break;
    ++dots;
    start = end + 1;
  }
  // Short forms such as "127.1" pass the loop with too few dots and are refused here.
  return dots == 3;
}

std::string CheckContentBaseAddress(const std::string& address) {
  Parts parts = Split(address);
  if (!parts.why.empty()) return parts.why;
  if (parts.scheme == "http" && !IsLoopbackHost(parts.host))
    return "plain http is allowed only for a loopback host; use https";
  if (!address.ends_with("/")) return "must end with '/'";
  return {};
}

// Unlike the content address, plain http is accepted here for any host.
std::string CheckMapServiceAddress(const std::string& address) {
  Parts parts = Split(address);
  if (!parts.why.empty()) return parts.why;
  if (address.ends_with("/")) return "must not end with '/'";
  return {};
}

}  // namespace glendrow::platform
