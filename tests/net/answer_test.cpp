// answer_test.cpp: the answer codec, reading the answer by key, and the check's decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/answer_codec.h"
#include "update/check_answer.h"
#include "update/update_channel.h"
#include "update/update_check.h"

namespace varnik {
namespace {

TEST(AnswerAlphabet, IsAPermutationOfTheBase64Table) {
  std::string ours(kAnswerAlphabet), standard(kBase64Table);
  std::sort(ours.begin(), ours.end());
  std::sort(standard.begin(), standard.end());
  EXPECT_EQ(ours, standard);
  EXPECT_NE(kAnswerAlphabet, kBase64Table);
}

// Applies the substitution by hand, independent of the codec, to pin the direction.
std::string substituteToOurs(const std::string& standardBase64) {
  std::string out = standardBase64;
  for (char& c : out) {
    const auto at = kBase64Table.find(c);
    if (at != std::string_view::npos) c = kAnswerAlphabet[at];
  }
  return out;
}

TEST(AnswerCodec, DecodesKnownBase64ThroughTheSubstitution) {
  // "{\"isupdate\":\"1\"}" in standard Base64.
  const std::string standard = "eyJpc3VwZGF0ZSI6IjEifQ==";
  const std::string body = substituteToOurs(standard);
  EXPECT_EQ(decodeAnswer(body), std::optional<std::string>("{\"isupdate\":\"1\"}"));
  EXPECT_EQ(encodeAnswer("{\"isupdate\":\"1\"}"), body);
  // Plain Base64 is not our answer: it decodes to something else or not at all.
  EXPECT_NE(decodeAnswer(standard), std::optional<std::string>("{\"isupdate\":\"1\"}"));
}

TEST(AnswerCodec, RoundTripsEveryLengthAndByte) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(decodeAnswer(encodeAnswer(bytes)), std::optional<std::string>(bytes)) << i;
    bytes.push_back(static_cast<char>(i * 37 + 11));
  }
  const std::string chinese = "{\"ver\":\"2.0 正式版\"}";
  EXPECT_EQ(decodeAnswer(encodeAnswer(chinese)), std::optional<std::string>(chinese));
}

TEST(AnswerCodec, IgnoresCrLfAndRejectsMalformedText) {
  const std::string body = encodeAnswer("{\"isupdate\":\"0\",\"ver\":\"1.8\"}");
  std::string broken = body;
  broken.insert(8, "\r\n");
  broken.insert(3, "\n");
  broken += "\r\n";
  EXPECT_EQ(decodeAnswer(broken), decodeAnswer(body));

  const std::vector<std::string> bad = {
      body.substr(1),                                        // length not a multiple of four
      body.substr(0, 4) + " " + body.substr(4, 3),           // a space is not ignored
      body.substr(0, 4) + "!" + body.substr(5),              // a character outside every table
      substituteToOurs("ab=c"),                              // padding in the middle
      substituteToOurs("a==="),                              // three padding characters
      std::string(kMaxAnswerBytes + 4, kAnswerAlphabet[0]),  // too large
  };
  for (const auto& text : bad) EXPECT_FALSE(decodeAnswer(text)) << text;
  EXPECT_EQ(decodeAnswer(""), std::optional<std::string>(""));
}

struct AnswerCase {
  const char* name;
  std::string body;
  CheckOutcome outcome;
  std::string isUpdate;
};

TEST(UpdateCheck, DecidesFromTheAnswer) {
  const std::vector<AnswerCase> cases = {
      {"empty body", "", CheckOutcome::NoAnswer, ""},
      {"garbage", "<html>502 Bad Gateway</html>", CheckOutcome::NoAnswer, ""},
      {"bad base64", encodeAnswer("{\"isupdate\":\"1\"}").substr(2), CheckOutcome::NoAnswer, ""},
      {"bad json", encodeAnswer("{\"isupdate\":\"1\""), CheckOutcome::NoAnswer, ""},
      {"array", encodeAnswer("[{\"isupdate\":\"1\"}]"), CheckOutcome::NoAnswer, ""},
      {"string", encodeAnswer("\"1\""), CheckOutcome::NoAnswer, ""},
      {"invalid utf-8", encodeAnswer("{\"isupdate\":\"1\",\"ver\":\"\xff\"}"),
       CheckOutcome::NoAnswer, ""},
      {"missing key", encodeAnswer("{\"ver\":\"1.8\"}"), CheckOutcome::NoAnswer, ""},
      {"empty value", encodeAnswer("{\"isupdate\":\"\"}"), CheckOutcome::NoAnswer, ""},
      {"null value", encodeAnswer("{\"isupdate\":null}"), CheckOutcome::NoAnswer, ""},
      {"zero", encodeAnswer("{\"isupdate\":\"0\"}"), CheckOutcome::Current, "0"},
      {"other text", encodeAnswer("{\"isupdate\":\"no\"}"), CheckOutcome::Current, "no"},
      {"one", encodeAnswer("{\"isupdate\":\"1\"}"), CheckOutcome::UpdateDue, "1"},
      {"number one", encodeAnswer("{\"isupdate\": 1}"), CheckOutcome::UpdateDue, "1"},
      {"bool", encodeAnswer("{\"isupdate\": true}"), CheckOutcome::Current, "true"},
      {"float", encodeAnswer("{\"isupdate\": 1.0}"), CheckOutcome::Current, "1.0"},
      {"split lines", encodeAnswer("{\"isupdate\":\"1\"}").insert(4, "\r\n"),
       CheckOutcome::UpdateDue, "1"},
      {"too deep",
       encodeAnswer("{\"isupdate\":\"1\",\"x\":" + std::string(40, '[') + std::string(40, ']') +
                    "}"),
       CheckOutcome::NoAnswer, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    const auto result = runUpdateCheck(
        [&](const std::string& url) {
          asked.push_back(url);
          return c.body;
        },
        "http://site.invalid/check");
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.answer.text("isupdate"), c.isUpdate) << c.name;
    EXPECT_EQ(asked, std::vector<std::string>{"http://site.invalid/check"}) << c.name;
  }
}

