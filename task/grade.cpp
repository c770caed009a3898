/*
 * Grades the answers handed back for a set of exercises and writes tables, a report and a summary.
 * run_grade lists the set's folder with scan_set and lets plan_of settle which exercises there are
 * and which code word each is judged against. Each exercise's answers then come either from its
 * own folder (grade_in_folder) or from a separate pile matched by code line (grade_pile); both end
 * in judge, which fills the exercise's row. Entries that match no exercise are collected as
 * strays. Output places are checked before grading, and the files are put in place only once every
 * row is settled.
 */
#include "task/grade.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <system_error>

#include "app/code_line.h"
#include "exercise/answers_file.h"
#include "selfcheck/self_check.h"
#include "task/grade_overview.h"
#include "task/grade_result.h"
#include "task/gradebook.h"
#include "task/output_set.h"
#include "task/platform.h"
#include "task/set_record.h"
#include "task/sha256.h"
#include "task/starts_with.h"
#include "task/table.h"

namespace fs = std::filesystem;

namespace {

// An answers file is a few hundred bytes; anything near this is not one.
constexpr std::size_t answers_limit = 64 * 1024;
// set.txt of the largest set is a few hundred kilobytes.
constexpr std::size_t record_limit = 16 * 1024 * 1024;
constexpr const char* not_answers = "это не файл ответов";

// At most nine digits, so std::stoi on an accepted name cannot overflow a 32-bit int: the largest
// is 999999999. Leading zeros pass, so 03 and 3 are both accepted and mean the same exercise.
bool digits_only(const std::string& s) {
  return !s.empty() && s.size() <= 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// weakly_canonical resolves links in the part of the path that exists and keeps the rest, so an
// output file not made yet can be placed too. If it fails, the path is only tidied as text, with
// links left in.
fs::path real_place(const fs::path& p) {
  std::error_code ec;
  const fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

// Whether b is a, or lies inside it, links followed.
bool within(const fs::path& a, const fs::path& b) {
  // For a = /set, the path /set/3/code.txt gives 3/code.txt and /set itself gives a single dot,
  // both inside; /set2 gives ../set2, outside. An empty result means no relative path exists, as
  // between two drives, and counts as outside.
  const fs::path rest = real_place(b).lexically_relative(real_place(a));
  return !rest.empty() && *rest.begin() != "..";
}

// A file a student handed back, read only when it is a regular file inside
// root (a link that stays inside is followed). On failure, why, in Russian,
// with the file's name as shown.
struct handed_back {
  bool there = false;  // something has this name
  // there without read means a file that exists but was refused; judge calls it unreadable, not
  // missing.
  bool read = false;
  std::string bytes;
  std::string why;
};

// what_not: why a file over the limit is not what it claims to be, for
// the answers files; set.txt and code.txt are only named as too large.
handed_back read_handed_back(const fs::path& root, const fs::path& file,
                             const std::string& shown, std::size_t limit,
                             const char* what_not = nullptr) {
  handed_back h;
  std::error_code ec;
  // symlink_status looks at the name itself, so a link whose target is gone still counts as there
  // and does not pass for a missing file.
  const fs::file_status link = fs::symlink_status(file, ec);
  if (!fs::exists(link)) {
    h.why = "нет файла " + shown;
    return h;
  }
  h.there = true;
  // Only a link leads outside (every folder on the way was listed as a
  // folder, not as a link to one); a file whose place cannot be resolved is
  // not called one.
  if (fs::is_symlink(link) && !within(root, file)) {
    h.why = shown + " — не обычный файл (ссылка за пределы папки), не открыт";
    return h;
  }
  switch (read_small_file(file, limit, h.bytes, ec)) {
    case small_read::ok:
      h.read = true;
      return h;
    case small_read::not_regular:
      h.why = shown + " — не обычный файл (папка, канал или устройство), не открыт";
      return h;
    case small_read::too_large:
      h.why = shown + " больше " + std::to_string(limit / 1024) + " КБ" +
              (what_not ? std::string(" — ") + what_not : std::string()) +
              ", не прочитан";
      return h;
    case small_read::failed:
      break;
  }
  h.why = shown + " не читается (" + russian_reason(ec) + ")";
  return h;
}

// A reason, which starts in lower case to fit after a name, as a sentence.
// A reason starts with a folder's number or with в, н or п ("в --answers
// нет …", "нет файла …", "папки … нет"): letters of а..п, two bytes from
// 0xD0, whose capitals are 0x20 below them in the second byte.
std::string sentence(const std::string& s) {
  // For «в --answers …» the bytes D0 B2 become D0 92, the capital В; a text that starts with a
  // digit only gains the full stop. out[1] is read only after a 0xD0, so an empty s is fine and
  // gives just the stop.
  std::string out = s + ".";
  // Only а..п: from any other letter the same step makes no letter at all.
  if (static_cast<unsigned char>(out[0]) == 0xD0 &&
      static_cast<unsigned char>(out[1]) >= 0xB0)
    out[1] = static_cast<char>(out[1] - 0x20);
  return out;
}

// The space is added only when both sides have text, so a message can grow piece by piece from an
// empty start.
std::string joined(const std::string& a, const std::string& b) {
  return a.empty() ? b : b.empty() ? a : a + " " + b;
}

// Parses the line and writes it out again with code_line_text, so lines that parse to the same
// word and type compare equal as text. A refused line gives nullopt.
std::optional<std::string> code_line_of(const std::string& bytes) {
  const parsed_code_line line = parse_code_line(bytes);
  if (!line.line) return std::nullopt;
  return code_line_text(line.line->word, line.line->g_type);
}

// An exercise as the set knows it, before its answers are read.
struct exercise_truth {
  exercise_grade row;
  std::vector<std::string> folders;  // the folders in the set that mean it
  // Set only from a line that parsed; judge relies on this. When plan_of returns, each exercise
  // has either a word or a why_not.
  std::optional<std::string> word;   // the line to judge against
  std::string why_not;               // when there is none
};

// The exercises of the set and where their words come from.
struct set_plan {
  std::vector<exercise_truth> exercises;
  std::string source;
};

// The numbered folders in the set's folder, by number; everything else is
// a stray.
struct set_entries {
  std::map<int, std::vector<std::string>> numbered;
  std::vector<stray_entry> strays;
};

set_entries scan_set(const fs::path& dir, std::error_code& ec) {
  set_entries e;
  std::vector<std::string> names;
  // An iterator that reports an error is the end iterator from then on.
  for (fs::directory_iterator it(dir, ec), end; it != end; it.increment(ec))
    names.push_back(text_of(it->path().filename()));
  // Directory order is not fixed. Sorting makes the strays and the names under one number come out
  // the same on each run, and plan_of takes the first of those names.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == set_record_name) continue;
    std::error_code kind;
    // The status is of the link, not its target, so a link to a folder becomes a stray and is not
    // entered as an exercise.
    const fs::file_status link = fs::symlink_status(dir / path_of(name), kind);
    const bool folder = fs::is_directory(link);
    if (folder && digits_only(name)) {
      e.numbered[std::stoi(name)].push_back(name);
      continue;
    }
    std::string reason;
    if (folder) {
      reason = "папка, но её имя — не номер задания";
    } else if (fs::is_symlink(link)) {
      reason = "ссылка, а не папка задания";
    } else if (fs::is_regular_file(link)) {
      reason = "файл, а не папка задания";
    } else {
      reason = "не обычный файл";
    }
    e.strays.push_back({name, reason});
  }
  return e;
}

// Which exercises the set has: set.txt's exercise lines; for a set.txt
// without them, the code.txt files it lists, each checked by its SHA-256;
// without set.txt, the numbered folders as they are.
set_plan plan_of(const fs::path& dir, const set_reading& record, const handed_back& file,
                 set_entries& entries) {
  const bool has_record = file.read;
  set_plan plan;
  std::vector<std::string> folders;
  std::map<std::string, std::string> legacy_sha;
  if (!record.exercises.empty()) {
    plan.source = "Слова заданий — из set.txt.";
    // A hand-edited line whose folder is no number names no exercise.
    for (const auto& [folder, line] : record.exercises)
      if (digits_only(folder)) folders.push_back(folder);
  } else if (has_record) {
    plan.source =
        "В set.txt нет слов заданий (набор прежней версии): code.txt проверены по их "
        "SHA-256 из set.txt.";
    for (const auto& [path, sha] : record.files) {
      // The whole path when it has no slash, and then no number with a
      // code.txt after it.
      const std::string folder = path.substr(0, path.find('/'));
      if (digits_only(folder) && path.substr(folder.size()) == "/code.txt") {
        folders.push_back(folder);
        legacy_sha[folder] = sha;
      }
    }
  } else {
    // A set.txt that is there but cannot be read is not said to be missing.
    plan.source = (file.there ? file.why : "В папке нет set.txt") +
                  ": каждое задание проверено по code.txt своей папки.";
    // Of several folders with one number the first stands for the exercise; the loop below finds
    // the others by number and the duplicate is then refused.
    for (const auto& [number, names] : entries.numbered) folders.push_back(names.front());
  }
  // By number, so 2 comes before 10; equal numbers, as 03 and 3, are ordered as text. stoi cannot
  // throw here, since each name has passed digits_only.
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) {
              return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
            });
  for (const std::string& folder : folders) {
    exercise_truth t;
    t.row.number = std::stoi(folder);
    t.row.folder = folder;
    if (const auto name = record.names.find(folder); name != record.names.end())
      t.row.name = name->second;
    if (const auto c = record.contacts.find(folder); c != record.contacts.end())
      t.row.contact = c->second;
    // The lookup is by number, so an exercise that set.txt calls 03 finds a folder named 3.
    // Erasing the match leaves only unclaimed folders, which become strays after this loop;
    // without set.txt each number is claimed and none remain.
    if (const auto found = entries.numbered.find(t.row.number);
        found != entries.numbered.end()) {
      t.folders = found->second;
      entries.numbered.erase(found);
    }
    plan.exercises.push_back(std::move(t));
  }
  // Numbered folders that are no exercise of the set.
  for (const auto& [number, names] : entries.numbered)
    for (const std::string& name : names)
      entries.strays.push_back(
          {name, "в set.txt нет задания с номером " + std::to_string(number)});

