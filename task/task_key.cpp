#include "task/task_key.h"

#include <iterator>
#include <sstream>

#include "app/code_line.h"

namespace {

// The report's own rendering of a polynomial, its padding squeezed to single
// blanks: the leading zeros it leaves out stay left out.
std::string poly_cell(const gf_poly& p) {
  std::ostringstream printed;
  p.print(printed);
  std::istringstream fields(printed.str());
  std::string cell;
  for (std::string field; fields >> field;) cell += (cell.empty() ? "" : " ") + field;
  return cell;
}

std::string triple_cell(const std::optional<gf_triple>& t) {
  if (!t) return "";
  std::string cell;
  for (const gf_elem& x : *t)
    cell += (cell.empty() ? "" : " ") + std::to_string(x.code());
  return cell;
}

std::string numbers_cell(const int* numbers, int count) {
  std::string cell;
  for (int n = 0; n < count; ++n) cell += (n ? " " : "") + std::to_string(numbers[n]);
  return cell;
}

}  // namespace

std::string task_csv_header() {
  return "number,folder,code_line,type,sent,error_positions,error_values,syndrome,sigma,"
         "omega,roots,positions,values,corrected";
}

std::string task_csv_row(const task_exercise& e, int number, int count,
                         const line_run& run) {
  const std::string code_line = task_code_line(e);
  std::string cells[] = {std::to_string(number),
                         task_folder_name(number, count),
                         code_line,
                         code_line.substr(16),
                         word_to_hex(e.codeword),
                         numbers_cell(e.positions, e.error_count),
                         numbers_cell(e.values, e.error_count),
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         ""};
  if (run.result) {
    const decoding& d = *run.result;
    cells[7] = poly_cell(d.syndrome);
    if (d.key) {
      cells[8] = poly_cell(d.key->sigma);
      cells[9] = poly_cell(d.key->omega);
    }
    cells[10] = triple_cell(d.roots);
    cells[11] = triple_cell(d.positions);
    cells[12] = triple_cell(d.values);
    if (const std::optional<gf_poly> word = d.decoded_word(run.input.line->word))
      cells[13] = word_to_hex(*word);
  }
  std::string row = cells[0];
  for (std::size_t k = 1; k < std::size(cells); ++k) row += "," + cells[k];
  return row;
}

std::string task_csv(const std::vector<task_exercise>& exercises,
                     const std::vector<line_run>& runs) {
  // CR LF, as spreadsheets on every system read it and Notepad shows it.
  std::string table = task_csv_header() + "\r\n";
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n)
    table += task_csv_row(exercises[n], n + 1, count, runs[n]) + "\r\n";
  return table;
}
