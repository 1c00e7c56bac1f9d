// varnik_answer.cpp: the site's side of the answer format and of signed updates.
//
//   varnik-answer encode   < answer.json  > answer.txt
//   varnik-answer decode   < answer.txt   > answer.json
//   varnik-answer keygen KEYFILE
//       Writes a new Ed25519 private key to KEYFILE (PEM, mode 0600) and prints its public key
//       as 64 hex digits: the value of the VARNIK_UPDATE_KEY build setting.
//   varnik-answer publish --key KEYFILE --version V --url URL [--force] [--release FOLDER] ARCHIVE
//       Prints the encoded answer offering ARCHIVE, to be served at URL, as version V: every
//       key filled in ("sha256", "size" and "sig" too), signed with KEYFILE. With --release,
//       first signs the manifest of the release in FOLDER (varnik-release.manifest, written
//       into it) and writes ARCHIVE as a zip of FOLDER's files.
//   varnik-answer manifest [--key KEYFILE] --version V FOLDER
//       Writes FOLDER/varnik-release.manifest: every file's path, size, SHA-256 and whether it
//       is a program, signed with KEYFILE (without one: unsigned).
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "startup/identity.h"
#include "platform/sha256.h"
#include "platform/signature.h"
#include "update/answer_codec.h"
#include "update/check_answer.h"
#include "update/signed_release.h"
#include "tools/release_zip.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "varnik-answer: " << message << '\n';
  return 2;
}

constexpr const char* kUsage =
    "usage: varnik-answer encode|decode\n"
    "       varnik-answer keygen KEYFILE\n"
    "       varnik-answer publish --key KEYFILE --version V --url URL [--force]\n"
    "                             [--release FOLDER] ARCHIVE\n"
    "       varnik-answer manifest [--key KEYFILE] --version V FOLDER";

int encode(const std::string& input) {
  const std::string encoded = varnik::encodeAnswer(input);
  // What the program would read back must be an answer, or the site would serve garbage.
  if (!varnik::parseCheckAnswer(encoded)) {
    return fail("input is not a JSON object the program can read (at most " +
                std::to_string(varnik::kMaxAnswerBytes * 3 / 4) + " bytes)");
  }
  std::cout << encoded << '\n';
  return 0;
}

int decode(const std::string& input) {
  const auto decoded = varnik::decodeAnswer(input);
  if (!decoded) return fail("input is not an encoded answer");
  if (!varnik::CheckAnswer::fromJson(*decoded)) return fail("decoded text is not a JSON object");
  std::cout << *decoded;
  if (decoded->empty() || decoded->back() != '\n') std::cout << '\n';
  return 0;
}

int keygen(const std::string& keyFile) {
  std::string error;
  const auto publicKey = varnik::writeNewSigningKey(keyFile, error);
  if (!publicKey) return fail(error);
  std::cout << *publicKey << '\n';
  return 0;
}

int manifest(const std::vector<std::string>& args) {
  std::string keyFile, version, folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--key" && hasValue) {
      keyFile = args[++i];
    } else if (args[i] == "--version" && hasValue) {
      version = args[++i];
    } else if (folder.empty() && !args[i].starts_with("--")) {
      folder = args[i];
    } else {
      return fail(kUsage);
    }
  }
  if (version.empty() || folder.empty()) return fail(kUsage);
  if (!varnik::isVersionName(version)) {
    return fail("the version must be dotted numbers, at most 32 characters");
  }
  const std::string why = varnik::writeSignedManifest(folder, varnik::kAppKey, version, keyFile);
  return why.empty() ? 0 : fail(why);
}

int publish(const std::vector<std::string>& args) {
  std::string keyFile, version, url, archive, releaseFolder;
  bool forced = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--key" && hasValue) {
      keyFile = args[++i];
    } else if (arg == "--version" && hasValue) {
      version = args[++i];
    } else if (arg == "--url" && hasValue) {
      url = args[++i];
    } else if (arg == "--force") {
      forced = true;
    } else if (arg == "--release" && hasValue) {
      releaseFolder = args[++i];
    } else if (archive.empty() && !arg.starts_with("--")) {
      archive = arg;
    } else {
      return fail(kUsage);
    }
  }
  if (keyFile.empty() || version.empty() || url.empty() || archive.empty()) return fail(kUsage);
  if (!varnik::isVersionName(version)) {
    return fail("the version must be dotted numbers, at most 32 characters");
  }
  if (!releaseFolder.empty()) {
    std::string why = varnik::writeSignedManifest(releaseFolder, varnik::kAppKey, version, keyFile);
    if (why.empty()) why = varnik::writeReleaseZip(releaseFolder, archive);
    if (!why.empty()) return fail(why);
  }
  std::ifstream in(archive, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot read " + archive);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  const auto sha256 = varnik::sha256HexOfFile(archive);
  if (!sha256) return fail("cannot read " + archive);
  const varnik::SignedRelease release{.appKey = std::string(varnik::kAppKey),
                                      .version = version,
                                      .url = url,
                                      .sha256 = *sha256,
                                      .size = size,
                                      .forced = forced};
  std::string error;
  const auto sig = varnik::signWithKeyFile(keyFile, varnik::signedMessage(release), error);
  if (!sig) return fail(error);
  const nlohmann::json answer = {{"isupdate", "1"},   {"forceupdate", forced ? "1" : "0"},
                                 {"ver", version},    {"updateurl", url},
                                 {"sha256", *sha256}, {"size", size},
                                 {"sig", *sig}};
  return encode(answer.dump());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string mode = args.empty() ? "" : args[0];
  if (mode == "keygen" && args.size() == 2) return keygen(args[1]);
  if (mode == "publish") return publish({args.begin() + 1, args.end()});
  if (mode == "manifest") return manifest({args.begin() + 1, args.end()});
  if ((mode != "encode" && mode != "decode") || args.size() != 1) return fail(kUsage);
  const std::string input{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
  return mode == "encode" ? encode(input) : decode(input);
}
