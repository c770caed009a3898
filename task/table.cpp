/*
 * Turns a table of text cells into the bytes of a CSV file or of a spreadsheet. The CSV is built
 * directly in memory, while the spreadsheet goes through libxlsxwriter, which writes to a scratch
 * file that is read back and removed. Without TALMIVO_XLSX the spreadsheet functions still exist
 * but report that they are unavailable, so callers need no condition of their own.
 */
#include "task/table.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>

#include "report/utf8.h"
#include "task/platform.h"

#ifdef TALMIVO_XLSX
#include <xlsxwriter.h>
#endif

namespace {

// A cell with none of the special characters stays as it is, an empty one included. Otherwise a"b
// becomes "a""b".
std::string csv_cell(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csv_row(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t k = 0; k < cells.size(); ++k)
    line += (k ? "," : "") + csv_cell(cells[k]);
  return line + "\r\n";
}

}  // namespace

std::string csv_text(const text_table& table, bool bom) {
  // The mark is the three UTF-8 bytes of U+FEFF and has to come before the header.
  std::string text = bom ? "\xEF\xBB\xBF" : "";
  text += csv_row(table.header);
  for (const auto& row : table.rows) text += csv_row(row);
  return text;
}

#ifdef TALMIVO_XLSX

namespace {

// Counts decoded characters, not bytes, for the column widths: "Иванов" is 12 bytes but 6
// characters. The loop relies on decode_utf8 to move at forward.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); ++n) decode_utf8(text, at);
  return n;
}

}  // namespace

bool xlsx_available() { return true; }
std::string xlsx_unavailable() { return ""; }

bool xlsx_bytes(const text_table& table, std::string& bytes, std::string& message) {
  std::error_code ec;
  // The random number keeps runs at the same time from sharing a scratch file.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) /
      (".talmivo-task-" + std::to_string(std::random_device{}()) + ".xlsx");
  lxw_workbook* book = workbook_new(scratch.string().c_str());
  if (!book) {
    message = "cannot make the spreadsheet in '" + text_of(scratch) + "'";
    return false;
  }
  // A fixed date, so that the same set gives the same bytes.
  static char title[] = "talmivo-task";
  lxw_doc_properties properties = {};
  properties.title = title;
  properties.created = 946684800;  // 2000-01-01
  workbook_set_properties(book, &properties);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  // Text format: a cell typed into later stays text too, so that 01 keeps
  // its zero.
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  lxw_format* bold = workbook_add_format(book);
  format_set_num_format(bold, "@");
  format_set_bold(bold);

  const std::size_t columns = table.header_people.size();
  std::vector<std::size_t> width(columns, 0);
  // Writes one row and widens the columns to its longest cells. Cells beyond the people's header
  // are dropped, since width has no entry for them; a shorter row leaves its last columns empty.
  const auto put = [&](std::uint32_t row, const std::vector<std::string>& cells,
                       lxw_format* format) {
    for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
      worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), cells[c].c_str(),
                             format);
      width[c] = std::max(width[c], characters(cells[c]));
    }
  };
  put(0, table.header_people, bold);
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    put(static_cast<std::uint32_t>(r + 1), table.rows[r], text);
  // Runs after all rows, when the widths are final. A longest cell of 6 characters gives width 8,
  // and one of 300 is capped at 100 + 2 = 102.
  for (std::size_t c = 0; c < columns; ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         static_cast<double>(std::min<std::size_t>(width[c], 100) + 2),
                         text);
  worksheet_freeze_panes(sheet, 1, 0);

  // The file is written by this close, which also frees the book, so reading has to come after it
  // and book, sheet and the formats may not be used again. The scratch file is removed whether or
  // not the reading worked.
  const lxw_error closed = workbook_close(book);
  const bool read = closed == LXW_NO_ERROR && read_bytes(scratch, bytes, ec);
  std::filesystem::remove(scratch, ec);
  if (read) return true;
  message = std::string("cannot make the spreadsheet: ") +
            (closed != LXW_NO_ERROR ? lxw_strerror(closed) : "it could not be read back");
  return false;
}

#else

bool xlsx_available() { return false; }

std::string xlsx_unavailable() {
#ifdef _WIN32
  return "--xlsx is not available in the Windows build; write --csv instead and open "
         "it by the spreadsheet's text import, with every column as text";
#else
  return "--xlsx is not available in this build (it was built without libxlsxwriter, "
         "Debian's libxlsxwriter-dev); write --csv instead and open it by the "
         "spreadsheet's text import, with every column as text";
#endif
}

// bytes is left untouched, and the message is the one that points to --csv.
bool xlsx_bytes(const text_table&, std::string&, std::string& message) {
  message = xlsx_unavailable();
  return false;
}

#endif