TEST(CheckAnswer, ReadsEveryKeyAsText) {
  const auto answer = parseCheckAnswer(encodeAnswer(
      R"({"isupdate":"1","forceupdate":0,"updateurl":"http://h/files/pkg.7z","ver":"1.8 测试",)"
      R"("sha256":"AB12","nested":{"a":[1,2]}})"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text("forceupdate"), "0");
  EXPECT_EQ(answer->text("updateurl"), "http://h/files/pkg.7z");
  EXPECT_EQ(answer->text("ver"), "1.8 测试");
  EXPECT_EQ(answer->text("nested"), R"({"a":[1,2]})");
  EXPECT_EQ(answer->text("absent"), "");
  EXPECT_EQ(expectedArchiveSha256(*answer), "AB12");
  EXPECT_EQ(expectedArchiveSha256(*CheckAnswer::fromJson("{}")), "");
}

// Each platform asks its own file, so a static site serves each build its own answer; the
// 32-bit Windows build keeps the shared address every build asked before.
TEST(UpdateCheck, AddressCarriesPlatformVersionAndMachine) {
  struct Case {
    const char* site;
    const char* platform;
    const char* machine;
    const char* address;
  };
  const Case cases[] = {
      {"http://varnik.invalid/", "win32", "0123456789",
       "http://varnik.invalid/ext/verify/verify_numvex.php?ver=1.7&diskcode=0123456789"},
      {"https://h/", "win32", "", "https://h/ext/verify/verify_numvex.php?ver=1.7&diskcode="},
      {"https://h/", "win64", "42",
       "https://h/ext/verify/verify_numvex-win64.php?ver=1.7&diskcode=42"},
      {"https://h/", "linux-x86_64", "42",
       "https://h/ext/verify/verify_numvex-linux-x86_64.php?ver=1.7&diskcode=42"},
      {"https://h/", "linux-aarch64", "",
       "https://h/ext/verify/verify_numvex-linux-aarch64.php?ver=1.7&diskcode="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkAddress(c.site, "numvex", c.platform, "1.7", c.machine), c.address)
        << c.platform;
  }
}

// A release that names no platform is the shared address's: only the 32-bit Windows build
// takes it.
TEST(UpdateCheck, AReleaseIsForOnePlatform) {
  struct Case {
    const char* named;
    const char* own;
    bool taken;
  };
  const Case cases[] = {
      {"", "win32", true},
      {"win32", "win32", true},
      {"", "win64", false},
      {"", "linux-x86_64", false},
      {"win64", "win64", true},
      {"win64", "win32", false},
      {"win64", "linux-x86_64", false},
      {"linux-x86_64", "linux-x86_64", true},
      {"linux-x86_64", "linux-aarch64", false},
      {"WIN64", "win64", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isForPlatform(c.named, c.own), c.taken) << c.named << " for " << c.own;
  }
  EXPECT_EQ(platformToName("win32"), "");
  EXPECT_EQ(platformToName("win64"), "win64");
  for (const char* good : {"win32", "win64", "linux-x86_64"}) EXPECT_TRUE(isPlatformName(good));
  for (const char* bad : {"", "Win64", "win 64", "../x", "a/b", "x\n"}) {
    EXPECT_FALSE(isPlatformName(bad)) << bad;
  }
  EXPECT_FALSE(isPlatformName(std::string(33, 'a')));
}

}  // namespace
}  // namespace varnik
