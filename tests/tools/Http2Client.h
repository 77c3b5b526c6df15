#pragma once
// One GET through libcurl's easy interface, for the content server's HTTP/2 tests: by prior
// knowledge, by an upgrade, or as plain HTTP/1.1. The path goes as given ("..", percent escapes),
// and the answer tells which protocol carried it and how it ended.

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace glendrow::test {

struct Http2Response {
  long version = 0;  // CURL_HTTP_VERSION_1_1 or CURL_HTTP_VERSION_2_0
  long status = 0;
  std::map<std::string, std::string> headers;  // of the last answer, names in lower case
  std::string body;
  CURLcode result = CURLE_OK;
};

inline std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Http2Response*>(user)->body.append(data, size * count);
  return size * count;
}

inline std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& headers = static_cast<Http2Response*>(user)->headers;
  std::string line(data, size * count);
  if (line.starts_with("HTTP/")) headers.clear();
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon), value = line.substr(colon + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of("\r\n ") + 1);
    headers[name] = value;
  }
  return size * count;
}

// `httpVersion` is CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE, CURL_HTTP_VERSION_2_0 (upgrade) or _1_1.
inline Http2Response Http2Get(const std::string& url, long httpVersion, long timeoutMs = 10000) {
  Http2Response response;
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, httpVersion);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response);
  response.result = curl_easy_perform(easy);
  curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &response.version);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(easy);
  return response;
}

}  // namespace glendrow::test
