/*
 * Turns a text_table into CSV text or, when TALMIVO_XLSX is defined, into the bytes of an .xlsx
 * file, and recognises such bytes by their title. CSV takes the script header and the spreadsheet
 * the people's header, over the same rows. The spreadsheet is written by libxlsxwriter to a
 * scratch file, read back into memory and the file removed. In a build without the macro
 * xlsx_bytes fails with a message, so callers can use it without conditional code.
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
#include <zlib.h>
#endif

namespace {

// A cell with none of the four characters goes out unchanged; say "hi" becomes "say ""hi""".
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
  std::string text = bom ? "\xEF\xBB\xBF" : "";
  text += csv_row(table.header);
  for (const auto& row : table.rows) text += csv_row(row);
  return text;
}

namespace {

// Counts code points, not bytes: decode_utf8 moves at past one character, and n counts the calls.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); ++n) decode_utf8(text, at);
  return n;
}

}  // namespace

std::string xlsx_cell_text(const std::string& text) {
  if (characters(text) <= xlsx_cell_limit) return text;
  // The mark counts towards the limit. It is 12 characters long, so 32755 of the text are kept.
  const std::size_t keep = xlsx_cell_limit - characters(xlsx_cut_mark);
  std::size_t at = 0;
  for (std::size_t n = 0; n < keep; ++n) decode_utf8(text, at);
  // Stepping by whole characters leaves at on a boundary, so the cut never splits a multi-byte
  // letter.
  return text.substr(0, at) + xlsx_cut_mark;
}

#ifdef TALMIVO_XLSX

namespace {

// Starts from the highest byte, so bytes 34 12 give 0x1234. The caller must have checked that the
// bytes lie inside the string.
std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

}  // namespace

std::string zip_member(const std::string& zip, const std::string& wanted) {
  // The central directory, found from its end record; its entries run on
  // up to that record, whose mark ends the walk.
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  // The fixed part of the end record is 22 bytes, and offset 16 in it holds the start of the
  // central directory. Searching from the back skips an equal mark inside packed data further up.
  if (end == std::string::npos || end + 22 > zip.size()) return "";
  std::size_t at = little(zip, end + 16, 4);
  for (;;) {
    // An entry has 46 fixed bytes. The size test must come first, as compare throws when at is
    // past the end.
    if (at + 46 > zip.size() || zip.compare(at, 4, "PK\x01\x02") != 0) return "";
    const std::uint32_t method = little(zip, at + 10, 2);
    const std::uint32_t packed = little(zip, at + 20, 4), size = little(zip, at + 24, 4);
    const std::size_t name_length = little(zip, at + 28, 2);
    const std::size_t skip =
        name_length + little(zip, at + 30, 2) + little(zip, at + 32, 2);
    const std::size_t local = little(zip, at + 42, 4);
    const bool found =
        zip.compare(at + 46, name_length, wanted) == 0 && name_length == wanted.size();
    at += 46 + skip;
    if (!found) continue;
    // The unpacked size is the archive's own claim, so it is capped at 16 MiB before a buffer of
    // that size is made.
    if (local + 30 > zip.size() || size > (1u << 24)) return "";
    // The local header has its own name and extra lengths, which may differ from the central
    // entry's, so the start of the data is worked out from these.
    const std::size_t data =
        local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
    if (data + packed > zip.size()) return "";
    if (method == 0) return zip.substr(data, packed);
    if (method != 8) return "";
    std::string out(size, '\0');
    // Zeroed fields select zlib's default allocator. The negative window size below asks for raw
    // deflate data, as zip members carry no zlib header.
    z_stream z{};
    // A stream it could not set up makes inflate fail too.
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
    z.avail_in = packed;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = size;
    // The buffer has the full stated size, so one call must reach the end of the stream; any other
    // result counts as unreadable.
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : "";
  }
}

// The closing tag is part of the search, so "talmivo-task" does not match a file titled
// "talmivo-task --grade". A missing member gives an empty text and so no match.
bool xlsx_titled(const std::string& bytes, const std::string& title) {
  return zip_member(bytes, "docProps/core.xml")
             .find("<dc:title>" + title + "</dc:title>") != std::string::npos;
}

bool xlsx_available() { return true; }
std::string xlsx_unavailable() { return ""; }

bool xlsx_bytes(const text_table& table, std::string& bytes, std::string& message,
                const xlsx_look& look) {
  std::error_code ec;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) /
      (".talmivo-task-" + std::to_string(std::random_device{}()) + ".xlsx");
  lxw_workbook* book = workbook_new(scratch.string().c_str());
  if (!book) {
    message = "cannot make the spreadsheet in '" + text_of(scratch) + "'";
    return false;
  }
  // A fixed date, so that the same set gives the same bytes.
  std::string title = look.title;
  // The properties take a pointer to non-const char, hence the local copy.
  lxw_doc_properties properties = {};
  properties.title = title.data();
  properties.created = 946684800;  // 2000-01-01
  workbook_set_properties(book, &properties);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  // Text format: a cell typed into later stays text too, so that 01 keeps
  // its zero.
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  format_set_text_wrap(text);
  format_set_align(text, LXW_ALIGN_VERTICAL_TOP);
  lxw_format* bold = workbook_add_format(book);
  format_set_num_format(bold, "@");
  format_set_bold(bold);
  format_set_text_wrap(bold);
  format_set_align(bold, LXW_ALIGN_VERTICAL_TOP);
  // On paper: landscape A4, as wide as the page, the header on every page.
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, 9);
  // One page wide; 0 leaves the number of pages down open.
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_repeat_rows(sheet, 0, 0);

  // The people's header sets the number of columns: cells beyond it in a row are dropped, and a
  // shorter row leaves its last columns empty.
  const std::size_t columns = table.header_people.size();
  std::vector<std::size_t> width(columns, 0);
  const auto put = [&](std::uint32_t row, const std::vector<std::string>& cells,
                       lxw_format* format) {
    for (std::size_t c = 0; c < cells.size() && c < columns; ++c) {
      const std::string cell = xlsx_cell_text(cells[c]);
      worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), cell.c_str(), format);
      width[c] = std::max({width[c], characters(cell)});
    }
  };
  put(0, table.header_people, bold);
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    put(static_cast<std::uint32_t>(r + 1), table.rows[r], text);
  // Two characters of room are added: a longest cell of 12 gives 14, and one of 250 with the
  // default limit of 100 gives 102 and wraps.
  for (std::size_t c = 0; c < columns; ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         static_cast<double>(std::min(width[c], look.widest) + 2), text);
  worksheet_freeze_panes(sheet, 1, 0);

  // Closing is what writes the file, so reading must wait for it. The scratch file is removed
  // whether or not either step worked.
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

bool xlsx_bytes(const text_table&, std::string&, std::string& message, const xlsx_look&) {
  message = xlsx_unavailable();
  return false;
}

// This build has no archive reader, so even a spreadsheet that carries the title is not
// recognised.
bool xlsx_titled(const std::string&, const std::string&) { return false; }

#endif
