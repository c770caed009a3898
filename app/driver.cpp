/*
 * Carries one run from reading the input to the last prompt, with all input and output going
 * through a run_env. run_decoder() has read_code_file() check the word before it opens the report,
 * so a refused input leaves an existing solution.txt untouched. decode_word() then writes the
 * sections while it computes, handing each stage's result to the next, and returns how it ended.
 * That ending is turned into the closing console text and the exit status.
 */
#include "app/driver.h"

#include <iostream>

#include "app/report_stream.h"
#include "correction/correct.h"
#include "correction/forney.h"
#include "correction/search.h"
#include "field/text_out.h"
#include "keyeq/sugiyama.h"
#include "keyeq/tbm.h"
#include "roots/sigma_roots.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

std::ostream& file_env::console() { return std::cout; }
std::istream& file_env::keyboard() { return std::cin; }

std::unique_ptr<std::istream> file_env::open_code() {
  auto in = std::make_unique<std::ifstream>("code.txt");
  if (!in->is_open()) return nullptr;
  return in;
}

// The returned buffer belongs to report_: the caller must not delete it, and it lives no longer
// than this object.
std::streambuf* file_env::open_report() {
  // Binary: the line ends are already CR LF and must not be doubled.
  report_.open("solution.txt", std::ios::out | std::ios::trunc | std::ios::binary);
  if (!report_.is_open()) return nullptr;
  return report_.rdbuf();
}

// Buffered bytes may reach the file only at the flush or the close, so success needs both: the
// state is taken after the flush, and close() can still set the fail bit.
bool file_env::close_report() {
  report_.flush();
  const bool written = report_.good();
  report_.close();
  return written && !report_.fail();
}

void wait_for_enter(std::istream& in) { in.get(); }

// On failure it has already shown the message and waited for Enter, so the caller must not wait
// again. word may be partly filled by then.
int read_code_file(gf_poly& word, int& g_type, run_env& env) {
  std::ostream& console = env.console();
  std::unique_ptr<std::istream> in = env.open_code();
  if (!in) {
    out_fmt(console, "error in open file %s\n%s", "code.txt", exit_prompt);
    wait_for_enter(env.keyboard());
    return -1;
  }

  // One line, at most 17 characters; the rest of the file is never read.
  char line[18] = {};
  // Columns that are not read stay zero, and a stored line feed counts as a character. Neither is
  // a hex digit, a blank or a type letter, so a short line fails the checks below without a
  // separate length test.
  for (int n = 0; n < 17; ++n) {
    const int c = in->get();
    if (c == std::char_traits<char>::eof()) break;
    line[n] = static_cast<char>(c);
    if (c == '\n') break;
  }

  bool valid = true;
  for (int p = 0; p < 15; ++p) {
    const char c = line[p];
    int v = 0;
    if (c >= '0' && c <= '9') {
      v = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      v = c - 'A' + 10;
    } else {
      // The loop goes on after a bad digit, but valid never turns true again.
      valid = false;
      continue;
    }
    // The first character is the highest power: 'C' at p = 2 gives v = 12, stored at index 12, the
    // coefficient of x^12.
    word[14 - p] = gf_elem::from_int(v);
  }
  valid = valid && line[15] == ' ' && line[16] >= 'A' && line[16] <= 'J';
  // Releases the input before any wait for Enter, so code.txt is not held open while the prompt
  // stands.
  in.reset();

  if (!valid) {
    out_fmt(console, "error in file code.txt\n%s", exit_prompt);
    wait_for_enter(env.keyboard());
    return -1;
  }
  // Counted from 0 inside the program and from 1 on the console: 'C' gives g_type 2 and is printed
  // as 3.
  g_type = line[16] - 'A';
  console << "code=";
  word.print(&console);
  out_fmt(console, "\ng_type=%d\n", g_type + 1);
  return 0;
}

