// The tables' cells as the CSV and the spreadsheet hold them, and the
// spreadsheet's scratch file in the system's temporary folder: removed once
// read, and when the folder will not take it, the run says so and writes
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "task/table.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR for the life of the object.
class temp_dir_set {
 public:
  explicit temp_dir_set(const char* value) {
    if (const char* old = std::getenv("TMPDIR")) before_ = old;
    setenv("TMPDIR", value, 1);
  }
  ~temp_dir_set() {
    if (before_)
      setenv("TMPDIR", before_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  temp_dir_set(const temp_dir_set&) = delete;
  temp_dir_set& operator=(const temp_dir_set&) = delete;

 private:
  std::optional<std::string> before_;
};

TEST(TaskParseXlsx, ASpreadsheetThatCannotBeMadeStopsTheRun) {
  const temp_folder scratch;
  // Not even root may make a file in /proc.
  const temp_dir_set proc("/proc");
  const task_run r =
      run({"--count", "2", "--seed", "1", "--out", (scratch / "hw").string(), "--xlsx",
           (scratch / "key.xlsx").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "talmivo-task: cannot make the spreadsheet: Error creating output xlsx file. "
            "Usually a permissions error.\n");
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// The spreadsheet is made in the temporary folder and read from there: the
// scratch file goes when it is read.
TEST(TaskParseXlsx, TheScratchSpreadsheetIsRemoved) {
  const temp_folder scratch;
  fs::create_directory(scratch / "tmp");
  const temp_dir_set tmp((scratch / "tmp").c_str());
  const task_run r =
      run({"--count", "2", "--seed", "1", "--xlsx", (scratch / "key.xlsx").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_empty(scratch / "tmp"));
  EXPECT_TRUE(fs::is_regular_file(scratch / "key.xlsx"));
}

// A cell holds 32767 characters, not bytes: a longer text keeps as many
// with the mark at its end.
TEST(TaskParseXlsx, ATextLongerThanACellHoldsIsCutToItWithTheMark) {
  std::string full;
  for (std::size_t n = 0; n < xlsx_cell_limit; ++n) full += "я";
  std::string kept;
  for (std::size_t n = 0; n < xlsx_cell_limit - 12; ++n) kept += "я";
  EXPECT_EQ(xlsx_cell_text(full), full);
  EXPECT_EQ(xlsx_cell_text(full + "z"), kept + "… [обрезано]");
  EXPECT_EQ(xlsx_cell_text(std::string(xlsx_cell_limit + 1, 'z')),
            std::string(xlsx_cell_limit - 12, 'z') + "… [обрезано]");
  EXPECT_EQ(xlsx_cell_text(""), "");
}

// A cell with a comma, a quote or either line end goes in quotes; the rows
// end in CR LF, the mark first only when asked for.
TEST(TaskParseXlsx, TheCsvQuotesOnlyTheCellsThatNeedIt) {
  text_table table;
  table.header = {"a", "b"};
  table.rows = {{"x,y", "say \"hi\""}, {"one\rtwo", "one\ntwo"}, {"plain", ""}};
  const std::string rows =
      "a,b\r\n\"x,y\",\"say \"\"hi\"\"\"\r\n\"one\rtwo\",\"one\ntwo\"\r\nplain,\r\n";
  EXPECT_EQ(csv_text(table, false), rows);
  EXPECT_EQ(csv_text(table, true), "\xEF\xBB\xBF" + rows);
}

}  // namespace