  for (exercise_truth& t : plan.exercises) {
    // With two folders nothing tells which holds the work, so the exercise gets no word and ends
    // as not_graded.
    if (t.folders.size() > 1) {
      std::string list;
      for (const std::string& f : t.folders) list += (list.empty() ? "" : " и ") + f;
      t.why_not = "Папки " + list + " означают одно задание: ни одна не проверена.";
      continue;
    }
    const std::string folder = t.folders.empty() ? t.row.folder : t.folders.front();
    if (folder != t.row.folder) t.row.message = "Папка задания названа «" + folder + "».";
    const std::string shown = folder + "/code.txt";
    const handed_back code =
        read_handed_back(dir, dir / path_of(folder) / "code.txt", shown, answers_limit);
    // A word in set.txt wins over code.txt, so editing or deleting code.txt does not change what
    // the answers are judged against; it only sets a flag and a message.
    const auto recorded = record.exercises.find(t.row.folder);
    if (recorded != record.exercises.end()) {
      const parsed_code_line word = parse_code_line(recorded->second);
      if (!word.line) {
        t.why_not =
            "Слово задания в set.txt не принято: " + explain_refusal(*word.refusal);
        continue;
      }
      t.word = recorded->second;
      const std::optional<std::string> line =
          code.read ? code_line_of(code.bytes) : std::nullopt;
      // A code.txt that is missing, unread or refused gives nullopt, which differs from any word.
      // One that is there but could not be read therefore counts as changed. If the whole folder
      // is gone, nothing is said about code.txt.
      if (!t.folders.empty() && line != t.word) {
        (code.there ? t.row.code_changed : t.row.code_missing) = true;
        t.row.message = joined(
            t.row.message, code.there ? "code.txt изменён: проверено по слову задания."
                                      : "code.txt удалён: проверено по слову задания.");
      }
      continue;
    }
    if (t.folders.empty()) {
      t.why_not = "Папки " + t.row.folder + " нет, а слова задания нет в set.txt.";
      continue;
    }
    if (!code.read) {
      t.why_not = code.there ? sentence(code.why) + " Проверять не с чем."
                             : "В папке нет файла code.txt: проверять не с чем.";
      continue;
    }
    // legacy_sha is filled only from a set.txt without exercise lines. The hash covers the raw
    // bytes, so even a changed line ending refuses the file. Without set.txt there is no hash to
    // compare and code.txt is used as it stands.
    const auto sha = legacy_sha.find(t.row.folder);
    if (sha != legacy_sha.end() && sha256_hex(code.bytes) != sha->second) {
      t.why_not =
          "code.txt изменён: он не тот, что записан в set.txt, а слова задания в этом "
          "set.txt нет. Не проверено.";
      continue;
    }
    const parsed_code_line parsed = parse_code_line(code.bytes);
    if (!parsed.line) {
      t.why_not = "Файл code.txt не принят: " + explain_refusal(*parsed.refusal);
      continue;
    }
    t.word = code_line_text(parsed.line->word, parsed.line->g_type);
  }
  return plan;
}

