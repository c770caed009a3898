// set.txt: what a run of talmivo-task made, kept beside the numbered folders
// of --out and --reports (UTF-8, LF). It holds the seed that makes the set
// again, the command, the roster, and the SHA-256 of every file the run
// wrote, by which a later --force knows what it may replace.
//
//   seed: 5
//   command: talmivo-task --count 30 --seed 5 --out hw
//   roster: 01 Иванов Иван
//   file: 3a7bd3e2...  01/code.txt
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char set_record_name[] = "set.txt";

// The lines before the files. roster: (folder, name) of every named number.
std::string set_record_head(
    std::uint32_t seed, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& roster);

// One "file:" line, with its line end.
std::string set_record_file_line(const std::string& sha256, const std::string& path);

struct set_reading {
  std::map<std::string, std::string> names;  // folder -> name
  std::map<std::string, std::string> files;  // path as written -> SHA-256
};
// Lines that are not in the format are passed over.
set_reading read_set_record(std::string_view text);

// The command line as a POSIX shell would take it back.
std::string command_line(const std::vector<std::string>& args);
