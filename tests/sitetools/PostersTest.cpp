// The poster tool: the booklet for the sample content, rendered by an independent PDF renderer
// and shown to the app's QR scanner through the picture camera, gives every object's check-in
// code; hostile names still make complete posters or none; bad sources and flags stop the tool.

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <optional>

#include "PosterBook.h"
#include "SiteToolsSupport.h"
#include "content/ObjectQrCode.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ImageCamera.h"
#include "platform/services/camera/QrScanner.h"

namespace glendrow::tools {
namespace {

namespace fs = std::filesystem;
// Given to the tool and also used to build the expected codes, so the two must be the same string.
// It is https because the tool refuses plain http for a host that is not loopback.
const std::string kBase = "https://glendrow.example/";

// The check-in's use of the scanner: play the camera, scan, take the first value.
class CheckInProbe : public platform::Component {
 public:
  // Scanning starts from the ready listener, not straight after Play, as the camera has to deliver
  // first. The scanner is stopped on the first value, so `scanned` holds the first code read.
  void Awake() override {
    scanner.camera().Play();
    scanner.AddReadyListener([this] {
      scanner.Scan([this](const std::string&, const std::string& value) {
        scanned = value;
        scanner.Stop();
      });
    });
  }
  // The scanner is a plain member, not a component, so it moves on only when the probe passes each
  // engine frame to it.
  void Update() override { scanner.Update(); }
  platform::QrScanner scanner;
  std::optional<std::string> scanned;
};

// What the app's scanner reads from a picture file shown by the "image:" camera.
std::optional<std::string> ScanPicture(const std::string& png) {
  // The camera is a local object registered by pointer in a global service. It therefore has to
  // outlive the engine, which is why the engine sits in an inner scope, and it is unregistered
  // before the function returns.
  platform::ImageCamera camera(png);
  platform::CameraService::SetInstance(&camera);
  std::optional<std::string> scanned;
  {
    test::EngineFixture engine;
    // Added before the first Step, so that camera frames are delivered from the first frame on.
    platform::CameraFeed::AddFrameHook(engine.engine);
    auto& probe = platform::GameObject::Create("QRScan").AddComponent<CheckInProbe>();
    // At most 30 steps of 1/60 s, half a second of engine time. A picture without a readable code
    // ends the loop with `scanned` still empty, and the caller gets nullopt.
    for (int frame = 0; frame < 30 && !probe.scanned; ++frame) engine.Step(1.0 / 60);
    // The probe belongs to the engine, so its value is copied out before Shutdown.
    scanned = probe.scanned;
    engine.engine.Shutdown();
  }
  platform::CameraService::SetInstance(nullptr);
  return scanned;
}

// The pages of a PDF as PNG files rendered by poppler at `dpi`.
std::vector<std::string> Pages(const fs::path& pdf, const fs::path& folder, int dpi) {
  // pdftoppm adds the page number and ".png" to the given prefix, padded with zeros to equal width
  // (page-01 to page-17), so sorting by name gives page order. The folder should start out empty,
  // because every PNG in it is taken for a page.
  const auto run = test::RunProgram(
      "/usr/bin/pdftoppm", {"-r", std::to_string(dpi), "-png", pdf.string(), (folder / "page").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") pages.push_back(entry.path().string());
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The PDF's text, lines joined by spaces as wrapped names are.
std::string PdfText(const fs::path& pdf) {
  // The "-" sends the text to standard output, where RunProgram captures it, and UTF-8 lets the
  // tests search for Lithuanian names byte for byte.
  std::string text = test::RunProgram("/usr/bin/pdftotext", {"-enc", "UTF-8", pdf.string(), "-"}).out;
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Takes the stem first, so dashes in the directory names do not matter: "/tmp/a-b/poster-302.pdf"
// gives "poster-302", then "302", then 302. A name with no number after the dash makes stoi throw.
std::int32_t IdOf(const std::string& posterPath) {
  const auto name = fs::path(posterPath).stem().string();  // poster-<id>
  return std::stoi(name.substr(name.find('-') + 1));
}

TEST(PostersTest, EveryBookletPageOfTheSampleContentChecksInAtItsObject) {
  test::TempDir out, pages;
  const auto run = test::RunTool("glendrow-posters", {"--source", test::SampleContent().string(),
                                                      "--content-base-address", kBase, "--out", out.str()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The tool prints the path of each file it writes. Their order is kept, because the loop below
  // pairs the i-th id with the i-th booklet page; the booklet's own line is left out, as it has no
  // id.
  std::vector<std::int32_t> ids;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(".pdf") && !line.ends_with(PosterBook::bookletName)) ids.push_back(IdOf(line));
  ASSERT_EQ(ids.size(), 17u);

  const auto rendered = Pages(out.path() / PosterBook::bookletName, pages.path(), 100);
  // An assertion rather than an expectation, since the loop indexes both lists with one counter.
  ASSERT_EQ(rendered.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_TRUE(fs::exists(out.path() / PosterBook::FileName(ids[i])));
    const auto scanned = ScanPicture(rendered[i]);
    ASSERT_TRUE(scanned) << "page " << i + 1;
    EXPECT_EQ(*scanned, content::ObjectQrCode::For(kBase, ids[i]));
    // Matches takes no address, so the app's shared base address has to be set for the call. It is
    // cleared straight afterwards so that it does not leak into later scans or tests.
    content::APICaller::SetBaseAddress(kBase);
    EXPECT_TRUE(content::ObjectQrCode::Matches(*scanned, ids[i]));
    content::APICaller::SetBaseAddress({});
  }

  // ScanPicture returns only the text, so the first page is decoded again with ZXing directly to
  // learn its error correction level. H is the highest of the four QR levels and tolerates the
  // most damage to a printed code.
  const auto bytes = test::ReadFile(rendered.front());
  auto pixels = platform::ImageCodec::DecodePixels(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 4000, 4000);
  ASSERT_TRUE(pixels);
  const auto code =
      ZXing::ReadBarcode({pixels->rgba.data(), pixels->width, pixels->height, ZXing::ImageFormat::RGBX},
                         ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  EXPECT_EQ(code.ecLevel(), "H");
  // Finding the name as text shows that the PDF maps its glyphs back to Lithuanian letters, which
  // a look at the picture would not prove.
  EXPECT_NE(PdfText(out.path() / PosterBook::bookletName).find("Raganų kalnas"), std::string::npos);
}

TEST(PostersTest, HostileNamesGiveCompletePostersOrNone) {
  const std::string diacritics = "Ąą Čč Ęę Ėė Įį Šš Ųų Ūū Žž";
  // Twelve bytes a round, so the loop stops at 834 rounds and 10008 bytes. This name has spaces to
  // wrap at; the one of 10000 x's has none, so it cannot be broken between words.
  std::string huge;
  while (huge.size() < 10000) huge += "Ąžuolynas ";
  struct Case {
    std::string nameLt;
    bool written;
    std::string shown;  // a text the PDF must hold
    bool cut;           // warned of, and refused when cuts are refused
  } cases[] = {
      {"Paukščių takas " + diacritics, true, diacritics, false},
      {huge, true, "\xE2\x80\xA6", true},  // cut short with an ellipsis
      {std::string(10000, 'x'), true, "\xE2\x80\xA6", true},
      {"Tab\tand\nnew line", true, "Tab and new line", false},
      {"Ptakas \xE9\xB3\xA5 \xF0\x9F\x90\xA6", false, "", false},  // letters the font does not have
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nameLt.substr(0, 40));
    const PosterContent poster{7,          c.nameLt, "Bird path",
                               {"Nerija"}, {"Spit"}, content::ObjectQrCode::For(kBase, 7)};
    // The expectations are the same for both sizes: the larger sheet must not rescue a name of
    // 10000 bytes, nor the smaller one cut the ordinary names.
    for (PaperSize paper : {PaperSize::A4, PaperSize::A5}) {
      test::TempDir out;
      const PosterRun run = PosterBook::Write({poster}, paper, out.path());
      EXPECT_EQ(run.refused.empty(), c.written);
      EXPECT_EQ(fs::exists(out.path() / PosterBook::FileName(7)), c.written);
      // The book holds this one poster, so when it is refused there must be no booklet either, not
      // an empty one.
      EXPECT_EQ(fs::exists(out.path() / PosterBook::bookletName), c.written);
      // Asserted because the next check reads cut[0]. A cut name is a warning here: the poster is
      // written and `refused` stays empty.
      ASSERT_EQ(run.cut.size(), c.cut ? 1u : 0u);
      if (c.cut) {
        EXPECT_TRUE(run.cut[0].starts_with("object 7: the Lithuanian name is cut to fit: \"")) << run.cut[0];
      }
      if (c.written) {
        const std::string text = PdfText(out.path() / PosterBook::FileName(7));
        EXPECT_NE(text.find(c.shown), std::string::npos) << text.substr(0, 300);
      }
      // A fresh folder, so a file left by the run above cannot pass for one written by this run.
      test::TempDir strict;
      const PosterRun refusing = PosterBook::Write({poster}, paper, strict.path(), true);
      // With the last argument true, a name that would be cut moves from `cut` to `refused`. Of
      // the five cases only the diacritics and the tab and newline are then written; both long
      // names join the one the font cannot show.
      EXPECT_EQ(refusing.refused.empty(), c.written && !c.cut);
      EXPECT_TRUE(refusing.cut.empty());
      EXPECT_EQ(fs::exists(strict.path() / PosterBook::FileName(7)), c.written && !c.cut);
    }
  }
}

// A name that must be cut: the tool warns and succeeds, or with --strict refuses the poster.
TEST(PostersTest, ANameThatMustBeCutIsWarnedOfOrRefusedWhenStrict) {
  // No feed but routes is written here, and the run without --strict still succeeds, so the poster
  // tool does not depend on the other three.
  test::TempDir content;
  test::ContentFolder folder(content.path());
  nlohmann::json object = test::Object(301, 1, 1, {1}, 55.3, 21.0);
  // The run of 40 x's cannot be wrapped at a space, and the words around it make the whole too
  // long for two lines. Only the English name is changed, and the expected message must say so.
  object["name_en"] =
      "The " + std::string(40, 'x') + " of a very long name that no poster box can hold in two lines";
  folder.Feed("routes", {{{"id", 10}, {"name_lt", "Nerija"}, {"name_en", "Spit"}, {"routeobjs", {object}}}});
  struct Case {
    bool strict;
    int status;
    std::string message;
    bool written;
  } cases[] = {
      {false, 0, "glendrow-posters: warning: object 301: the English name is cut to fit: \"", true},
      {true, 1, "glendrow-posters: refused object 301: the English name is cut to fit: \"", false},
  };
  // Each case gets its own output folder; otherwise the poster from the first run would still be
  // there when the strict run is expected to have written none.
  for (const Case& c : cases) {
    test::TempDir out;
    std::vector<std::string> arguments{"--source", content.str(), "--content-base-address",
                                       kBase,      "--out",       out.str()};
    if (c.strict) arguments.push_back("--strict");
    const auto run = test::RunTool("glendrow-posters", arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(fs::exists(out.path() / PosterBook::FileName(301)), c.written);
  }
}

TEST(PostersTest, APosterWhoseCodeDoesNotReadBackIsNotWritten) {
  // Far longer than any address: the densest code that still fits reads on A4 but its modules
  // are too small to read on A5 at the check's resolution.
  struct Case {
    // The length of the code's text in bytes. The largest QR code holds 1273 bytes at level H, so
    // 1270 just fits, while 3000 is beyond even the 2953 bytes of the lowest level.
    std::size_t length;
    PaperSize paper;
    std::string problem;
  } cases[] = {
      {1270, PaperSize::A4, ""},
      {1270, PaperSize::A5, "does not read at 150 dpi"},
      {3000, PaperSize::A4, "does not fit a QR code"},
  };
  for (const auto& c : cases) {
    test::TempDir out;
    // The code text is passed in directly instead of being made by ObjectQrCode::For, so its
    // length can be chosen freely.
    const PosterContent poster{7, "Kopos", "Dunes", {"Nerija"}, {"Spit"}, std::string(c.length, 'a')};
    const PosterRun run = PosterBook::Write({poster}, c.paper, out.path());
    // One refusal or none, asserted because refused[0] is read next. An empty `problem` marks the
    // case that must succeed.
    ASSERT_EQ(run.refused.size(), c.problem.empty() ? 0u : 1u) << c.length;
    if (!c.problem.empty()) {
      EXPECT_NE(run.refused[0].find(c.problem), std::string::npos) << run.refused[0];
    }
    EXPECT_EQ(fs::exists(out.path() / PosterBook::FileName(7)), c.problem.empty());
    EXPECT_EQ(fs::exists(out.path() / PosterBook::bookletName), c.problem.empty());
  }
}

TEST(PostersTest, BadSourcesAndFlagsStopTheTool) {
  test::TempDir out, broken;
  // The id is 4294967296, which is 2 to the power of 32 and so too large for a 32-bit id. The body
  // is valid JSON, and it is the decoding into records that has to fail.
  test::ContentFolder(broken.path()).RawFeed("routes", R"({"data": [{"id": 4294967296}]})");
  const std::string sample = test::SampleContent().string();
  // Status 2 is for a source, address or flag the tool cannot work with; status 1 is for a sound
  // request that finds nothing, such as id 999. The id 2147483648 is one above the largest signed
  // 32-bit value, so it is turned down as a flag and not looked up.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"--source", "http://127.0.0.1:1/", "--out", out.str()}, 2, "cannot fetch the routes feed"},
      {{"--source", broken.str(), "--content-base-address", kBase, "--out", out.str()},
       2,
       "the routes feed does not decode"},
      {{"--source", sample, "--out", out.str()}, 2, "--content-base-address"},
      {{"--source", sample, "--content-base-address", "http://glendrow.example/", "--out", out.str()},
       2,
       "the app refuses the content base address http://glendrow.example/: plain http is allowed only for a "
       "loopback host; use https"},
      {{"--source", sample, "--content-base-address", "https://glendrow.example/a b/", "--out", out.str()},
       2,
       "the app refuses the content base address https://glendrow.example/a b/: must not contain spaces"},
      {{"--source", sample, "--content-base-address", "https://user@glendrow.example/", "--out", out.str()},
       2,
       "must not carry a user name or password"},
      {{"--source", sample, "--content-base-address", kBase, "--out", out.str(), "--id", "2147483648"},
       2,
       "--id"},
      {{"--source", sample, "--content-base-address", kBase, "--out", out.str(), "--paper", "A3"},
       2,
       "--paper"},
      {{"--source", sample, "--content-base-address", kBase, "--out", out.str(), "--id", "999"},
       1,
       "no object has the id 999"},
  };
  for (const auto& c : cases) {
    const auto run = test::RunTool("glendrow-posters", c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // All the cases share `out`, so this one check covers every run of the loop. It has to stand
  // before the run below, which does write a booklet there.
  EXPECT_FALSE(fs::exists(out.path() / PosterBook::bookletName)) << "nothing to put in a booklet";

  // The counterpart to the failures: with a valid id the same folder receives the single poster
  // and also a booklet that contains it.
  const auto one = test::RunTool("glendrow-posters", {"--source", sample, "--content-base-address", kBase,
                                                      "--out", out.str(), "--id", "302", "--paper", "A5"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_TRUE(fs::exists(out.path() / PosterBook::FileName(302)));
  EXPECT_NE(PdfText(out.path() / PosterBook::bookletName).find("Object ID: 302"), std::string::npos);
}

}  // namespace
}  // namespace glendrow::tools
