// check_answer.cpp: reading the decoded answer with nlohmann-json, without exceptions escaping.
#include "update/check_answer.h"

#include <nlohmann/json.hpp>
#include <set>

#include "update/answer_codec.h"

namespace varnik {
namespace {

// Bounds nesting before the parser sees the text: nlohmann-json copies and prints recursively.
bool withinDepth(std::string_view json) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : json) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxAnswerDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<CheckAnswer> CheckAnswer::fromJson(std::string_view json) {
  if (!withinDepth(json)) return std::nullopt;
  try {
    // A key given twice at the top makes the answer unreadable: the second "isupdate" of an
    // answer must not hide (or make) an offer the first one signed.
    std::set<std::string> topKeys;
    bool repeated = false;
    const nlohmann::json::parser_callback_t noteKeys =
        [&topKeys, &repeated](int depth, nlohmann::json::parse_event_t event, nlohmann::json& key) {
          if (event == nlohmann::json::parse_event_t::key && depth == 1 && key.is_string() &&
              !topKeys.insert(key.get<std::string>()).second) {
            repeated = true;
          }
          return true;
        };
    const auto doc = nlohmann::json::parse(json, noteKeys, /*allow_exceptions=*/false);
    if (repeated || !doc.is_object()) return std::nullopt;
    CheckAnswer answer;
    for (const auto& [key, value] : doc.items()) {
      if (value.is_string()) {
        answer.m_values[key] = value.get<std::string>();
      } else if (!value.is_null()) {
        answer.m_values[key] = value.dump();
      }
    }
    return answer;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string CheckAnswer::text(std::string_view key) const {
  const auto it = m_values.find(key);
  return it == m_values.end() ? std::string() : it->second;
}

std::optional<CheckAnswer> parseCheckAnswer(std::string_view body) {
  const auto json = decodeAnswer(body);
  if (!json) return std::nullopt;
  return CheckAnswer::fromJson(*json);
}

}  // namespace varnik
