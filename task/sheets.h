// The printable pages of a set, A4, in Russian: the sheets that students
// get, one a page (the word, the way to it in the web page, and a box for
// each checkpoint; no answers), and the answer cards that stay with the
// teacher. Each is one self-contained HTML file, to open in a browser and
// print.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/decoding.h"
#include "exercise/exercise.h"

// Who each page is for: the folder name of every exercise, and the
// students' names (fewer names: the rest have none).
struct page_labels {
  std::vector<std::string> folders;
  std::vector<std::string> names;
};

// The sheets. page_url: where the teacher put talmivo.html, as page_address
// made it; each sheet then links to it and shows the link as a QR code
// (when the build makes them). Empty: each sheet says where the page is
// and how to open the exercise there.
std::string sheets_html(const std::vector<task_exercise>& exercises,
                        const page_labels& labels, const std::string& page_url);
// decoded[n] is the decoding of exercise n's code.txt. The cards follow
// one another, several to a page, none split.
std::string cards_html(const std::vector<task_exercise>& exercises,
                       const std::vector<decoding>& decoded, const page_labels& labels);

// The longest page address a sheet takes: its link then fits a QR code of
// at most 57 modules a side, 39 mm with the quiet zone.
inline constexpr std::size_t page_address_limit = 160;

// The --page-url as a link holds it: blanks, non-ASCII letters and the
// characters a link never holds bare percent-encoded. Empty, with message
// saying why, when it is no web address (http:// or https://), holds a
// control character or is too long.
std::string page_address(const std::string& url, std::string& message);