// Judges one exercise's answers file (or its absence, why_missing).
void judge(exercise_grade& g, const std::string& word, const handed_back& file) {
  // word must parse, as plan_of has checked; the result is used untested. Call this once per
  // exercise, because score and judged are added to and not reset.
  const parsed_code_line line = parse_code_line(word);
  const decoding d = decode(line.line->word, line.line->g_type);
  g.code_line = word;
  std::string note;
  answers_reading answers;
  bool readable = true;
  // A missing file stays readable: it is judged like a form with default answers and keeps the
  // verdicts that gives. A file that is there but was not read gets unreadable verdicts below.
  if (!file.read) {
    readable = !file.there;
    note = sentence(file.why);
    g.state = file.there ? answers_state::unreadable : answers_state::missing;
  } else {
    answers = read_answers_file(file.bytes);
    if (!answers.problem.empty()) {
      readable = false;
      g.state = answers_state::unreadable;
      note = "Файл " + g.answers_file + " не прочитан. " + answers.problem;
    } else {
      if (answers.encoding != "UTF-8")
        note = "Файл прочитан в кодировке " + answers.encoding + ".";
      for (const std::string& n : answers.notes) note = joined(note, n);
      // The name already in the row wins. The file's name only fills a gap, and a different one is
      // just mentioned.
      if (!answers.name.empty()) {
        if (g.name.empty()) {
          g.name = answers.name;
        } else if (answers.name != g.name) {
          note = joined(note, "В файле имя «" + answers.name + "».");
        }
      }
      if (answers.code_line && *answers.code_line != word) {
        g.other_word = true;
        note = joined(note, "В ответах строка code: «" + *answers.code_line +
                                "», а слово задания — «" + word +
                                "»; ответы проверены по слову задания.");
      }
    }
  }
  // The grades are the teacher's, who has the answers: the judge may say
  // everything it knows.
  const self_check judged = judge_solution(d, answers.answers, solution_shown::yes);
  // any means that some point that applies has an answer, right or wrong; some_empty, that some
  // such point has none. Points that do not apply touch neither, so they cannot make the state
  // partial.
  bool any = false, some_empty = false;
  for (int k = 0; k < checkpoint_count; ++k) {
    const verdict v = judged.points[k].result;
    // An unreadable file marks each point unreadable, also those that would not apply to this
    // word, so all of them count in judged and none in score.
    g.verdicts[k] = readable ? v : verdict::unreadable;
    if (g.verdicts[k] == verdict::not_applicable) continue;
    ++g.judged;
    // The condition adds 0 or 1. For right, factor, wrong, empty and the rest not_applicable,
    // judged is 4 and score 2; any and some_empty are both true, so a file that was read ends as
    // partial.
    g.score += g.verdicts[k] == verdict::right || g.verdicts[k] == verdict::factor;
    any |= g.verdicts[k] != verdict::empty;
    some_empty |= g.verdicts[k] == verdict::empty;
  }
  // judged was worked out from answers that do not stand for this file, so its first_wrong is not
  // used and the first point is set instead.
  if (!readable) {
    g.first_wrong = checkpoint::syndrome;
  } else {
    g.first_wrong = judged.first_wrong;
    if (judged.first_wrong)
      note = joined(note, judged.points[static_cast<int>(*judged.first_wrong)].message);
  }
  // Only a file that was read and understood takes its state from the verdicts. missing and
  // unreadable were set above and would otherwise be overwritten here.
  if (file.read && readable) {
    g.state = !any         ? answers_state::untouched
              : some_empty ? answers_state::partial
                           : answers_state::graded;
    if (!any) note = joined("Форма не заполнена: ни одного ответа.", note);
  }
  // Appended, because plan_of or the choice of the file may already have left a remark in the row.
  g.message = joined(g.message, note);
}

