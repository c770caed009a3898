/*
 * Writes the exercises as comma-separated text: a fixed header, then one row per exercise joined
 * from an array of cells. The cells about the exercise itself are filled first, and those about
 * its decoding follow when the run has a result. Cells are joined as they are, without quoting, so
 * none may contain a comma.
 */
#include "task/task_key.h"

#include <iterator>

#include "app/code_line.h"
#include "report/poly_text.h"

namespace {

std::string list_cell(const std::optional<gf_list>& l) { return l ? codes_text(*l) : ""; }

}  // namespace

// These names stand in the order of the cells array in task_csv_row; a column added or moved here
// must change there too.
std::string task_csv_header() {
  return "number,folder,code_line,type,sent,error_positions,error_values,syndrome,sigma,"
         "omega,roots,positions,values,corrected";
}

std::string task_csv_row(const task_exercise& e, int number, int count,
                         const line_run& run) {
  const std::string code_line = task_code_line(e);
  // The empty strings hold places 7 to 13 for the decoding, so a run without a result still gives
  // 14 columns.
  std::string cells[] = {std::to_string(number),
                         task_folder_name(number, count),
                         code_line,
                         code_line.substr(16),
                         word_to_hex(e.codeword),
                         codes_text(e.positions),
                         codes_text(e.values),
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         ""};
  if (run.result) {
    const decoding& d = *run.result;
    cells[7] = codes_text(d.syndrome_value());
    if (const std::optional<key_solution> key = d.key()) {
      cells[8] = codes_text(key->sigma);
      cells[9] = codes_text(key->omega);
    }
    cells[10] = list_cell(d.roots());
    cells[11] = list_cell(d.positions);
    cells[12] = list_cell(d.values());
    if (const std::optional<gf_poly> word = d.decoded_word())
      cells[13] = word_to_hex(*word);
  }
  std::string row = cells[0];
  // Starting at cell 1 puts a comma between cells and none in front; the line end is left to
  // task_csv.
  for (std::size_t k = 1; k < std::size(cells); ++k) row += "," + cells[k];
  return row;
}

std::string task_csv(const std::vector<task_exercise>& exercises,
                     const std::vector<line_run>& runs) {
  // CR LF, as spreadsheets on every system read it and Notepad shows it.
  std::string table = task_csv_header() + "\r\n";
  // runs is matched to exercises by index and needs an entry for each of them.
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n)
    table += task_csv_row(exercises[n], n + 1, count, runs[n]) + "\r\n";
  return table;
}
