// CurlHttp over TLS against the content server serving HTTPS on loopback: the peer's certificate
// and host name are checked, and a private CA file is trusted on top of the system store.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/services/http/CurlHttp.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

using test::ContentServerProcess;
using test::TempDir;

// Self-signed test certificates, valid until 2126: one names 127.0.0.1, the other another host.
const char* kLoopbackCert = R"(-----BEGIN CERTIFICATE-----
MIIBojCCAUigAwIBAgIUQkhVrGV6ZZuQdaDKCSiopamUH3swCgYIKoZIzj0EAwIw
HTEbMBkGA1UEAwwSZ2xlbmRyb3cgdGVzdCBsb29wMCAXDTI2MTIyMzEzMTUyOFoY
DzIxMjYxMTI5MTMxNTI4WjAdMRswGQYDVQQDDBJnbGVuZHJvdyB0ZXN0IGxvb3Aw
WTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAASlHagPs72/pqk/8VAe9xSlTChrLHBZ
9SJRBbcVHqq+w2ZkNTTszGj+tglxVpcuvCdncssEGQJRY4m+XdwDQs4+o2QwYjAd
BgNVHQ4EFgQUocNaXXaUs07PQiGNGicKaKrgAzswHwYDVR0jBBgwFoAUocNaXXaU
s07PQiGNGicKaKrgAzswDwYDVR0RBAgwBocEfwAAATAPBgNVHRMBAf8EBTADAQH/
MAoGCCqGSM49BAMCA0gAMEUCIQD510meR6aVGJmLra/9gBq3YYZQJ/4tiRBW68aO
CUi+AQIgM5dx8IhWWbt3n0fJZdZt8ruaDLrf2MCKZwHlJRsH1B8=
-----END CERTIFICATE-----
)";
const char* kLoopbackKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQghzexLomWEhL/GBjv
nz10t8cr3vMJxLlfKkH+F8hTw5OhRANCAASlHagPs72/pqk/8VAe9xSlTChrLHBZ
9SJRBbcVHqq+w2ZkNTTszGj+tglxVpcuvCdncssEGQJRY4m+XdwDQs4+
-----END PRIVATE KEY-----
)";
const char* kOtherHostCert = R"(-----BEGIN CERTIFICATE-----
MIIBsTCCAVegAwIBAgIUfKvAmZ8XsFxZtX09P6n5bfYUFqswCgYIKoZIzj0EAwIw
HjEcMBoGA1UEAwwTZ2xlbmRyb3cgdGVzdCBvdGhlcjAgFw0yNjEyMjMxMzE1Mjha
GA8yMTI2MTEyOTEzMTUyOFowHjEcMBoGA1UEAwwTZ2xlbmRyb3cgdGVzdCBvdGhl
cjBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABA5bHAaKsm0XZfz+nRJiqVsWNHQo
QW0fIZv3i2PSC9WxxhkbZ+1cfX4dVmHjhxW+2oDFYUITRUttpadttBBS/OCjcTBv
MB0GA1UdDgQWBBQ9cJSPvbthAPQBfAQo7ka80dZuCDAfBgNVHSMEGDAWgBQ9cJSP
vbthAPQBfAQo7ka80dZuCDAcBgNVHREEFTATghFlbHNld2hlcmUuaW52YWxpZDAP
BgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0gAMEUCIHH6Izy1/u2N6wA1VhXG
NEqu6ywXSq+nI2VAkJdJJSSYAiEA1YnPawhSAR8kHPc2fMBrUPXwY4mPnfOmqakB
zGYgcG8=
-----END CERTIFICATE-----
)";
const char* kOtherHostKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgwNd+F1QOsN8Vxb0U
Hk1nKSaajs2iwYTAoF01uqgVifqhRANCAAQOWxwGirJtF2X8/p0SYqlbFjR0KEFt
HyGb94tj0gvVscYZG2ftXH1+HVZh44cVvtqAxWFCE0VLbaWnbbQQUvzg
-----END PRIVATE KEY-----
)";

std::string Write(const TempDir& dir, const std::string& name, const std::string& content) {
  auto path = dir.path() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

std::shared_ptr<HttpRequest> Fetch(Http& http, const std::string& url) {
  auto request = http.Get(url);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(request->isDone()) << url;
  return request;
}

TEST(HttpTlsTest, VerifiesPeerCertificateAndHostName) {
  TempDir dir;
  std::string root = (dir.path() / "root").string();
  Write(dir, "root/api/v1/birds.json", R"({"data":[]})");
  std::string loopbackCert = Write(dir, "loopback.crt", kLoopbackCert);
  std::string loopbackKey = Write(dir, "loopback.key", kLoopbackKey);
  std::string otherCert = Write(dir, "other.crt", kOtherHostCert);
  std::string otherKey = Write(dir, "other.key", kOtherHostKey);
  ContentServerProcess loopback({"--root", root, "--tls-cert", loopbackCert, "--tls-key", loopbackKey});
  ContentServerProcess otherHost({"--root", root, "--tls-cert", otherCert, "--tls-key", otherKey});
  ASSERT_TRUE(loopback.baseUrl().starts_with("https://127.0.0.1:")) << loopback.baseUrl();

  struct Case {
    std::string name;
    std::string baseUrl;
    std::string caFile;
    bool succeeds;
  };
  const Case cases[] = {
      {"trusted private CA", loopback.baseUrl(), loopbackCert, true},
      {"unknown CA", loopback.baseUrl(), "", false},
      {"certificate for another host", otherHost.baseUrl(), otherCert, false},
  };
  for (const auto& c : cases) {
    CurlHttp http(HttpSettings{.caFile = c.caFile});
    auto request = Fetch(http, c.baseUrl + "api/v1/birds");
    EXPECT_EQ(request->error().empty(), c.succeeds) << c.name << ": " << request->error();
    EXPECT_EQ(request->text() == R"({"data":[]})", c.succeeds) << c.name;
  }
}

}  // namespace
}  // namespace glendrow::platform