// The order of the calls is also the order of the report's sections, since each stage writes its
// own part as it runs. An early return therefore ends the report at the stage that settled the
// ending.
run_ending decode_word(const gf_poly& code, int g_type, std::ostream& report,
                       std::ostream& console) {
  // Title block.
  report << "Декодирование кода Рида-Соломона (1.9)\nполе из 16 элементов\n";
  print_named(code, "кодовое слово", &report);
  out_fmt(report, "тип кодирующего полинома %c\n", 'A' + g_type);

  // Matrices and the syndrome.
  report << "\nФМС матрица\n";
  build_fms_matrix(&report);
  report << "\nМатрица H - вырезка из ФМС матрицы\n";
  build_h_matrix(g_type, &report);
  report << "\n"
         << rule77 << "\nВычисление синдрома (умножаем кодовое слово на матрицу H)\n";
  const gf_poly syndrome = compute_syndrome(code, &report);
  print_named(syndrome, "синдром\n", &report);
  if (syndrome == gf_poly()) {
    // Nothing to correct; the solvers would divide by the zero polynomial.
    report << "Синдром равен 0, значит ошибок нет.\n";
    return run_ending::no_errors;
  }

  // Key equation twice, then the cross-check.
  const key_solution sugiyama = solve_sugiyama(syndrome, &report);
  const key_solution tbm = solve_tbm(syndrome, &report);
  // Past this check only the TBM pair is used; the other solution serves just for the comparison.
  if (!compare_key_solutions(sugiyama, tbm, &report)) return run_ending::key_mismatch;

  // Roots, positions, values.
  gf_poly roots;
  if (find_sigma_roots(tbm.sigma, roots, &report, console) != 0)
    return run_ending::roots_failed;
  const gf_poly positions = find_error_positions(roots, &report);
  const gf_poly values =
      find_error_values(tbm.sigma, tbm.omega, positions, g_type, &report);

  // Correction, re-check, and the search when the re-check fails.
  const gf_poly code_t = correct_word(code, positions, values, &report);
  // The re-check judges code_t, while the search gets the received word, so a wrong correction
  // does not affect it.
  if (recheck_word(code_t, &report, console)) return run_ending::corrected;
  return exhaustive_search(code, &report, console) ? run_ending::searched
                                                   : run_ending::search_failed;
}

namespace {
// console_format is used as a format with exit_prompt as its one argument, so each text needs
// exactly one %s.
struct ending_text {
  const char* console_format;
  int status;
};

// A failed search prints the same text as a success; only the status, -1 against 0, tells them
// apart on exit.
ending_text ending_of(run_ending e) {
  switch (e) {
    case run_ending::key_mismatch:
      return {"\nERROR\n%s\n", -1};
    case run_ending::roots_failed:
      return {"\nError\n%s\n", -1};
    case run_ending::search_failed:
      return {"\n%s\n", -1};
    case run_ending::no_errors:
    case run_ending::corrected:
    case run_ending::searched:
      break;
  }
  return {"\n%s\n", 0};
}
}  // namespace

// Waits for Enter once on each path: read_code_file() does it for a refused input, the other two
// paths do it here.
int run_decoder(run_env& env) {
  std::ostream& console = env.console();
  out_fmt(console, "Talmivo\nbuild: %s\n\n", __DATE__);

  gf_poly code;
  int g_type = 0;
  if (read_code_file(code, g_type, env) != 0) return -1;

  std::streambuf* sink = env.open_report();
  if (!sink) {
    out_fmt(console, "error in open file %s\n%s", "solution.txt", exit_prompt);
    wait_for_enter(env.keyboard());
    return -1;
  }

  ending_text ending{"", 0};
  {
    report_stream report(sink);
    ending = ending_of(decode_word(code, g_type, report, console));
    // Finished before the sink is closed, because the stream writes through it. Both results are
    // stored first, so the report is closed even when finish() returns false.
    const bool converted = report.finish();
    const bool written = env.close_report();
    if (!converted || !written) {
      console << "error in write file solution.txt\n";
      // Overrides only the status: the text of the decoding's own ending is still printed after
      // the write error.
      ending.status = -1;
    }
  }
  out_fmt(console, ending.console_format, exit_prompt);
  wait_for_enter(env.keyboard());
  return ending.status;
}
