// A table of text cells, as the CSV files and the spreadsheets of
// talmivo-task hold it: one header row for scripts, one for people.
#pragma once

#include <string>
#include <vector>

struct text_table {
  std::vector<std::string> header;         // ASCII names, the CSV's
  std::vector<std::string> header_people;  // the spreadsheet's, in Russian
  std::vector<std::vector<std::string>> rows;
};

// The CSV: comma-separated, a cell with a comma, a quote or a line end in
// double quotes (its quotes doubled), every row ended by CR LF. bom: UTF-8
// with a byte order mark first, for the spreadsheets that need it to read
// UTF-8.
std::string csv_text(const text_table& table, bool bom);

// Whether this build can write .xlsx files, and when not, why (a message
// that points to --csv).
bool xlsx_available();
std::string xlsx_unavailable();

// How a spreadsheet looks: its title in the document properties (by which
// a later run knows its own file), and the widest a column gets before its
// text wraps.
struct xlsx_look {
  const char* title = "talmivo-task";
  std::size_t widest = 100;
};
inline constexpr char grade_xlsx_title[] = "talmivo-task --grade";

// The most characters a spreadsheet cell holds; a longer text is cut to it,
// ending in xlsx_cut_mark.
inline constexpr std::size_t xlsx_cell_limit = 32767;
inline constexpr char xlsx_cut_mark[] = "… [обрезано]";
std::string xlsx_cell_text(const std::string& text);

// The spreadsheet of the table: the people's header, frozen, then the rows;
// every cell text, every column as wide as its content up to look.widest,
// a longer text wrapped; printed landscape on A4, fitted to the page width.
// It is made in a scratch file in the system's temporary folder and returned
// as bytes. On failure message says why.
bool xlsx_bytes(const text_table& table, std::string& bytes, std::string& message,
                const xlsx_look& look = {});

// Whether the bytes are a spreadsheet whose document properties carry this
// title.
bool xlsx_titled(const std::string& bytes, const std::string& title);

// In a build that writes spreadsheets: one member of a zip archive, such as
// a spreadsheet, unpacked; empty when it is not there or cannot be read.
std::string zip_member(const std::string& zip, const std::string& wanted);
