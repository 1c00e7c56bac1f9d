// answer_fuzzer.cpp: libFuzzer target for the answer decoder and the JSON reading behind it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "update/answer_codec.h"
#include "update/check_answer.h"
#include "update/update_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto answer = varnik::parseCheckAnswer(body);
  (void)varnik::decideOutcome(answer);
  if (answer) (void)answer->text("isupdate"), (void)answer->text("updateurl");

  // Whatever decodes must survive an encode/decode round trip unchanged.
  if (const auto decoded = varnik::decodeAnswer(body)) {
    const auto again = varnik::decodeAnswer(varnik::encodeAnswer(*decoded));
    if (!again || *again != *decoded) std::abort();
  }
  return 0;
}
