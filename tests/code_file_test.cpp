// Why the console program could not open code.txt, as its standard error
// says it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/driver.h"
#include "test_support.h"

namespace {

// The reason is asked of the current folder: each case runs in its own.
std::string reason_in(const temp_folder& folder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  file_env env;
  std::string reason = env.code_missing_reason();
  std::filesystem::current_path(before);
  return reason;
}

TEST(CodeFile, WhyItCannotBeOpened) {
  {
    temp_folder folder;
    EXPECT_EQ(reason_in(folder), "there is no such file in the current folder");
  }
  {
    temp_folder folder;
    std::filesystem::create_directory(folder / "code.txt");
    EXPECT_EQ(reason_in(folder), "this is a folder, not a file");
  }
  {
    temp_folder folder;
    write_file(folder / "code.txt", "");
    std::filesystem::permissions(folder / "code.txt", std::filesystem::perms::none);
    EXPECT_EQ(reason_in(folder), "the file cannot be opened for reading");
  }
}

}  // namespace
