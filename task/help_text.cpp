/*
 * Builds the program's description of itself as strings and prints nothing. task_help_text starts
 * with task_usage_line, goes on with a long fixed text and sets qr_note into the middle of the
 * --page-url paragraph, the passage that depends on the build. task_version_line also goes into
 * the first line of the key that task_key_text makes, so its wording is part of a file's format.
 * The fixed text repeats option names, limits, file layouts and exit statuses by hand, so a change
 * to any of them in the program has to be made here as well.
 */
#include "task/help_text.h"

#include "task/qr_code.h"

// Gives four forms: making a set, --extend, --grade and --version. There is no line end after the
// last, because task_help_text appends a text that begins with one; whoever shows the usage alone
// has to add it.
std::string task_usage_line() {
  const std::string p = task_program_name;
  // "usage: " is 7 characters wide, so each later form is indented by 7 blanks to put its program
  // name under the first. The continuation lines have 20 blanks, 7 + 12 for the name + 1, and so
  // start under the first option. These blanks are typed out: a program name of another length
  // needs them changed. p is a std::string because + can't join two character arrays.
  return "usage: " + p +
         " [--type LETTER] [--errors N|A-B|N:K,...] [--count N] [--seed N]\n"
         "                    [--out DIR] [--key FILE] [--csv FILE] [--xlsx FILE]\n"
         "                    [--reports DIR] [--sheets FILE [--page-url URL]]\n"
         "                    [--cards FILE] [--roster FILE] [--force]\n"
         "       " +
         p +
         " --extend DIR --count N [--type LETTER] [--errors ...]\n"
         "                    [--key FILE] [--sheets FILE [--page-url URL]]\n"
         "                    [--cards FILE] [--roster FILE] [--force]\n       " +
         p +
         " --grade DIR [--answers DIR] [--csv FILE] [--xlsx FILE]\n"
         "                    [--report FILE] [--moodle FILE] [--force]\n       " +
         p + " --version";
}

// TALMIVO_VERSION is the project's version, given by the build.
std::string task_version_line() {
  // The macro has to be something a string can append, such as a quoted literal. The key starts
  // with "# ", this line and then ", seed N", a form the help text describes too.
  return std::string(task_program_name) + " " + TALMIVO_VERSION;
}

namespace {

// What the sheets' link comes with.
std::string qr_note(bool qr_codes) {
  // The argument decides first, so with qr_codes true a Windows build gives this text as well.
  // Each variant finishes the sentence that breaks off at "each sheet links": it is indented by 17
  // blanks like the other descriptions and ends in a line end, as the fixed text goes on with a
  // new line.
  if (qr_codes)
    return "                 to URL?task=LINE, with its QR code to scan with a phone\n";
#ifdef _WIN32
  // Names no package, since the one given below is Debian's and of no use on Windows.
  return "                 to URL?task=LINE; the Windows build makes no QR codes,\n"
         "                 so the sheets show the link alone\n";
#else
  // For every other platform: says which library was absent when the program was built, so that
  // the reader can install it and build again.
  return "                 to URL?task=LINE; this build has no QR codes (it was\n"
         "                 built without libqrencode, Debian's libqrencode-dev),\n"
         "                 so the sheets show the link alone\n";
#endif
}

}  // namespace

// Describes the build it runs in, by asking qr_available.
std::string task_help_text() { return task_help_text(qr_available()); }

