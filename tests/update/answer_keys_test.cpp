// answer_keys_test.cpp: an answer that gives a key twice is no usable answer, so a second
// "isupdate" can neither hide nor make an offer.
#include <gtest/gtest.h>

#include "update/check_answer.h"

namespace varnik {
namespace {

TEST(AnswerKeys, AKeyGivenTwiceAtTheTopMakesTheAnswerUnreadable) {
  EXPECT_FALSE(CheckAnswer::fromJson(R"({"isupdate":"1","ver":"1.8","isupdate":"0"})"));
  EXPECT_FALSE(CheckAnswer::fromJson(R"({"isupdate":"0","isupdate":"1"})"));
  // The same name inside a nested value is that value's business.
  const auto nested =
      CheckAnswer::fromJson(R"({"isupdate":"0","x":{"isupdate":1},"y":[{"a":1},{"a":2}]})");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->text("isupdate"), "0");
}

}  // namespace
}  // namespace varnik
