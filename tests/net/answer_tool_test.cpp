// answer_tool_test.cpp: the varnik-answer program as a site owner uses it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sha256.h"
#include "platform/signature.h"
#include "platform/temp_folder.h"
#include "update/check_answer.h"
#include "update/signed_release.h"
#include "update/update_check.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
};

// Runs the tool with `input` on stdin; stderr goes to a file so stdout stays clean.
ToolRun runTool(const std::string& mode, const std::string& input) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto in = dir / ("varnik-answer-in-" + std::to_string(::getpid()));
  std::ofstream(in, std::ios::binary) << input;
  const std::string command =
      std::string(VARNIK_ANSWER_TOOL) + " " + mode + " < " + in.string() + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  std::filesystem::remove(in);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(AnswerTool, EncodesWhatTheProgramReadsAndDecodesItBack) {
  const std::string json = R"({"isupdate":"1","ver":"1.8","updateurl":"http://h/u/pkg.7z"})";
  const ToolRun encoded = runTool("encode", json);
  ASSERT_EQ(encoded.status, 0);
  const auto answer = varnik::parseCheckAnswer(encoded.out);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text("updateurl"), "http://h/u/pkg.7z");

  const ToolRun decoded = runTool("decode", encoded.out);
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, json + "\n");
}

TEST(AnswerTool, RefusesWhatIsNotAnAnswer) {
  const struct {
    const char* mode;
    std::string input;
  } cases[] = {
      {"encode", "[1,2]"}, {"encode", "not json"}, {"decode", "!!!!"},
      {"decode", "abc"},   {"frobnicate", "{}"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.mode, c.input);
    EXPECT_EQ(run.status, 2) << c.mode << " " << c.input;
    EXPECT_EQ(run.out, "") << c.mode << " " << c.input;
  }
}

}  // namespace

namespace {

// A site owner's round: a key, then a signed offer of an archive that the program accepts.
TEST(AnswerTool, PublishesAnOfferTheKeysBuildAccepts) {
  auto folder = varnik::PrivateTempFolder::create();
  ASSERT_TRUE(folder);
  const std::string key = (folder->path() / "release.pem").string();
  const std::string archive = (folder->path() / "update.zip").string();
  std::ofstream(archive, std::ios::binary) << "archive bytes";
  const ToolRun keygen = runTool("keygen " + key, "");
  ASSERT_EQ(keygen.status, 0);
  ASSERT_EQ(keygen.out.size(), 65U);  // 64 hex digits and a line break
  const std::string publicKey = keygen.out.substr(0, 64);

  const std::string url = "https://example.org/numvex/update.zip";
  for (const bool forced : {false, true}) {
    const ToolRun published =
        runTool("publish --key " + key + " --version 1.8 --platform win64 --url " + url +
                    (forced ? " --force " : " ") + archive,
                "");
    ASSERT_EQ(published.status, 0);
    const auto answer = varnik::parseCheckAnswer(published.out);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text("isupdate"), "1");
    EXPECT_EQ(answer->text("forceupdate"), forced ? "1" : "0");
    EXPECT_EQ(answer->text("ver"), "1.8");
    EXPECT_EQ(answer->text("updateurl"), url);
    EXPECT_EQ(answer->text("sha256"), varnik::sha256Hex("archive bytes"));
    EXPECT_EQ(answer->text("size"), "13");
    EXPECT_EQ(answer->text("platform"), "win64");
    EXPECT_EQ(varnik::offerRefusal(*answer, "numvex", "1.7", publicKey, "win64"), "");
  }
  // Bad requests print nothing; the platform is never guessed.
  for (const std::string& bad :
       {"publish --key " + key + " --version 1.8 --platform win64 " + archive,
        "publish --key " + key + " --version 1.8 --url u " + archive,
        "publish --key " + key + " --version 1.8 --platform Win64 --url u " + archive,
        "publish --key " + key + " --version one --platform win64 --url u " + archive,
        "publish --key /nonexistent --version 1.8 --platform win64 --url u " + archive,
        "manifest --version 1.8 " + folder->path().string(), "keygen " + key}) {
    const ToolRun run = runTool(bad, "");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
  }
}

// One site, three builds: each platform's answer lands in the file its builds ask for, taken by
// those builds and refused by the others; the 32-bit Windows answer keeps the shared address
// and the form programs from before platforms verify (no "platform" key).
TEST(AnswerTool, PublishesEachPlatformToItsOwnFile) {
  auto folder = varnik::PrivateTempFolder::create();
  ASSERT_TRUE(folder);
  const std::string key = (folder->path() / "release.pem").string();
  const std::string archive = (folder->path() / "update.zip").string();
  std::ofstream(archive, std::ios::binary) << "archive bytes";
  const ToolRun keygen = runTool("keygen " + key, "");
  ASSERT_EQ(keygen.status, 0);
  const std::string publicKey = keygen.out.substr(0, 64);
  const std::filesystem::path site = folder->path() / "site";
  struct Row {
    const char* platform;
    const char* file;
  };
  const Row rows[] = {{"win32", "verify_numvex.php"},
                      {"win64", "verify_numvex-win64.php"},
                      {"linux-x86_64", "verify_numvex-linux-x86_64.php"}};
  for (const Row& row : rows) {
    const ToolRun published =
        runTool("publish --key " + key + " --version 1.8 --platform " + row.platform +
                    " --url https://example.org/u.zip --site " + site.string() + " " + archive,
                "");
    ASSERT_EQ(published.status, 0) << row.platform;
    const std::filesystem::path file = site / "ext" / "verify" / row.file;
    EXPECT_EQ(published.out, file.string() + "\n");
  }
  for (const Row& row : rows) {
    std::ifstream in(site / "ext" / "verify" / row.file, std::ios::binary);
    const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto answer = varnik::parseCheckAnswer(body);
    ASSERT_TRUE(answer) << row.file;
    EXPECT_EQ(answer->text("platform"), std::string(row.platform) == "win32" ? "" : row.platform);
    for (const Row& build : rows) {
      const varnik::OfferVerdict verdict =
          varnik::judgeOffer(*answer, "numvex", "1.7", publicKey, build.platform);
      EXPECT_EQ(verdict.status,
                &build == &row ? varnik::OfferStatus::Usable : varnik::OfferStatus::OtherPlatform)
          << row.file << " read by " << build.platform << ": " << verdict.why;
    }
  }
  // The shared address's answer verifies as the programs before platforms verify it.
  std::ifstream in(site / "ext" / "verify" / "verify_numvex.php", std::ios::binary);
  const std::string sharedBody{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
  const auto shared = varnik::parseCheckAnswer(sharedBody);
  ASSERT_TRUE(shared);
  const varnik::SignedRelease before{.appKey = "numvex",
                                     .version = "1.8",
                                     .url = "https://example.org/u.zip",
                                     .sha256 = varnik::sha256Hex("archive bytes"),
                                     .size = 13,
                                     .forced = false};
  EXPECT_TRUE(varnik::verifyReleaseSignature(publicKey, varnik::signedMessage(before),
                                             shared->text("sig")));
}

}  // namespace
