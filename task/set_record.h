// set.txt: what a run of talmivo-task made, kept beside the numbered folders
// of --out and --reports (UTF-8, LF). It holds the seed that makes the set
// again, the command, the roster (a name, and after "; " the e-mail or ID
// number the gradebook knows the student by), each exercise's line of
// code.txt, by which --grade judges whatever the folder holds, and the
// SHA-256 of every file the run wrote, by which a later --force knows what
// it may replace.
//
//   seed: 5
//   command: talmivo-task --count 30 --seed 5 --out hw
//   roster: 01 Иванов Иван; ivanov@example.edu
//   exercise: 01 489066D1E7C48EE B
//   file: 3a7bd3e2...  01/code.txt
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char set_record_name[] = "set.txt";

// The lines before the files. roster: (folder, name) of every named number,
// the name with its "; contact" if it has one; exercises: (folder, line of
// code.txt) of every exercise.
std::string set_record_head(
    std::uint32_t seed, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& roster,
    const std::vector<std::pair<std::string, std::string>>& exercises);

// The lines a later run adds for the exercises it adds to the set
// (--extend): its command, then the roster and exercise lines as above.
std::string set_record_more(
    const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& roster,
    const std::vector<std::pair<std::string, std::string>>& exercises);

// One "file:" line, with its line end.
std::string set_record_file_line(const std::string& sha256, const std::string& path);

// A roster line "Иванов Иван; ivanov@example.edu": the name, and the
// e-mail or ID number after the semicolon (empty when there is none).
std::pair<std::string, std::string> roster_entry(const std::string& line);

struct set_reading {
  std::map<std::string, std::string> names;      // folder -> name
  std::map<std::string, std::string> contacts;   // folder -> e-mail or ID number
  std::map<std::string, std::string> exercises;  // folder -> line of code.txt
  std::map<std::string, std::string> files;      // path as written -> SHA-256
  std::optional<std::uint32_t> seed;
  std::vector<std::string> commands;  // as written, the first run's first
};
// Lines that are not in the format are passed over.
set_reading read_set_record(std::string_view text);

// The command line as this platform's shell takes it back: in the Windows
// build as cmd.exe and then the C runtime read it, else as a POSIX shell.
std::string command_line(const std::vector<std::string>& args);
// The arguments after the program's name in a command line so quoted.
std::vector<std::string> command_arguments(std::string_view line);
// Each platform's, whatever the build.
std::string posix_command_line(const std::vector<std::string>& args);
std::string windows_command_line(const std::vector<std::string>& args);
// Bare words, '...', "..." and \ as a POSIX shell reads them.
std::vector<std::string> posix_arguments(std::string_view line);
std::vector<std::string> windows_arguments(std::string_view line);
