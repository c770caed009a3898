/*
 * Builds the text of set.txt, reads it back, and turns a run's arguments into one command line
 * that can be split into arguments again. The reader goes by each line's prefix, so the order of
 * the kinds does not matter to it, but the spacing the writers use does. Quoting and splitting
 * exist as a POSIX pair and a Windows pair, both compiled everywhere, and command_line and
 * command_arguments choose the build's own. The quoters put the program's name first and the
 * splitters drop the first word, so a change to one side needs the same change on the other.
 */
#include "task/set_record.h"

#include <algorithm>

#include "task/starts_with.h"

namespace {

// True when a POSIX shell would take arg unchanged without quotes. Bytes from 0x80 up belong to
// UTF-8 characters, so Russian names stay bare. An empty argument is not plain: without quotes it
// would vanish from the line.
bool plain_word(const std::string& arg) {
  return !arg.empty() && std::all_of(arg.begin(), arg.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') ||
           std::string_view("-_./:=,+@%").find(c) != std::string_view::npos;
  });
}

// Upper case fails, and an empty view passes, so the caller has to check the length itself.
bool lower_hex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

std::string trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Splits at the first semicolon, so "A; b;c" gives "A" and "b;c". A line without one comes back as
// it is, untrimmed.
std::pair<std::string, std::string> roster_entry(const std::string& line) {
  const std::size_t semicolon = line.find(';');
  if (semicolon == std::string::npos) return {line, ""};
  return {trim(line.substr(0, semicolon)), trim(line.substr(semicolon + 1))};
}

std::string posix_command_line(const std::vector<std::string>& args) {
  std::string line = "talmivo-task";
  for (const std::string& arg : args) {
    line += ' ';
    if (plain_word(arg)) {
      line += arg;
      continue;
    }
    line += '\'';
    // Within single quotes a shell treats only the quote itself specially, so each one closes the
    // run, adds an escaped quote and opens a new run: it's becomes 'it'\''s'.
    for (const char c : arg) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

// Pieces that touch join into one argument: a'b c'd gives "ab cd". in_arg records that a word has
// begun even if it has no characters yet, which is how '' yields an empty argument. Nothing is
// expanded; $HOME stays as written.
std::vector<std::string> posix_arguments(std::string_view line) {
  std::vector<std::string> args;
  std::string arg;
  bool in_arg = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == ' ' || c == '\t') {
      if (in_arg) args.push_back(arg);
      arg.clear();
      in_arg = false;
      continue;
    }
    in_arg = true;
    if (c == '\'') {
      // Without a closing quote, the rest of the line is taken.
      const std::size_t end = std::min(line.find('\'', at + 1), line.size());
      arg += line.substr(at + 1, end - at - 1);
      at = end;
    } else if (c == '"') {
      // Inside double quotes a backslash escapes only $ ` " \ and a line end.
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() &&
            std::string_view("$`\"\\").find(line[at + 1]) != std::string_view::npos)
          ++at;
        arg += line[at];
      }
    } else if (c == '\\' && at + 1 < line.size()) {
      // A backslash that ends the line has nothing to escape and falls to the branch below, which
      // keeps it.
      arg += line[++at];
    } else {
      arg += c;
    }
  }
  if (in_arg) args.push_back(arg);
  if (!args.empty()) args.erase(args.begin());  // the program
  return args;
}

// Works in the reverse order of reading: first the quotes for the C runtime, then, where needed,
// carets for cmd.exe around the result.
std::string windows_command_line(const std::vector<std::string>& args) {
  std::string line = "talmivo-task";
  for (const std::string& arg : args) {
    line += ' ';
    if (!arg.empty() && arg.find_first_of(" \t\"&|<>^()%!") == std::string::npos) {
      line += arg;  // a folder's "\" included: the C runtime keeps it
      continue;
    }
    // The C runtime's quotes: backslashes count only before a quote, so
    // they are doubled there and before the closing one.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Before a quote, n backslashes become 2n + 1, the odd one escaping the quote: a\"b gets
      // three of them and the quote. Before any other character they are written as counted.
      quoted += std::string(c == '"' ? 2 * backslashes + 1 : backslashes, '\\') + c;
      backslashes = 0;
    }
    quoted += std::string(2 * backslashes, '\\') + '"';
    // cmd.exe takes & | < > ^ inside one quoted run as they are; it expands
    // % and ! even there, and an inner quote ends the run. Then every
    // character cmd.exe would act on gets its escape ^, the quotes too.
    if (arg.find_first_of("\"%!") == std::string::npos) {
      line += quoted;
      continue;
    }
    // For 50% the quoted form "50%" becomes ^"50^%^".
    for (const char c : quoted) {
      if (std::string_view("()%!^\"<>&|").find(c) != std::string_view::npos) line += '^';
      line += c;
    }
  }
  return line;
}

