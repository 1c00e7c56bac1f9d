// check_answer.h: the site's answer to the start-up check, read by key as text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

class CheckAnswer {
 public:
  // A JSON object's text; nullopt unless it is one object within the nesting limit.
  static std::optional<CheckAnswer> fromJson(std::string_view json);

  // The value of a top-level key as text: a string gives its text, a number or bool its JSON
  // text (1 reads "1"), null and a missing key read "", arrays and objects their JSON text.
  std::string text(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> m_values;
};

// Nesting deeper than this is refused before parsing.
inline constexpr int kMaxAnswerDepth = 32;

// The answer body as the site sends it: decoded (answer_codec.h), then read as a JSON object.
// nullopt when there is no usable answer.
std::optional<CheckAnswer> parseCheckAnswer(std::string_view body);

}  // namespace varnik
