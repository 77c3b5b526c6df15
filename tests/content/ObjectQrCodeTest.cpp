// The code text posted at an object and the exact match the check-in applies to scanned values.

#include "content/ObjectQrCode.h"

#include <gtest/gtest.h>

#include <limits>

#include "content/APICaller.h"

namespace glendrow::content {
namespace {

// Both base addresses end in a slash and the expected texts hold just one before "admin", so this
// is the form of base the stores of codes are given. The largest 32-bit id checks that the number
// is written out in full, without grouping or sign.
TEST(ObjectQrCodeTest, IsTheBaseAddressTheCheckInPathAndTheDecimalId) {
  EXPECT_EQ(ObjectQrCode::For("https://glendrow.example/", 12),
            "https://glendrow.example/admin/lankytini-objektais/QR/12");
  EXPECT_EQ(ObjectQrCode::For("https://a.lt/", std::numeric_limits<std::int32_t>::max()),
            "https://a.lt/admin/lankytini-objektais/QR/2147483647");
}

TEST(ObjectQrCodeTest, OnlyTheExactTextOfTheObjectMatches) {
  // For(12) takes no base of its own and reads the address held by APICaller, so it has to be set
  // first.
  APICaller::SetBaseAddress("https://glendrow.example/");
  const std::string right = "https://glendrow.example/admin/lankytini-objektais/QR/12";
  EXPECT_EQ(ObjectQrCode::For(12), right);
  EXPECT_TRUE(ObjectQrCode::Matches(right, 12));
  // Each entry differs from the right text in one respect, such as a leading zero, letter case or
  // scheme. The endings 13 and 1 show that neither a neighbouring id nor a mere prefix passes.
  const char* wrong[] = {
      "https://glendrow.example/admin/lankytini-objektais/QR/012",
      "https://glendrow.example/admin/lankytini-objektais/QR/12/",
      "https://glendrow.example/admin/lankytini-objektais/qr/12",
      "HTTPS://glendrow.example/admin/lankytini-objektais/QR/12",
      "http://glendrow.example/admin/lankytini-objektais/QR/12",
      " https://glendrow.example/admin/lankytini-objektais/QR/12",
      "https://glendrow.example/admin/lankytini-objektais/QR/13",
      "https://glendrow.example/admin/lankytini-objektais/QR/1",
      "",
  };
  for (const char* value : wrong) EXPECT_FALSE(ObjectQrCode::Matches(value, 12)) << value;
  // The address is static and outlives the test, so it is emptied again for whatever runs next in
  // the same process.
  APICaller::SetBaseAddress({});
}

}  // namespace
}  // namespace glendrow::content
