// answer_tool_test.cpp: the varnik-answer program as a site owner uses it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sha256.h"
#include "platform/temp_folder.h"
#include "update/check_answer.h"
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
    const ToolRun published = runTool("publish --key " + key + " --version 1.8 --url " + url +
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
    EXPECT_EQ(varnik::offerRefusal(*answer, "numvex", "1.7", publicKey), "");
  }
  // Bad requests print nothing.
  for (const std::string& bad :
       {"publish --key " + key + " --version 1.8 " + archive,
        "publish --key " + key + " --version one --url u " + archive,
        "publish --key /nonexistent --version 1.8 --url u " + archive, "keygen " + key}) {
    const ToolRun run = runTool(bad, "");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
  }
}

}  // namespace
