// online_protocol.cpp: writing and reading varnik-online's report lines.
#include "net/online_protocol.h"

#include <charconv>
#include <vector>

namespace varnik {
namespace {

std::vector<std::string_view> words(std::string_view line, std::size_t most) {
  std::vector<std::string_view> out;
  while (!line.empty() && out.size() + 1 < most) {
    const auto space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space == std::string_view::npos) return out;
    line.remove_prefix(space + 1);
  }
  if (!line.empty()) out.push_back(line);  // the rest, spaces and all
  return out;
}

bool number(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

std::string oneLine(std::string text) {
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }
  return text;
}

}  // namespace

std::string progressLine(const ProgressFigures& f) {
  return "progress " + std::to_string(f.percent) + " " + std::to_string(f.speed) + " " +
         std::to_string(f.done) + " " + std::to_string(f.total);
}

std::string unpackingLine(int percent) {
  return "unpacking " + std::to_string(percent);
}

std::string resultLine(const UpdateJobResult& result) {
  if (result.ok) return "done " + oneLine(result.updater.string());
  if (result.cancelled) return "cancelled";
  return "failed " + oneLine(result.reason.empty() ? "unknown" : result.reason);
}

std::optional<OnlineReport> parseOnlineReport(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  OnlineReport report;
  if (line.starts_with("progress ")) {
    const auto w = words(line, 5);
    if (w.size() != 5 || !number(w[1], report.figures.percent) ||
        !number(w[2], report.figures.speed) || !number(w[3], report.figures.done) ||
        !number(w[4], report.figures.total)) {
      return std::nullopt;
    }
    report.kind = OnlineReport::Kind::Progress;
    return report;
  }
  if (line.starts_with("unpacking ")) {
    std::int64_t percent = 0;
    if (!number(line.substr(10), percent) || percent < 0 || percent > 100) return std::nullopt;
    report.kind = OnlineReport::Kind::Unpacking;
    report.percent = static_cast<int>(percent);
    return report;
  }
  if (line.starts_with("done ") && line.size() > 5) {
    report.kind = OnlineReport::Kind::Done;
    report.text = line.substr(5);
    return report;
  }
  if (line.starts_with("failed ")) {
    report.kind = OnlineReport::Kind::Failed;
    report.text = line.substr(7);
    return report;
  }
  if (line == "cancelled") {
    report.kind = OnlineReport::Kind::Cancelled;
    return report;
  }
  return std::nullopt;
}

}  // namespace varnik
