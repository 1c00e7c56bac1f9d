// varnik_answer.cpp: the site's side of the answer format: encode or decode an answer.
//
//   varnik-answer encode   < answer.json  > answer.txt
//   varnik-answer decode   < answer.txt   > answer.json
#include <iostream>
#include <iterator>
#include <string>

#include "net/answer_codec.h"
#include "net/check_answer.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "varnik-answer: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "encode" && mode != "decode") return fail("usage: varnik-answer encode|decode");
  const std::string input{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
  if (mode == "encode") {
    const std::string encoded = varnik::encodeAnswer(input);
    // What the program would read back must be an answer, or the site would serve garbage.
    if (!varnik::parseCheckAnswer(encoded)) {
      return fail("input is not a JSON object the program can read (at most " +
                  std::to_string(varnik::kMaxAnswerBytes * 3 / 4) + " bytes)");
    }
    std::cout << encoded << '\n';
    return 0;
  }
  const auto decoded = varnik::decodeAnswer(input);
  if (!decoded) return fail("input is not an encoded answer");
  if (!varnik::CheckAnswer::fromJson(*decoded)) return fail("decoded text is not a JSON object");
  std::cout << *decoded;
  if (decoded->empty() || decoded->back() != '\n') std::cout << '\n';
  return 0;
}