// The answers of the folder's exercise: its answers.txt; when that is
// missing, or the untouched form, an answers file beside it or one level
// down (a second download, an archive unpacked once too deep).
void grade_in_folder(const fs::path& dir, exercise_truth& t) {
  exercise_grade& g = t.row;
  const std::string folder = t.folders.empty() ? g.folder : t.folders.front();
  // The word came from set.txt but the folder is gone. A default handed_back has there false, so
  // judge records the exercise as missing.
  if (t.folders.empty()) {
    g.state = answers_state::missing;
    handed_back none;
    none.why = "папки " + folder + " нет";
    judge(g, *t.word, none);
    return;
  }
  g.answers_file = folder + "/answers.txt";
  handed_back file = read_handed_back(dir, dir / path_of(folder) / "answers.txt",
                                      g.answers_file, answers_limit, not_answers);
  // An untouched form reads without a problem and equals a default student_answers. A file that is
  // refused or has a problem is no empty form, so no other file replaces it and its own trouble is
  // reported.
  const bool empty_form = file.read && read_answers_file(file.bytes).problem.empty() &&
                          read_answers_file(file.bytes).answers == student_answers{};
  if (!file.there || empty_form) {
    std::vector<std::pair<fs::file_time_type, std::string>> others;
    std::error_code ec;
    const fs::path here = dir / path_of(folder);
    for (fs::directory_iterator it(here, ec), end; it != end; it.increment(ec)) {
      const std::string name = text_of(it->path().filename());
      std::error_code kind;
      std::string candidate;
      // Accepts answers.txt in a folder one level down, or a name such as answers(1).txt beside
      // the form. Taking the last four characters cannot underflow, since starts_with has already
      // made sure of the seven in «answers».
      if (fs::is_directory(it->symlink_status(kind))) {
        candidate = name + "/answers.txt";
      } else if (name != "answers.txt" && starts_with(name, "answers") &&
                 name.substr(name.size() - 4) == ".txt") {
        candidate = name;
      } else {
        continue;
      }
      // On an error last_write_time gives the minimum time, so a file whose time cannot be read
      // sorts as the oldest.
      std::error_code time;
      const fs::path p = here / path_of(candidate);
      if (fs::is_regular_file(fs::symlink_status(p, time)))
        others.emplace_back(fs::last_write_time(p, time), candidate);
    }
    if (!others.empty()) {
      // Pairs sort by time, then by name, so the last is the newest. If that one cannot be read,
      // the first file stays in use and older candidates are not tried.
      std::sort(others.begin(), others.end());
      const std::string chosen = folder + "/" + others.back().second;
      handed_back other = read_handed_back(dir, here / path_of(others.back().second),
                                           chosen, answers_limit, not_answers);
      if (other.read) {
        g.message = joined(g.message, "Проверен " + chosen + ": " +
                                          (file.there ? "answers.txt не заполнен."
                                                      : "answers.txt нет."));
        g.answers_file = chosen;
        file = std::move(other);
      }
    }
  }
  judge(g, *t.word, file);
}