std::vector<std::string> windows_arguments(std::string_view line) {
  // cmd.exe first: outside quotes ^ takes the next character as it is.
  std::string passed;
  bool in_quotes = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '"') in_quotes = !in_quotes;
    // The quote test above has already run for this position, so a quote skipped to by a caret is
    // passed on without opening a quoted run: ^"50^%^" comes out as "50%".
    if (line[at] == '^' && !in_quotes && at + 1 < line.size()) ++at;
    passed += line[at];
  }
  // Then the C runtime: 2n backslashes before a quote are n and the quote
  // opens or closes, 2n+1 are n and a quote; "" inside quotes is a quote.
  std::vector<std::string> args;
  std::string arg;
  bool in_arg = false, quoted = false;
  for (std::size_t at = 0; at < passed.size(); ++at) {
    const char c = passed[at];
    // passed[passed.size()] is the string's closing '\0', no quote.
    if (c == '\\') {
      const std::size_t n =
          std::min(passed.find_first_not_of('\\', at), passed.size()) - at;
      // Moves to the last backslash of the run, so that at + 1 is the character behind it.
      at += n - 1;
      in_arg = true;
      if (passed[at + 1] == '"') {
        arg += std::string(n / 2, '\\');
        // An odd count takes the quote as text: three backslashes and a quote give one backslash
        // and a quote. After an even count the quote is left for the next round, which opens or
        // closes with it.
        if (n % 2) arg += passed[++at];
      } else {
        arg += std::string(n, '\\');
      }
    } else if (c == '"') {
      // Set before any character is added, so "" alone still counts as an empty argument.
      in_arg = true;
      if (quoted && passed[at + 1] == '"') {
        arg += passed[++at];
      } else {
        quoted = !quoted;
      }
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_arg) args.push_back(arg);
      arg.clear();
      in_arg = false;
    } else {
      arg += c;
      in_arg = true;
    }
  }
  if (in_arg) args.push_back(arg);
  if (!args.empty()) args.erase(args.begin());  // the program
  return args;
}

#ifdef _WIN32
std::string command_line(const std::vector<std::string>& args) {
  return windows_command_line(args);
}
std::vector<std::string> command_arguments(std::string_view line) {
  return windows_arguments(line);
}
#else
std::string command_line(const std::vector<std::string>& args) {
  return posix_command_line(args);
}
std::vector<std::string> command_arguments(std::string_view line) {
  return posix_arguments(line);
}
#endif

// The reader splits roster and exercise lines at the first space after the prefix, so a folder's
// name must not contain one.
std::string set_record_more(
    const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& roster,
    const std::vector<std::pair<std::string, std::string>>& exercises) {
  std::string command = command_line(args);
  // A line break in an argument would end the line early.
  std::replace(command.begin(), command.end(), '\n', ' ');
  std::string text = "command: " + command + "\n";
  for (const auto& [folder, name] : roster)
    text += "roster: " + folder + " " + name + "\n";
  for (const auto& [folder, line] : exercises)
    text += "exercise: " + folder + " " + line + "\n";
  return text;
}

// The seed line is written here and not in set_record_more, so lines added by a later run bring no
// second seed.
std::string set_record_head(
    std::uint32_t seed, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& roster,
    const std::vector<std::pair<std::string, std::string>>& exercises) {
  return "seed: " + std::to_string(seed) + "\n" +
         set_record_more(args, roster, exercises);
}

// Two spaces stand between hash and path; read_set_record expects them at positions 64 and 65.
std::string set_record_file_line(const std::string& sha256, const std::string& path) {
  return "file: " + sha256 + "  " + path + "\n";
}

// A last line without a line feed is still read, and a carriage return at a line's end is dropped,
// so a file saved with CRLF reads the same. For names, exercises and files, a repeated key keeps
// the later value.
set_reading read_set_record(std::string_view text) {
  set_reading r;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (starts_with(line, "file: ")) {
      line.remove_prefix(6);
      // More than 66 characters means 64 of hash, two spaces and a path of at least one; testing
      // it first also keeps the substr calls in range.
      if (line.size() > 66 && lower_hex(line.substr(0, 64)) && line.substr(64, 2) == "  ")
        r.files[std::string(line.substr(66))] = std::string(line.substr(0, 64));
    } else if (starts_with(line, "seed: ") && !r.seed) {
      const std::string_view digits = line.substr(6);
      std::uint64_t seed = 0;
      // Ten digits hold the largest seed, 4294967295. A value such as 4294967296 passes here and
      // is refused by the range test below. A refused line leaves r.seed empty, so a later valid
      // one can still set it.
      bool ok = !digits.empty() && digits.size() <= 10;
      for (const char c : digits) {
        ok = ok && c >= '0' && c <= '9';
        seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
      }
      if (ok && seed <= 0xFFFFFFFFu) r.seed = static_cast<std::uint32_t>(seed);
    } else if (starts_with(line, "command: ")) {
      r.commands.emplace_back(line.substr(9));
    } else if (starts_with(line, "roster: ")) {
      line.remove_prefix(8);
      const std::size_t blank = line.find(' ');
      if (blank == std::string_view::npos || blank == 0) continue;
      const std::string folder(line.substr(0, blank));
      std::string_view name = line.substr(blank + 1);
      // The roster's name ends at its line's first ";": what follows, ";"
      // and all, is the contact.
      const std::size_t semicolon = name.find("; ");
      // Without "; " the folder gets a name but no entry in contacts.
      if (semicolon != std::string_view::npos) {
        r.contacts[folder] = std::string(name.substr(semicolon + 2));
        name = name.substr(0, semicolon);
      }
      r.names[folder] = std::string(name);
    } else if (starts_with(line, "exercise: ")) {
      line.remove_prefix(10);
      // Only the first space divides, so the rest keeps its own: "01 489066D1E7C48EE B" stores
      // "489066D1E7C48EE B" under "01".
      const std::size_t blank = line.find(' ');
      if (blank != std::string_view::npos && blank > 0)
        r.exercises[std::string(line.substr(0, blank))] =
            std::string(line.substr(blank + 1));
    }
  }
  return r;
}