// Takes the answer as an argument, so one build can give the text with or without QR codes. Which
// of the two refusals appears is still fixed by the platform.
std::string task_help_text(bool qr_codes) {
  // The literal opens with two line ends: one finishes the usage, the other leaves a blank line.
  // The second literal starts with its indentation right after the opening parenthesis, as a line
  // break there would show up as a blank line. Quotes stand as typed, but a closing parenthesis
  // followed directly by a double quote would end the text. In the key's example the codeword is
  // all zeros, so the digits 3, 7 and C are themselves the errors, at symbols 2, 5 and 10 from the
  // right, with values 3 7 12.
  return task_usage_line() + R"(

Makes exercises for talmivo: received words of the Reed-Solomon code of
length 15 over GF(16) with 6 check symbols, each with its answer; and
grades the answers the students hand back.

Making a set:
  --type LETTER  generator-polynomial type, A..J, also written a..j
                 (default: a random type for every exercise)
  --errors N     symbol errors in every word, 0..3 (default 3)
  --errors A-B   each exercise's count drawn from A..B, e.g. 1-3
  --errors N:K,...  exactly K exercises with N errors, e.g. 3:20,2:6,1:4
                 (30 exercises, in an order the seed shuffles); --count may
                 then be left out, and if given must be their sum
  --count N      number of exercises, 1..999 (default: as --errors N:K or
                 --roster say, else 1); no two have the same received word
  --seed N       0..4294967295; the same seed and options give the same set
                 (default: a new seed, printed to standard error as
                 "seed: N")
  --out DIR      write DIR/01/code.txt and DIR/01/answers.txt (the empty
                 answer form), DIR/02/..., each ready for talmivo: the
                 folders to hand out; and DIR/set.txt (below)
  --key FILE     write the key to FILE instead of standard output
  --csv FILE     write the checkpoint table for grading (see below)
  --xlsx FILE    the same table as a spreadsheet, every cell text
  --reports DIR  write DIR/01/solution.txt, ...: the very report talmivo
                 writes in each folder of --out; keep it to yourself
  --sheets FILE  write FILE (HTML) with one printable page per exercise:
                 the word and boxes for the seven checkpoints, no answers,
                 and how to open the exercise in the web page
  --page-url URL the web address where you put talmivo.html, such as
                 https://example.edu/rs/talmivo.html: each sheet links
)" + qr_note(qr_codes) +
         R"(                 (without it, each sheet says where talmivo.html is and
                 how to open the exercise there)
  --cards FILE   write FILE (HTML) with an answer card per exercise, for
                 the teacher, several to a printed page
  --roster FILE  names, one a line (UTF-8): the n-th name goes with
                 exercise n in the key, the tables, the sheets and the
                 cards; more names than exercises is an error
  --force        let the run replace what an earlier run wrote (see below)

Adding to a set already handed out:
  --extend DIR   add exercises to the set of --out DIR, up to --count N in
                 all: the new ones come from the set's recorded seed, the
                 same as if the set had been made with N at once, and none
                 repeats a word of the set; folders 01... stay untouched,
                 set.txt gets the new lines. --type and a number or range
                 of --errors carry over from the set unless given; a set
                 made with counts (N:K,...) needs --errors for the new
                 ones. The key, --sheets, --cards and --roster are for the
                 new exercises only; --out, --reports, --csv, --xlsx and
                 --seed do not go with it

Grading:
  --grade DIR    judge DIR/01/answers.txt against DIR/01/code.txt, and so
                 on for every numbered folder, as the web page's self-check
                 judges; print how many got each checkpoint right, and
                 write the verdicts with --csv and --xlsx; each exercise
                 is judged by the word set.txt records for it
  --answers DIR  grade the answers files in DIR instead, whatever their
                 names: each goes with the exercise its code: line names
  --report FILE  write FILE (HTML): the class at a glance, a bar per
                 checkpoint and a row per student
  --moodle FILE  write FILE: a grade per student for a gradebook's CSV
                 import, matched by the e-mail or ID number given after a
                 ";" in the roster

  --help         show this text
  --version      show the version of talmivo-task

The key starts with the line "# talmivo-task VERSION, seed N", then has
one line per exercise, for example
  01  00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12
First the name of its folder (and the student's name, with --roster), then
the line for code.txt (15 hex digits, a blank, the type letter), then the
answer: the codeword that was sent, in the same hex digits; the error
positions as symbol numbers counted from 1, in ascending order (symbol 1
is the last digit of the word, symbol 15 the first); and the error value
at each of these positions as an element code in decimal, as the report of
talmivo prints it (code k stands for alpha^(k-1)).

The table of --csv has one row per exercise, comma-separated, lines ending
in CR LF, under the header
  number,folder,code_line,type,sent,error_positions,error_values,
  syndrome,sigma,omega,roots,positions,values,corrected
(one line in the file; with --roster a column name follows folder, and
the file is UTF-8 with a byte order mark). From syndrome to values each
cell holds the report's own line of that step: element codes in decimal,
single blanks between them, polynomials highest power first without
leading zeros, the roots, positions and values in the report's order. A
step the report does not reach leaves its cell empty. corrected is the
word the report ends with.

set.txt records the seed, the command, the roster and the SHA-256 of every
file the run wrote. Nothing is half written: every folder and file is
written in full beside its place and moved in at the end, and the key is
printed only then. A folder that already holds anything, or an existing
file, stops the run with exit status 2 unless --force is given; --force
then replaces only what a set.txt lists unchanged (in a set made before
set.txt, numbered folders that hold nothing but code.txt), and a student's
file or a filled-in answers.txt stops the run instead. With --grade,
--force replaces the --csv and --xlsx files. Any failure, or Ctrl+C,
leaves everything as it was, prints no key and exits with status 1 (or
dies of the signal); a Ctrl+C once every file is in keeps the new set and
prints its key. Either way standard error says which it was.

Every count of errors is worked out by the report of talmivo: with 1, 2 or
3 errors the algebra finds as many roots, positions and values; with 0 it
stops at the zero syndrome.
)";
}
