// The run as a whole, in memory: reading code.txt, the console, the title
// block of the report and the endings around the report file.
#include "console/driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Compared with console text whose build date has been masked. A raw console_text() goes through
// mask_build_date first, while the console of a run_result is compared directly.
const std::string banner = "Talmivo\nbuild: DATE\n\n";
// Highest power first, with leading zero symbols dropped: five zeros stand before the C of
// 00000C000070030, so ten of the fifteen coefficients are shown. The type is counted from A = 1,
// so C prints as 3.
const std::string worked_echo = "code= 12  0  0  0  0  7  0  0  3  0 \ng_type=3\n";
// Only the start of the report. The word appears with the same ten coefficients as in the console
// echo, but the type is given as its letter, not its number.
const std::string title_block =
    "Декодирование кода Рида-Соломона (1.9)\n"
    "поле из 16 элементов\n"
    " 12  0  0  0  0  7  0  0  3  0  кодовое слово\n"
    "тип кодирующего полинома C\n"
    "\n"
    "ФМС матрица\n";

TEST(Driver, WorkedExampleConsoleAndTitleBlock) {
  const run_result r = run_in_memory("00000C000070030 C\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console, banner + worked_echo + "\npress enter to exit ...\n");
  EXPECT_TRUE(starts_with(r.report, title_block)) << r.report.substr(0, 400);
  // The tail shown on failure is cut only when the report is longer than 300 characters. The size
  // is unsigned, so subtracting from a shorter one would wrap and make substr throw.
  EXPECT_TRUE(ends_with(r.report, "Ура! Синдром равен 0, значит декодировали верно.\n"))
      << r.report.substr(r.report.size() > 300 ? r.report.size() - 300 : 0);
}

TEST(Driver, RejectedInputShowsItsMessageAndCreatesNoReport) {
  struct rejection {
    const char* name;
    std::string code_file;
  };
  const rejection cases[] = {
      {"lower-case hex digit", "00000c000070030 C\n"},
      {"lower-case type letter", "00000C000070030 c\n"},
      {"type letter K", "00000C000070030 K\n"},
      {"type letter before A", "00000C000070030 @\n"},
      {"tab as separator", "00000C000070030\tC\n"},
      {"two blanks", "00000C000070030  C\n"},
      {"15 digits then line end", "00000C000070030\n"},
      {"15 digits and blank then line end", "00000C000070030 \n"},
      {"15 digits, no line end", "00000C000070030"},
      {"14 digits", "0000C000070030 C\n"},
      {"digit G", "00000G000070030 C\n"},
      {"digit before 0", "/0000C000070030 C\n"},
      {"digit after 9", "00000C00007003: C\n"},
      {"digit before A", "@0000C000070030 C\n"},
      {"blank in the word", "00000C00 070030 C\n"},
      {"valid line on the second line", "\n00000C000070030 C\n"},
      {"empty file", ""},
  };
  for (const rejection& c : cases) {
    memory_env env(c.code_file);
    EXPECT_EQ(run_decoder(env), -1) << c.name;
    // A refused file ends with no line break after the prompt, unlike the ending of a decoded
    // word, which has an empty line before the prompt and a line break after it.
    EXPECT_EQ(mask_build_date(env.console_text()),
              banner + "error in file code.txt\npress enter to exit ...")
        << c.name;
    EXPECT_FALSE(env.report_opened) << c.name;
  }

  // A file that cannot be opened gets "error in open file", a different message from the one for
  // bad content, but the same status of -1.
  memory_env missing("", /*missing_code=*/true);
  EXPECT_EQ(run_decoder(missing), -1);
  EXPECT_EQ(mask_build_date(missing.console_text()),
            banner + "error in open file code.txt\npress enter to exit ...");
  EXPECT_FALSE(missing.report_opened);
}

// memory_env with standard error kept.
class errors_env : public memory_env {
 public:
  using memory_env::memory_env;
  // Replaces the base class's stream, so what the run reports as an error can be compared
  // separately from the console text.
  std::ostream& errors() override { return errors_; }
  std::string errors_text() const { return errors_.str(); }

 private:
  std::ostringstream errors_;
};

TEST(Driver, WhyALineWasRefusedGoesToStandardError) {
  struct reason_case {
    std::string code_file;
    std::string reason;
  };
  // Characters are counted from 1: the tab follows fifteen digits and is number 16, the 'c'
  // follows five zeros and is number 6. The fullwidth letter is the three bytes EF BC A3, which
  // UTF-8 decodes to F, 3C and 23, giving U+FF23. It fills bytes 17 to 19, so naming it needs two
  // bytes beyond the seventeen.
  const reason_case cases[] = {
      {"00000C000070030\tC\n",
       "code.txt, character 16: a tab, but one blank belongs here"},
      {"00000c000070030 C\n",
       "code.txt, character 6: the lower-case letter 'c', but a hex digit (0-9 or "
       "capital "
       "A-F) belongs here"},
      // The character in the last column is named whole, though only its
      // first byte is one of the seventeen.
      {"00000C000070030 \xEF\xBC\xA3\n",
       "code.txt, character 17: a fullwidth letter (U+FF23), but the type letter "
       "(capital "
       "A to J) belongs here"},
      // Four bytes, the twentieth the last that is read.
      {"00000C000070030 \xF0\x9F\x98\x80\n",
       "code.txt, character 17: the character U+1F600, but the type letter (capital A "
       "to J) belongs here"},
  };
  for (const reason_case& c : cases) {
    errors_env env(c.code_file);
    EXPECT_EQ(run_decoder(env), -1) << c.code_file;
    // The console keeps one short message for every refusal; the position and the reason appear
    // only on the error stream.
    EXPECT_EQ(mask_build_date(env.console_text()),
              banner + "error in file code.txt\npress enter to exit ...")
        << c.code_file;
    EXPECT_EQ(env.errors_text(), c.reason + "\n");
  }

  errors_env missing("", /*missing_code=*/true);
  EXPECT_EQ(run_decoder(missing), -1);
  EXPECT_EQ(missing.errors_text(), "code.txt: the file cannot be opened\n");

  // A run that decodes writes nothing there, whatever its ending.
  for (const char* line : {"00000C000070030 C\n", "00000C000070031 C\n"}) {
    // The first word decodes with status 0 and the second ends with -1, so the status is ignored
    // here and only the silence of the error stream is checked.
    errors_env env(line);
    (void)run_decoder(env);
    EXPECT_EQ(env.errors_text(), "") << line;
  }
}

TEST(Driver, HelpAndVersionTouchNothing) {
  struct request_case {
    std::vector<std::string> args;
    std::string console;
  };
  // In the last case the unknown argument is skipped and the version alone is printed, although
  // help is asked for too.
  const request_case cases[] = {
      {{"--version"}, "talmivo 9.8.7\n"},
      {{"--help"}, usage_text()},
      {{"extra", "--version", "--help"}, "talmivo 9.8.7\n"},
  };
  for (const request_case& c : cases) {
    // One key is left waiting, and the code file is valid. If a request fell through to a normal
    // run, the key would be consumed and the report opened, and the checks below would show it.
    errors_env env("00000C000070030 C\n", false, "\n");
    EXPECT_EQ(run_program(env, c.args, "9.8.7"), 0);
    EXPECT_EQ(env.console_text(), c.console);
    EXPECT_FALSE(env.report_opened);
    EXPECT_EQ(env.unread_keys(), "\n");
    EXPECT_EQ(env.errors_text(), "");
  }
  EXPECT_TRUE(starts_with(usage_text(), "usage: talmivo [--help | --version]\n"));

  // Any other argument is ignored: the run is the one without arguments.
  errors_env env("00000C000070030 C\n");
  // Even "-h" counts as unknown, as does a file name, so the console must match the worked example
  // in full.
  EXPECT_EQ(run_program(env, {"-h", "--verbose", "code.txt"}, "9.8.7"), 0);
  EXPECT_EQ(mask_build_date(env.console_text()),
            banner + worked_echo + "\npress enter to exit ...\n");
  EXPECT_TRUE(env.report_opened);
}

// code.txt whose bytes are counted as the program takes them.
class counted_env : public memory_env {
 public:
  // The base gets an empty text because open_code is overridden to serve buf_ instead.
  explicit counted_env(std::string code_file)
      : memory_env(""), buf_(std::move(code_file)) {}
  // The stream only points at buf_ and does not own it, so this object must outlive the stream.
  // The count also carries on if the file is opened again.
  std::unique_ptr<std::istream> open_code() override {
    return std::make_unique<std::istream>(&buf_);
  }
  std::size_t bytes_taken() const { return buf_.taken; }

 private:
  // Unbuffered, so that every byte the program reads passes through uflow.
  struct counting_buf : std::streambuf {
    explicit counting_buf(std::string b) : bytes(std::move(b)) {}
    // Looks at the next byte without taking it, so peeking does not raise the count. to_int_type
    // keeps a byte such as 0xFF distinct from end of file.
    int_type underflow() override {
      return taken < bytes.size() ? traits_type::to_int_type(bytes[taken])
                                  : traits_type::eof();
    }
    // Takes the byte and counts it. At the end nothing is added, so taken never exceeds the size
    // of the text.
    int_type uflow() override {
      return taken < bytes.size() ? traits_type::to_int_type(bytes[taken++])
                                  : traits_type::eof();
    }
    std::string bytes;
    std::size_t taken = 0;
  } buf_;
};

// A code.txt of any size (a log, a device) is read no further than its
// first line, and never beyond the twenty bytes a refusal may name.
TEST(Driver, NothingAfterTheFirstLineOrItsTwentiethByteIsRead) {
  const std::string tail(1000, 'X');
  const struct {
    std::string code_file;
    // Seventeen characters plus LF make 18, and plus CR LF 19. A lone LF stops the reading after
    // 1. "00000C000070030 CXY" has 19 characters and no line end, so one X of the tail is read
    // too, giving 20. Without a line end or tail the count is 17, as meeting the end of file takes
    // no byte.
    std::size_t taken;
  } cases[] = {
      {"00000C000070030 C\n" + tail, 18},
      {"00000C000070030 C\r\n" + tail, 19},
      {"\n" + tail, 1},
      {"00000C000070030 CXY" + tail, 20},
      {"00000C000070030 C", 17},
  };
  for (const auto& c : cases) {
    counted_env env(c.code_file);
    (void)run_decoder(env);
    EXPECT_EQ(env.bytes_taken(), c.taken) << c.code_file.substr(0, 20);
  }
}

TEST(Driver, OnlyTheFirstSeventeenCharactersCount) {
  // The reference run: every variant must give the same status, console text and report bytes.
  const run_result plain = run_in_memory("00000C000070030 C\n");
  const char* variants[] = {
      "00000C000070030 C",                        // no line end
      "00000C000070030 C\r\n",                    // CR LF
      "00000C000070030 CXYZ garbage \t\x01\n",    // anything after the letter
      "00000C000070030 Cc\nFFFFFFFFFFFFFFF J\n",  // a second line
      "00000C000070030 C\n\n\n",
  };
  for (const char* v : variants) {
    const run_result r = run_in_memory(v);
    EXPECT_EQ(r.status, plain.status) << v;
    EXPECT_EQ(r.console, plain.console) << v;
    EXPECT_EQ(r.report_bytes, plain.report_bytes) << v;
  }
}

TEST(Driver, FirstCharacterIsTheHighestPower) {
  memory_env env("123456789ABCDEF J\n");
  const std::optional<code_line> line = read_code_file(env);
  // Stops the test when the line was refused, since the checks below dereference the optional.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->g_type, 9);
  // The index is the power: the last character F is word[0] = 15 and the first character 1 is
  // word[14] = 1. The stored type counts from 0, so J is 9 here but is echoed as 10.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(line->word[i].code(), 15 - i) << i;
  EXPECT_EQ(env.console_text(),
            "code=  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 \ng_type=10\n");

  memory_env bad("123456789ABCDEF K\n");
  EXPECT_FALSE(read_code_file(bad));
}

TEST(Driver, TypeLettersAToJ) {
  // The zero word: the echo shows only its constant coefficient.
  for (int t = 0; t < 10; ++t) {
    // 'A' + t is an int, so it is cast back to char to be joined to the string as a letter.
    const char letter = static_cast<char>('A' + t);
    const run_result r = run_in_memory(std::string("000000000000000 ") + letter + "\n");
    EXPECT_EQ(r.status, 0) << letter;
    EXPECT_TRUE(starts_with(r.console,
                            banner + "code=  0 \ng_type=" + std::to_string(t + 1) + "\n"))
        << r.console;
    // Searching for the end of the word line together with the type line ties the letter to its
    // place in the title block.
    EXPECT_NE(r.report.find(std::string("  0  кодовое слово\nтип кодирующего полинома ") +
                            letter + "\n\n"),
              std::string::npos)
        << letter;
  }
}

TEST(Driver, ReportThatCannotBeCreated) {
  memory_env env("00000C000070030 C\n");
  env.no_report = true;
  EXPECT_EQ(run_decoder(env), -1);
  // The echo is already on the console because the input is read and accepted before the report is
  // opened.
  EXPECT_EQ(
      mask_build_date(env.console_text()),
      banner + worked_echo + "error in open file solution.txt\npress enter to exit ...");
  EXPECT_FALSE(env.report_closed);
}

// A failed write, a failed flush and a failed close are each enough to
// fail the run, after the stage lines and before the ending's own.
TEST(Driver, ReportThatCannotBeWritten) {
  enum class fault { write, flush, close };
  struct write_case {
    const char* code_file;
    fault what;
    std::string echo, stage_lines;
  };
  // The faults are spread over runs with different outcomes, since a report that fails must give
  // -1 even where decoding itself succeeded. Only the failed search prints stage lines, and they
  // must still come before the write error.
  const write_case cases[] = {
      {"00000C000070030 C\n", fault::write, worked_echo, ""},  // corrected
      {"00000C000070030 C\n", fault::flush, worked_echo, ""},
      {"00000C000070030 C\n", fault::close, worked_echo, ""},
      {"000000000000000 A\n", fault::write, "code=  0 \ng_type=1\n", ""},  // no errors
      {"000000000000000 A\n", fault::close, "code=  0 \ng_type=1\n", ""},
      {"000000001BF57AD B\n", fault::close, "code=  1 11 15  5  7 10 13 \ng_type=2\n",
       ""},  // one error
      {"0DD24CA5C3E6BC8 D\n", fault::write,
       "code= 13 13  2  4 12 10  5 12  3 14  6 11 12  8 \ng_type=4\n",
       "\nERROR\n" + std::string(910, '.')},  // search failed
  };
  for (const write_case& c : cases) {
    memory_env env(c.code_file);
    env.failing_report = c.what == fault::write;
    env.failing_flush = c.what == fault::flush;
    env.failing_close = c.what == fault::close;
    EXPECT_EQ(run_decoder(env), -1) << c.code_file;
    EXPECT_EQ(mask_build_date(env.console_text()),
              banner + c.echo + c.stage_lines +
                  "error in write file solution.txt\n\npress enter to exit ...\n")
        << c.code_file;
    // The report is closed even after a failed write or flush, and a close that fails still counts
    // as an attempt.
    EXPECT_TRUE(env.report_closed) << c.code_file;
  }
}

// Every ending waits for Enter once: of two keys waiting, one is left.
TEST(Driver, EveryEndingTakesExactlyOneKey) {
  struct ending_case {
    const char* name;
    const char* code_file;
    bool missing_code, no_report, failing_close;
    int status;
  };
  const ending_case cases[] = {
      {"code.txt missing", "", true, false, false, -1},
      {"code.txt refused", "00000c000070030 C\n", false, false, false, -1},
      {"solution.txt not created", "00000C000070030 C\n", false, true, false, -1},
      {"solution.txt not closed", "00000C000070030 C\n", false, false, true, -1},
      {"corrected", "00000C000070030 C\n", false, false, false, 0},
      {"no errors", "000000000000000 A\n", false, false, false, 0},
      {"searched", "000000001BF57AD B\n", false, false, false, 0},
      {"search failed", "82EFEB644971EFB E\n", false, false, false, -1},
      {"roots failed", "00000C000070031 C\n", false, false, false, -1},
      {"solvers disagree", "26492592BFCCCAD I\n", false, false, false, -1},
  };
  for (const ending_case& c : cases) {
    // Two line breaks are waiting: an ending that never waits would leave both, and one that waits
    // twice would leave none.
    memory_env env(c.code_file, c.missing_code, "\n\n");
    env.no_report = c.no_report;
    env.failing_close = c.failing_close;
    EXPECT_EQ(run_decoder(env), c.status) << c.name;
    EXPECT_EQ(env.unread_keys(), "\n") << c.name;
  }
}

TEST(Driver, WaitForEnterTakesOneCharacterAndReturnsAtEndOfInput) {
  std::istringstream keys("\nrest");
  wait_for_enter(keys);
  // Reading 'r' next shows that only the line break was taken and the rest of the input was left
  // alone.
  EXPECT_EQ(keys.get(), 'r');
  std::istringstream nothing("");
  wait_for_enter(nothing);
  // With no input the call must return with end of file set, so a closed or empty standard input
  // cannot hang the program.
  EXPECT_TRUE(nothing.eof());
}

}  // namespace