// The pile: every regular file under it, matched to its exercise by its
// code: line.
void grade_pile(const fs::path& pile, std::vector<exercise_truth>& exercises,
                std::vector<stray_entry>& strays, std::error_code& ec) {
  // Exercises may share a word, so each word leads to a list of indexes, and a file with that word
  // counts for all of them. Exercises without a word are left out.
  std::map<std::string, std::vector<std::size_t>> by_word;
  for (std::size_t n = 0; n < exercises.size(); ++n)
    if (exercises[n].word) by_word[*exercises[n].word].push_back(n);
  struct candidate {
    fs::file_time_type time;
    std::string name;
    handed_back file;
  };
  std::map<std::size_t, std::vector<candidate>> found;
  std::vector<std::string> names;
  for (fs::recursive_directory_iterator it(pile, ec), end; it != end; it.increment(ec)) {
    // An error on one entry goes to kind, not to ec, which the caller takes for a failed listing.
    // Links are kept, even those to folders: the iterator does not enter them, and
    // read_handed_back then decides on them.
    std::error_code kind;
    if (fs::is_directory(it->symlink_status(kind))) continue;
    names.push_back(generic_text_of(it->path().lexically_relative(pile)));
  }
  // Half a listing would make handed-in work look missing, so nothing is judged and the caller
  // reports the error.
  if (ec) return;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // The rows stay unfinished; run_grade asks for the signal again and drops them.
    if (stop_signal()) return;
    const fs::path p = pile / path_of(name);
    handed_back file = read_handed_back(pile, p, name, answers_limit, not_answers);
    if (!file.read) {
      strays.push_back({name, file.why});
      continue;
    }
    const answers_reading r = read_answers_file(file.bytes);
    if (!r.problem.empty()) {
      // A reason is a clause here: its row and the summary end it themselves.
      std::string why = r.problem;
      if (why.back() == '.') why.pop_back();
      strays.push_back({name, "не прочитан: " + why});
      continue;
    }
    if (!r.code_line) {
      strays.push_back({name, "нет строки code: — не понять, к какому заданию"});
      continue;
    }
    // A line that does not parse ends up as a stray just like one whose word is not in the set;
    // both are shown as the file gave them.
    const std::optional<std::string> line = code_line_of(*r.code_line);
    const auto word = line ? by_word.find(*line) : by_word.end();
    if (word == by_word.end()) {
      strays.push_back(
          {name, "строка code: «" + *r.code_line + "» — нет такого задания"});
      continue;
    }
    std::error_code time;
    const fs::file_time_type when = fs::last_write_time(p, time);
    for (const std::size_t n : word->second) found[n].push_back({when, name, file});
  }
  for (std::size_t n = 0; n < exercises.size(); ++n) {
    exercise_truth& t = exercises[n];
    if (!t.word) continue;
    // For an exercise no file matched, this makes an empty list, which the branch below turns into
    // a missing file.
    std::vector<candidate>& files = found[n];
    std::sort(files.begin(), files.end(), [](const candidate& a, const candidate& b) {
      return a.time != b.time ? a.time < b.time : a.name < b.name;
    });
    if (files.empty()) {
      handed_back none;
      none.why = "в --answers нет файла к этому заданию";
      judge(t.row, *t.word, none);
      continue;
    }
    // The newest file is last after the sort, and among equal times the later name, so the choice
    // does not depend on the order of listing. Only this file is judged; the others are just
    // named.
    t.row.answers_file = files.back().name;
    if (files.size() > 1) {
      std::string list;
      for (const candidate& c : files) list += (list.empty() ? "" : ", ") + c.name;
      t.row.message =
          joined(t.row.message, "Файлов к заданию несколько (" + list +
                                    "): проверен новейший, " + files.back().name + ".");
    }
    judge(t.row, *t.word, files.back().file);
  }
}

// ---- The tables ----------------------------------------------------------------

