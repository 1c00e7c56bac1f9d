// online_protocol.h: what the game and its companion varnik-online say to each other: the
// companion's arguments, and the lines it writes about an update. Both sides use these
// functions, so the format lives in one place.
//
//   varnik-online fetch URL
//   varnik-online update URL SHA256|- SIZE|- VERSION|- PROGRAM_FOLDER
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/download_progress.h"
#include "update/offer.h"

namespace varnik {

// The start-up check: the companion fetches the address and writes the body.
std::vector<std::string> fetchArguments(const std::string& address);

// An update: the companion downloads and stages the offered release in the program folder.
// The offer's forced flag stays with the game.
struct UpdateRequest {
  Offer offer;
  std::filesystem::path programFolder;
  friend bool operator==(const UpdateRequest&, const UpdateRequest&) = default;
};
std::vector<std::string> updateArguments(const UpdateRequest& request);

// The companion's arguments (after its own name) read back: the address to fetch, or the update
// to run; nullopt when they are neither.
struct CompanionCommand {
  std::optional<std::string> fetch;
  std::optional<UpdateRequest> update;
};
std::optional<CompanionCommand> readCompanionArguments(const std::vector<std::string>& arguments);

// How the companion's update ended.
struct UpdateJobResult {
  bool ok = false;
  bool cancelled = false;
  std::string reason;             // why it failed, for the log; empty on success
  std::filesystem::path updater;  // the program to start on success
};

std::string progressLine(const ProgressFigures& figures);  // "progress P S D T"
std::string unpackingLine(int percent);                    // "unpacking P"
std::string resultLine(const UpdateJobResult& result);     // "done ...", "failed ...", "cancelled"

// One line read back.
struct OnlineReport {
  enum class Kind { Progress, Unpacking, Done, Failed, Cancelled };
  Kind kind = Kind::Failed;
  ProgressFigures figures;  // Progress
  int percent = 0;          // Unpacking
  std::string text;         // Done: the updater; Failed: the reason
};
std::optional<OnlineReport> parseOnlineReport(std::string_view line);

}  // namespace varnik
