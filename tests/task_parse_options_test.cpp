// --type's letter in either case, and nothing around the ten.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "task/options.h"

namespace {

TEST(TaskParseOptions, TheTypeIsALetterFromAToJInEitherCase) {
  // The refused characters sit just outside each range: @ and ` come right before A and a, K and k
  // right after J and j.
  const struct {
    const char* letter;
    std::optional<int> type;  // none: refused
  } cases[] = {
      {"A", 0},  {"J", 9},  {"a", 0},  {"j", 9},  {"e", 4},
      {"@", {}}, {"K", {}}, {"`", {}}, {"k", {}}, {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    // Fresh for each case, so a g_type left by an earlier letter can't satisfy the check.
    task_options o;
    std::string message;
    const task_parse parsed =
        parse_task_options({std::string("--type=") + c.letter}, o, message);
    // Tests presence, not value: A's type 0 still counts as accepted.
    if (c.type) {
      EXPECT_EQ(parsed, task_parse::run) << message;
      EXPECT_EQ(o.g_type, *c.type);
    } else if (*c.letter) {
      EXPECT_EQ(parsed, task_parse::error);
      EXPECT_EQ(message, std::string("--type must be one letter from A to J, not '") +
                             c.letter + "'");
    } else {
      // A bare "--type=" is refused as a missing value, not as a wrong letter.
      EXPECT_EQ(parsed, task_parse::error);
      EXPECT_EQ(message, "option --type needs a value");
    }
  }
}

}  // namespace