constexpr const char* people_names[checkpoint_count] = {
    "Синдром",           "sigma", "omega", "Корни", "Позиции m", "Величины e",
    "Исправленное слово"};

// people chooses the cells' wording: Russian words, or what verdict_name and checkpoint_name give.
// Both header rows are filled either way. A row has five leading cells, one for each checkpoint in
// the order of its number, and four closing ones, so a new column must go into both headers and
// the rows.
text_table grade_table(const class_grades& grades, bool people) {
  text_table t;
  t.header = {"number", "folder", "name", "code_line", "answers_file"};
  t.header_people = {"Номер", "Папка", "Имя", "Слово задания", "Файл ответов"};
  for (int k = 0; k < checkpoint_count; ++k) {
    t.header.push_back(checkpoint_name(static_cast<checkpoint>(k)));
    t.header_people.push_back(people_names[k]);
  }
  t.header.insert(t.header.end(), {"score", "judged", "first_wrong", "message"});
  t.header_people.insert(t.header_people.end(),
                         {"Верно", "Из", "Первая ошибка", "Сообщение"});
  for (const exercise_grade& g : grades.exercises) {
    // Verdicts and scores stay blank for an exercise that was not graded, so that it is not taken
    // for a score of 0.
    const bool judged = g.state != answers_state::not_graded;
    std::vector<std::string> row = {std::to_string(g.number), g.folder, g.name,
                                    g.code_line, g.answers_file};
    for (const verdict v : g.verdicts)
      row.push_back(!judged ? "" : people ? verdict_word(v) : verdict_name(v));
    row.push_back(judged ? std::to_string(g.score) : "");
    row.push_back(judged ? std::to_string(g.judged) : "");
    row.push_back(!g.first_wrong ? ""
                  : people       ? people_names[static_cast<int>(*g.first_wrong)]
                                 : checkpoint_name(*g.first_wrong));
    row.push_back(g.message);
    t.rows.push_back(std::move(row));
  }
  for (const stray_entry& s : grades.strays) {
    // A stray fills only the folder column, at index 1, and the message, which must stay the last
    // column; its other cells are empty.
    std::vector<std::string> row(t.header.size());
    row[1] = s.name;
    row.back() = "Не задание набора: " + s.reason + ".";
    t.rows.push_back(std::move(row));
  }
  return t;
}

// ---- The summary ---------------------------------------------------------------

std::string listed(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
  return s.empty() ? "нет" : s;
}

void write_summary(const class_grades& grades, std::ostream& out) {
  const auto& all = grades.exercises;
  const auto count = [&](answers_state s) {
    return std::count_if(all.begin(), all.end(),
                         [&](const exercise_grade& g) { return g.state == s; });
  };
  out << grades.source << '\n';
  out << "Заданий: " << all.size() << "; проверено "
      << count(answers_state::graded) + count(answers_state::partial) << ", без ответов "
      << count(answers_state::missing) << ", форма не заполнена "
      << count(answers_state::untouched) << ", не прочитано "
      << count(answers_state::unreadable) << ", не проверено "
      << count(answers_state::not_graded) << ".\n";
  for (int k = 0; k < checkpoint_count; ++k) {
    const auto point = static_cast<checkpoint>(k);
    int right = 0, factor = 0, wrong = 0, empty = 0, unreadable = 0;
    std::vector<std::string> first;
    for (const exercise_grade& g : all) {
      // These rows never went through judge, so their verdicts say nothing.
      if (g.state == answers_state::not_graded) continue;
      switch (g.verdicts[k]) {
        case verdict::right:
          ++right;
          break;
        case verdict::factor:
          ++factor;
          break;
        case verdict::wrong:
          ++wrong;
          break;
        case verdict::empty:
          ++empty;
          break;
        case verdict::unreadable:
          ++unreadable;
          break;
        case verdict::not_applicable:
          break;
      }
      // An empty first_wrong equals no point, so an exercise without a mistake is named nowhere,
      // and one with a mistake under a single point.
      if (g.first_wrong == point) first.push_back(g.who());
    }
    out << checkpoint_name(point) << ": верно " << right << ", с точностью до множителя "
        << factor << ", неверно " << wrong << ", пусто " << empty;
    if (unreadable) out << ", не прочитано " << unreadable;
    out << "; первая ошибка: " << listed(first) << '\n';
  }
  out << "Баллы (верно из проверенных точек):\n";
  for (const exercise_grade& g : all) {
    out << "  " << g.who() << ": ";
    if (g.state == answers_state::not_graded) {
      out << "не проверено\n";
    } else {
      out << g.score << " из " << g.judged << '\n';
    }
  }
  const auto those = [&](auto pick) {
    std::vector<std::string> names;
    for (const exercise_grade& g : all)
      if (pick(g)) names.push_back(g.who());
    return names;
  };
  // The lists can overlap: an exercise answered in part whose code.txt was changed is named in
  // both. Empty lists are not printed.
  const std::pair<const char*, std::vector<std::string>> lists[] = {
      {"Без ответов",
       those([](const exercise_grade& g) { return g.state == answers_state::missing; })},
      {"Форма не заполнена", those([](const exercise_grade& g) {
         return g.state == answers_state::untouched;
       })},
      {"Заполнено частично",
       those([](const exercise_grade& g) { return g.state == answers_state::partial; })},
      {"Ответы не прочитаны", those([](const exercise_grade& g) {
         return g.state == answers_state::unreadable;
       })},
      {"Ответы к другому слову",
       those([](const exercise_grade& g) { return g.other_word; })},
      {"code.txt изменён: проверено по слову задания",
       those([](const exercise_grade& g) { return g.code_changed; })},
      {"code.txt удалён: проверено по слову задания",
       those([](const exercise_grade& g) { return g.code_missing; })},
  };
  for (const auto& [title, names] : lists)
    if (!names.empty()) out << title << ": " << listed(names) << '\n';
  for (const exercise_grade& g : all)
    if (g.state == answers_state::not_graded)
      out << "Не проверено " << g.who() << ": " << g.message << '\n';
  for (const stray_entry& s : grades.strays)
    out << "Не задание набора: «" << s.name << "» — " << s.reason << '\n';
}

// ---- The outputs ---------------------------------------------------------------

// What a previous grading wrote at this place, by its content: only such a
// file does --force replace.
bool graded_before(const std::string& option, const std::string& bytes) {
  if (option == "--csv") {
    // Two headers are recognised: the one grade_table makes, and one without score and judged. A
    // change of columns alters the first by itself, so files with the header it replaces would be
    // refused unless that header is added here.
    const std::string& header = grade_csv_header();
    return starts_with(bytes, "\xEF\xBB\xBF" + header + "\r\n") ||
           starts_with(
               bytes,
               "\xEF\xBB\xBFnumber,folder,name,code_line,syndrome,sigma,omega,roots,"
               "positions,values,corrected,first_wrong,message\r\n");
  }
  if (option == "--moodle") return moodle_written(bytes);
  if (option == "--report") return overview_written(bytes);
  // Reached for --xlsx, the remaining option in run_grade's targets. The title must be the one the
  // workbook is written with, or --force would refuse the program's own file.
  return xlsx_titled(bytes, grade_xlsx_title);
}

}  // namespace

const char* verdict_word(verdict v) {
  switch (v) {
    case verdict::right:
      return "верно";
    case verdict::factor:
      return "до множителя";
    case verdict::wrong:
      return "неверно";
    case verdict::empty:
      return "пусто";
    case verdict::unreadable:
      return "не прочитано";
    case verdict::not_applicable:
      // Leaves the switch for the last return, which also covers a value outside the enum.
      break;
  }
  return "не проверяется";
}

// Built once from a table without exercises, so it follows the columns of grade_table by itself.
// The last two characters, the line end, are cut off; graded_before puts CR LF back when it
// compares.
const std::string& grade_csv_header() {
  static const std::string header = [] {
    const text_table t = grade_table({}, false);
    const std::string line = csv_text(t, false);
    return line.substr(0, line.size() - 2);
  }();
  return header;
}

// Returns 0 on success, 2 when an input or an output place cannot be used or the Moodle table
// cannot be made, 1 after a signal or when the workbook cannot be made, and otherwise the status
// of put_in_place. Only the summary goes to out.
int run_grade(const task_options& options, std::ostream& out, std::ostream& err) {
  const fs::path dir = path_of(options.grade_dir);
  std::error_code ec;
  set_entries entries = scan_set(dir, ec);
  if (ec) {
    say_each(err, {"cannot read --grade '" + options.grade_dir + "': " + ec.message()});
    return 2;
  }
  const handed_back record_file =
      read_handed_back(dir, dir / set_record_name, set_record_name, record_limit);
  const set_reading record =
      read_set_record(record_file.read ? record_file.bytes : std::string());
  // plan_of removes the folders it matches and adds the unclaimed ones to entries.strays, so that
  // list is complete only after this call.
  set_plan plan = plan_of(dir, record, record_file, entries);
  if (plan.exercises.empty()) {
    say_each(err, {"--grade '" + options.grade_dir +
                   "' holds no numbered folders: give the --out folder of a set"});
    return 2;
  }
  const fs::path pile = path_of(options.answers_dir);
  if (!options.answers_dir.empty() && !fs::is_directory(pile, ec)) {
    say_each(err, {"--answers '" + options.answers_dir + "' is not a folder"});
    return 2;
  }
  // The outputs first: a refusal comes before any file is read.
  const std::pair<const char*, const std::string*> targets[] = {
      {"--csv", &options.csv_file},
      {"--xlsx", &options.xlsx_file},
      {"--report", &options.report_file},
      {"--moodle", &options.moodle_file}};
  for (const auto& [option, file] : targets) {
    if (file->empty()) continue;
    const fs::path place = path_of(*file);
    const std::pair<const char*, const std::string*> inside[] = {
        {"--grade", &options.grade_dir}, {"--answers", &options.answers_dir}};
    // A table written into these folders could turn up in the next grading as a stray or as a file
    // of the pile. within follows links, so a roundabout path into the folder is refused too.
    for (const auto& [folder_option, folder] : inside)
      if (!folder->empty() && within(path_of(*folder), place)) {
        say_each(err, {std::string(option) + " '" + *file + "' lies inside " +
                       folder_option + " '" + *folder +
                       "': the grades go outside the folders they are made from; give "
                       "another place"});
        return 2;
      }
    std::error_code kind;
    const fs::file_status status = fs::symlink_status(place, kind);
    if (!options.force || !fs::exists(status) ||
        fs::is_directory(fs::status(place, kind)))
      continue;  // the safe write says what is wrong
    // status is that of the name itself, so a link is not replaced even when it leads to a former
    // grading. Neither is a file over record_limit, since its content cannot be checked.
    std::string bytes;
    const bool ours =
        fs::is_regular_file(status) &&
        read_small_file(place, record_limit, bytes, kind) == small_read::ok &&
        graded_before(option, bytes);
    if (!ours) {
      say_each(err, {std::string(option) + " '" + *file +
                     "' is in the way: with --grade, --force replaces only a file that a "
                     "grading wrote; give a new name, or remove it yourself"});
      return 2;
    }
  }

  class_grades grades;
  grades.source = plan.source;
  // The words come from the set in both cases; --answers changes only where the answers are looked
  // for, and the answers.txt files in the set's folders are then not opened.
  if (!options.answers_dir.empty()) {
    grades.source += " Ответы — из --answers, по их строке code:.";
    grade_pile(pile, plan.exercises, grades.strays, ec);
    if (ec) {
      say_each(err,
               {"cannot read --answers '" + options.answers_dir + "': " + ec.message()});
      return 2;
    }
  } else {
    for (exercise_truth& t : plan.exercises) {
      if (stop_signal()) break;
      if (t.word) grade_in_folder(dir, t);
    }
  }
  // Either way of grading may have stopped halfway. This test has to come before the outputs, or
  // rows not yet judged would be written as results.
  if (const int signal = stop_signal()) {
    say_each(err,
             {"stopped by signal " + std::to_string(signal) + "; nothing was written"});
    return 1;
  }
  // Moves each row out, so plan.exercises is spent after this loop. Exercises without a word were
  // passed over by the grading and get their state and reason here.
  for (exercise_truth& t : plan.exercises) {
    if (!t.word) {
      t.row.state = answers_state::not_graded;
      t.row.message = joined(t.row.message, t.why_not);
    }
    grades.exercises.push_back(std::move(t.row));
  }
  grades.strays.insert(grades.strays.end(), entries.strays.begin(), entries.strays.end());

  std::mt19937 hidden(std::random_device{}());
  // Each output's content is made before put_in_place is called, so a workbook or Moodle table
  // that fails ends the run before that step.
  output_set outputs(hidden);
  std::string message;
  if (!options.csv_file.empty())
    outputs.add_file("--csv", options.csv_file,
                     csv_text(grade_table(grades, false), true), false);
  if (!options.xlsx_file.empty()) {
    std::string bytes;
    xlsx_look look;
    look.title = grade_xlsx_title;
    look.widest = 60;
    if (!xlsx_bytes(grade_table(grades, true), bytes, message, look)) {
      say_each(err, {message});
      return 1;
    }
    outputs.add_file("--xlsx", options.xlsx_file, std::move(bytes), false);
  }
  if (!options.report_file.empty())
    outputs.add_file("--report", options.report_file, overview_html(grades), false);
  if (!options.moodle_file.empty()) {
    std::string bytes;
    std::vector<std::string> left_out;
    if (!moodle_csv(grades, bytes, message, left_out)) {
      say_each(err, {message});
      return 2;
    }
    // Those without a grade in the Moodle table are only named in a warning; the file is still
    // added to the outputs.
    std::string list;
    for (const std::string& who : left_out) list += (list.empty() ? "" : ", ") + who;
    if (!list.empty())
      say_each(err, {"--moodle: no grade for " + list +
                     " (no e-mail or ID number in the roster, or not graded)"});
    outputs.add_file("--moodle", options.moodle_file, std::move(bytes), false);
  }
  // A nonzero status ends the run without the summary, so the totals are not printed for a grading
  // whose files could not be put in place.
  if (const int status = put_in_place(outputs, options.force, err)) return status;
  say_each(err, outputs.finish());
  write_summary(grades, out);
  return 0;
}
