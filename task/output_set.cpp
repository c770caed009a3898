/*
 * Puts several folders and files in place together, and puts the old state back when a step fails.
 * Each target is first written in full under a temporary name beside its place; only when all are
 * staged are they renamed in, with what they replace moved aside. Every target notes the moves it
 * has made, and undo() reads these notes backwards. put_in_place runs check(), remove_stale() and
 * write() in that order and undoes a failed write itself. After a successful one finish() has to
 * follow, for the destructor undoes whatever is not finished.
 */
#include "task/output_set.h"

#include <algorithm>
#include <system_error>

#if defined(TALMIVO_TEST_HOOKS) && !defined(_WIN32)
#include <csignal>
#include <cstdlib>
#endif

#include "task/platform.h"
#include "task/set_record.h"
#include "task/sha256.h"

namespace fs = std::filesystem;

namespace {

// The path as the messages show it: as it was given, without a trailing
// separator.
fs::path as_given(const fs::path& given) {
  // "hw/" has an empty last part, so its parent is "hw". A root has none either, but must stay as
  // it is.
  fs::path p = given;
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

// Makes the place absolute and free of a trailing separator, so that parent_path() is the folder
// around it and filename() its own name. The temporary names and the comparison of places rest on
// this.
fs::path normal_place(const fs::path& given) {
  std::error_code ec;
  fs::path p = fs::absolute(given, ec);
  if (ec) p = given;
  // "hw/" and "hw/." name the folder hw.
  return as_given(p.lexically_normal());
}

std::string because(const std::error_code& ec) { return ": " + ec.message(); }

// "01" and "120" count as numbered, "7" does not: task_folder_name pads to at least two digits.
bool numbered(const fs::path& name) {
  const std::string s = text_of(name);
  return s.size() >= 2 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The place with links followed, as far as it exists.
fs::path resolved(const fs::path& place) {
  // The part that does not exist yet is appended as it stands, so a place still to be made can be
  // compared as well.
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(place, ec);
  return ec ? place : p;
}

// Whether b lies inside a, or is a.
bool within(const fs::path& a, const fs::path& b) {
  // With a = /w/hw, the b /w/hw/key.txt gives "key.txt" and a itself gives ".", both within;
  // /w/other gives "../other", which is not. An empty result means that no relative path exists,
  // as between two drives.
  const fs::path rest = resolved(b).lexically_relative(resolved(a));
  return !rest.empty() && *rest.begin() != "..";
}

// The names in a folder, sorted.
std::vector<fs::path> names_in(const fs::path& folder, std::error_code& ec) {
  std::vector<fs::path> names;
  // A failure leaves the iterator at the end.
  for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec))
    names.push_back(it->path().filename());
  // A folder is listed in no fixed order; sorting makes the moves and the first name complained of
  // the same on every run. After a failure the list may be short, and ec tells so.
  std::sort(names.begin(), names.end());
  return names;
}

// ".hw.talmivo-task-" and eight hex digits: a temporary of the target hw.
constexpr char temporary_mark[] = ".talmivo-task-";

fs::path temporary_name(const fs::path& place, const std::string& tail) {
  fs::path name = ".";
  name += place.filename();
  name += temporary_mark;
  name += tail;
  return name;
}

// The tail must be exactly eight lower-case hex digits, so ".hw.talmivo-task-notes" in the
// teacher's folder is not taken for a temporary.
bool is_temporary_of(const fs::path& place, const fs::path& name) {
  const std::string prefix = text_of(temporary_name(place, ""));
  const std::string s = text_of(name);
  return s.size() == prefix.size() + 8 && s.compare(0, prefix.size(), prefix) == 0 &&
         std::all_of(
             s.begin() + static_cast<std::ptrdiff_t>(prefix.size()), s.end(),
             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Test builds only: with TALMIVO_TASK_PAUSE set, the run stops itself once,
// just after its first folder is in place, so that a test can signal it at
// that very point instead of racing it.
// With TALMIVO_TASK_PAUSE=late, only once the whole write is in place.
void pause_for_tests(bool late = false) {
#if defined(TALMIVO_TEST_HOOKS) && !defined(_WIN32)
  static bool paused = false;
  const char* when = std::getenv("TALMIVO_TASK_PAUSE");
  if (paused || !when || (std::string(when) == "late") != late) return;
  paused = true;
  std::raise(SIGSTOP);
#else
  (void)late;
#endif
}

// Looks at the entry itself, not through a link: a link to a file is not regular here, and an
// entry that cannot be examined is not either. is_folder goes by the same rule.
bool is_regular(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

// Whether the file is there with these contents.
bool unchanged(const fs::path& file, const std::string& sha256) {
  // A file that cannot be read counts as changed, so it is kept rather than replaced.
  std::string bytes;
  std::error_code ec;
  return is_regular(file) && read_bytes(file, bytes, ec) && sha256_hex(bytes) == sha256;
}

}  // namespace

// Finds a name that nothing bears, a dangling link included. It lies in the same folder as the
// place, so that a rename between the two normally stays within one file system. The name is not
// reserved: the caller creates or renames to it next.
fs::path free_name_beside(const fs::path& place, std::mt19937& names) {
  for (;;) {
    std::string tail;
    const auto ticket = static_cast<unsigned long>(names());
    // Writes the 32 bits as eight digits, the highest four bits first: 42 gives "0000002a".
    // is_temporary_of expects this very form.
    for (int k = 7; k >= 0; --k) tail += "0123456789abcdef"[(ticket >> (4 * k)) & 15];
    const fs::path candidate = place.parent_path() / temporary_name(place, tail);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

// An empty inside means the target itself; joining it would add a trailing separator to the shown
// name.
std::string output_set::target::shown(const fs::path& inside) const {
  return text_of(inside.empty() ? given : given / inside);
}

std::string output_set::target::shown_beside(const fs::path& temporary) const {
  return text_of(given.parent_path() / temporary.filename());
}

// Drops the notes of what was moved and touches no file. A target without notes gives undo()
// nothing to do, so a second undo() or the destructor after finish() changes nothing.
void output_set::target::forget() {
  staged.clear();
  aside.clear();
  placed_whole = false;
  old_moved.clear();
  new_moved.clear();
}

// Without a write, or after finish() or undo(), there is nothing to undo.
output_set::~output_set() { undo(); }

// Keeps the path twice: given for the messages, place for the work on disk. The paths in files are
// relative to the folder. legacy_file is the one file name that --force accepts in the numbered
// folders of a folder without set.txt.
void output_set::add_folder(const std::string& option, const std::string& path,
                            std::vector<output_file> files,
                            const std::string& legacy_file) {
  target t;
  t.option = option;
  t.given = as_given(path_of(path));
  t.place = normal_place(path_of(path));
  t.folder = true;
  t.files = std::move(files);
  t.legacy_file = legacy_file;
  targets_.push_back(std::move(t));
}

// An adding target keeps the numbered folders that are there and takes only new names; just its
// set.txt is exchanged.
void output_set::add_to_folder(const std::string& option, const std::string& path,
                               std::vector<output_file> files) {
  add_folder(option, path, std::move(files), "");
  targets_.back().adding = true;
}

// With recorded_only, --force replaces an existing file only if a set.txt lists it unchanged;
// otherwise --force replaces it whatever it holds.
void output_set::add_file(const std::string& option, const std::string& path,
                          std::string bytes, bool recorded_only) {
  target t;
  t.option = option;
  t.given = as_given(path_of(path));
  t.place = normal_place(path_of(path));
  t.bytes = std::move(bytes);
  t.recorded_only = recorded_only;
  targets_.push_back(std::move(t));
}

// Gathers the hashes from the set.txt of each folder target under absolute paths, since a record
// also lists files outside its folder: in /w/hw, "../key.txt" becomes /w/key.txt. A folder without
// a regular set.txt adds nothing.
bool output_set::read_records(records& listed, std::string& message) const {
  for (const target& t : targets_) {
    if (!t.folder) continue;
    const fs::path file = t.place / set_record_name;
    if (!is_regular(file)) continue;
    std::string text;
    std::error_code ec;
    if (!read_bytes(file, text, ec)) {
      message = "cannot read '" + t.shown(set_record_name) + "'" + because(ec);
      return false;
    }
    for (const auto& [path, sha] : read_set_record(text).files)
      listed[(t.place / path_of(path)).lexically_normal()] = sha;
  }
  return true;
}

// Decides what --force may replace. True means stop, with the message set, whether something is in
// the way or a folder could not be read.
bool output_set::in_the_way(const target& t, const records& listed,
                            std::string& message) const {
  // Being listed is not enough: the contents must still have the recorded hash, so a file edited
  // since then is never replaced.
  const auto recorded = [&](const fs::path& file) {
    const auto it = listed.find(file);
    return it != listed.end() && unchanged(file, it->second);
  };
  if (!t.folder) {
    if (!t.recorded_only || recorded(t.place)) return false;
    message = t.option + " '" + t.shown() +
              "' is in the way: --force replaces only a file that the set.txt of --out "
              "or --reports lists unchanged; give a new name, or remove it yourself";
    return true;
  }
  std::error_code ec;
  const bool has_record = is_regular(t.place / set_record_name);
  std::vector<fs::path> new_names;
  // The first part of each path is the name that will appear in the folder, such as "07" of
  // "07/a.txt".
  for (const output_file& f : t.files) new_names.push_back(*f.relative.begin());
  const auto refuse = [&](const fs::path& inside) {
    message = "'" + t.shown(inside) + "' is in the way: " +
              (has_record ? "--force replaces only the files that " +
                                t.shown(set_record_name) + " lists unchanged"
                          : t.shown() + " has no " + set_record_name +
                                ", and --force then replaces only numbered folders that "
                                "hold nothing but " +
                                t.legacy_file) +
              "; move it out, or give " + t.option + " a new folder. Nothing was changed";
    return true;
  };
  for (const fs::path& name : names_in(t.place, ec)) {
    const fs::path p = t.place / name;
    if (name == set_record_name) {
      // move_in sets aside only a regular set.txt; a folder or link of that name would block the
      // new record.
      if (!is_regular(p)) return refuse(name);
      continue;
    }
    if (!numbered(name)) continue;  // the teacher's own: it stays
    // A file with a numbered name stays where it is, so it matters only when a new folder needs
    // the same name.
    if (!is_folder(p)) {
      if (std::find(new_names.begin(), new_names.end(), name) != new_names.end())
        return refuse(name);
      continue;
    }
    for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end;
         it.increment(ec)) {
      const fs::path inside = name / it->path().lexically_relative(p);
      if (is_folder(it->path())) continue;  // judged by what it holds
      // With a record, each file at any depth must be listed unchanged. Without one, only
      // legacy_file directly in the numbered folder passes: if that is a.txt, then 03/a.txt does,
      // but 03/b.txt and 03/x/a.txt do not. A link fails both ways, as it is not a regular file.
      const bool ok = has_record ? recorded(it->path())
                                 : it->path().filename() == t.legacy_file &&
                                       it.depth() == 0 && is_regular(it->path());
      if (!ok) return refuse(inside);
    }
    if (ec) {
      message = "cannot read folder '" + t.shown(name) + "'" + because(ec);
      return true;
    }
  }
  if (ec) {
    message = "cannot read folder '" + t.shown() + "'" + because(ec);
    return true;
  }
  return false;
}

// Only looks and changes nothing on disk. refused means that the request has to be changed, failed
// that the disk would not allow it; put_in_place turns them into exit codes 2 and 1.
output_set::verdict output_set::check(bool force, std::string& message) const {
  for (std::size_t i = 0; i < targets_.size(); ++i)
    for (std::size_t j = 0; j < targets_.size(); ++j) {
      const target &a = targets_[i], &b = targets_[j];
      // Each pair is tried in both orders, because within asks in one direction only. When both
      // directions hold, the two are the same place. Nested places are refused because replacing
      // the outer one could move or clear the inner one.
      if (i == j || !within(a.place, b.place)) continue;
      message =
          within(b.place, a.place)
              ? a.option + " and " + b.option + " name the same place '" + a.shown() + "'"
              : b.option + " '" + b.shown() + "' lies inside " + a.option + " '" +
                    a.shown() + "'";
      message += "; give each its own place";
      return verdict::refused;
    }
  records listed;
  if (force && !read_records(listed, message)) return verdict::failed;
  for (const target& t : targets_) {
    std::error_code ec;
    // Follows links, unlike is_folder: a link to a folder is accepted as the target, and its
    // contents are then changed through it.
    const fs::file_status status = fs::status(t.place, ec);
    if (!fs::exists(status)) continue;
    if (t.folder && !fs::is_directory(status)) {
      const fs::path first =
          t.files.empty() ? fs::path() : *t.files.front().relative.begin();
      message = "cannot create folder '" + t.shown(first) + "'" +
                because(std::make_error_code(std::errc::not_a_directory));
      return verdict::failed;
    }
    if (!t.folder && fs::is_directory(status)) {
      message = t.option + " '" + t.shown() + "' is a folder; give the name of a file";
      return verdict::refused;
    }
    // Comes before the test of force, so that --force does not let an adding target replace a
    // folder that is there.
    if (t.adding) {
      for (const output_file& f : t.files) {
        const fs::path name = *f.relative.begin();
        std::error_code gone;
        if (!fs::exists(fs::symlink_status(t.place / name, gone))) continue;
        message = "'" + t.shown(name) + "' is already there: " + t.option +
                  " adds only folders that are not; move it out. Nothing was changed";
        return verdict::refused;
      }
      continue;
    }
    if (force) {
      if (in_the_way(t, listed, message)) return verdict::refused;
      continue;
    }
    if (!t.folder) {
      message = t.option + " '" + t.shown() +
                "' already exists; give a new name, or add --force to replace it";
      return verdict::refused;
    }
    const std::vector<fs::path> names = names_in(t.place, ec);
    if (ec) {
      message = "cannot read folder '" + t.shown() + "'" + because(ec);
      return verdict::failed;
    }
    // Any entry counts, hidden ones too: without --force a folder must be empty.
    if (!names.empty()) {
      message = t.option + " '" + t.shown() +
                "' already holds files; give a new or empty folder, or add --force to "
                "replace its numbered folders";
      return verdict::refused;
    }
  }
  return verdict::ok;
}

// Removes the temporaries of earlier runs, known by their names alone. It has to run before
// write(), whose own temporaries bear the same kind of name. A failure is only reported, since the
// new run picks free names anyway.
std::vector<std::string> output_set::remove_stale() {
  std::vector<std::string> said;
  for (const target& t : targets_) {
    std::error_code ec;
    for (const fs::path& name : names_in(t.place.parent_path(), ec)) {
      if (!is_temporary_of(t.place, name)) continue;
      fs::remove_all(t.place.parent_path() / name, ec);
      said.push_back(ec ? "could not remove '" + t.shown_beside(name) +
                              "', left by a run that was stopped" + because(ec)
                        : "removed '" + t.shown_beside(name) +
                              "', left by a run that was stopped");
    }
  }
  return said;
}

// Gives each folder target a set.txt that lists the files of all targets, by paths relative to
// that folder: seen from /w/hw, the key /w/key.txt is "../key.txt". read_records turns these back
// into absolute places. It runs once per write, as each run appends a record to the files.
void output_set::add_records() {
  // Each file once, by its absolute place.
  std::vector<std::pair<fs::path, std::string>> written;
  for (const target& t : targets_) {
    if (!t.folder) {
      written.emplace_back(t.place, sha256_hex(t.bytes));
      continue;
    }
    for (const output_file& f : t.files)
      if (f.relative != set_record_name)
        written.emplace_back((t.place / f.relative).lexically_normal(),
                             sha256_hex(f.bytes));
  }
  for (target& t : targets_) {
    if (!t.folder) continue;
    std::string text = record_head_;
    for (const auto& [place, sha] : written) {
      // Empty when no relative path exists; the absolute place is then recorded, which
      // read_records gets back unchanged, because joining an absolute path replaces the folder
      // before it.
      const fs::path relative = place.lexically_relative(t.place);
      text +=
          set_record_file_line(sha, generic_text_of(relative.empty() ? place : relative));
    }
    // The hashes were all gathered in the loop above, so no record lists itself or another
    // folder's record.
    t.files.push_back({set_record_name, text});
  }
}

// Climbs from the target's parent to the first folder that exists, then creates the missing ones
// from the outside in. They are kept in made_ in that order, so that undo() can remove them from
// the inside out.
bool output_set::make_parents(const target& t, std::string& message) {
  // Each missing folder, and how the given path names it.
  std::vector<std::pair<fs::path, fs::path>> missing;
  std::error_code ec;
  fs::path given = t.given.parent_path();
  // Both paths climb together: for a/b/hw in /w, the list becomes /w/a/b shown as "a/b", then /w/a
  // shown as "a". Once the given path is used up, the absolute one is shown.
  for (fs::path p = t.place.parent_path(); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path(), given = given.parent_path()) {
    missing.emplace_back(p, given.empty() ? p : given);
    // A root is its own parent, so without this a root that does not exist would keep the loop
    // going for ever.
    if (p == p.parent_path()) break;
  }
  for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
    if (!fs::create_directory(p->first, ec) && ec) {
      message = "cannot create folder '" + text_of(p->second) + "'" + because(ec);
      return false;
    }
    made_.push_back(p->first);
  }
  return true;
}

namespace {

// Asked between the steps, so a signal ends the run at a point that the notes describe. The
// message holds because a failed write is undone afterwards.
bool stopped(std::string& message) {
  if (stop_signal() == 0) return false;
  message =
      "stopped by signal " + std::to_string(stop_signal()) + "; nothing was written";
  return true;
}

}  // namespace

// Writes the whole target under a temporary name and leaves its place alone, so a full disk or a
// bad path shows up while the old set is still untouched.
bool output_set::stage(target& t, std::string& message) {
  std::error_code ec;
  const fs::path staged = free_name_beside(t.place, names_);
  if (!t.folder) {
    // Named before the write: a file cut short is still to go.
    t.staged = staged;
    if (write_bytes(t.staged, t.bytes, ec)) return true;
    message = "cannot write '" + t.shown() + "'" + because(ec);
    // One that could not even be made, where its path leads nowhere, is
    // nothing to remove.
    std::error_code unseen;
    if (!fs::exists(fs::symlink_status(t.staged, unseen))) t.staged.clear();
    return false;
  }
  if (!fs::create_directory(staged, ec)) {
    message = "cannot create folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  // Noted only once the folder is made and before anything goes into it, so that undo() removes a
  // half-filled one but never a folder that this run did not create.
  t.staged = staged;
  for (const output_file& f : t.files) {
    if (stopped(message)) return false;
    fs::create_directories(t.staged / f.relative.parent_path(), ec);
    if (ec) {
      message = "cannot create folder '" + t.shown(f.relative.parent_path()) + "'" +
                because(ec);
      return false;
    }
    if (!write_bytes(t.staged / f.relative, f.bytes, ec)) {
      message = "cannot write '" + t.shown(f.relative) + "'" + because(ec);
      return false;
    }
  }
  return true;
}

// Handles three cases: nothing at the place, so the staged target is renamed there whole; an
// existing file, which is exchanged; an existing folder, whose contents are exchanged name by
// name. Each rename is noted right after it succeeds, so undo() reverses exactly what has
// happened, wherever the work stopped.
bool output_set::move_in(target& t, std::string& message) {
  std::error_code ec;
  // A dangling link counts as something there, and so takes the way that keeps it aside.
  if (!fs::exists(fs::symlink_status(t.place, ec))) {
    fs::rename(t.staged, t.place, ec);
    if (ec) {
      message = (t.folder ? "cannot create folder '" : "cannot write '") + t.shown() +
                "'" + because(ec);
      return false;
    }
    t.placed_whole = true;
    t.staged.clear();
    if (t.folder) pause_for_tests();
    return true;
  }
  const fs::path aside = free_name_beside(t.place, names_);
  if (!t.folder) {
    // The old file is renamed away rather than written over, so that undo() can bring it back with
    // a rename.
    fs::rename(t.place, aside, ec);
    if (ec) {
      message = "cannot replace '" + t.shown() + "'" + because(ec);
      return false;
    }
    t.aside = aside;
    fs::rename(t.staged, t.place, ec);
    if (ec) {
      message = "cannot write '" + t.shown() + "'" + because(ec);
      return false;
    }
    t.placed_whole = true;
    t.staged.clear();
    return true;
  }
  // An existing folder stays where it is (it may be a link, or hold the
  // teacher's own files): only its numbered folders and set.txt change.
  if (!fs::create_directory(aside, ec)) {
    message = "cannot create folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  t.aside = aside;
  const std::vector<fs::path> old_names = names_in(t.place, ec);
  if (ec) {
    message = "cannot read folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  for (const fs::path& name : old_names) {
    // An adding target gives up only its set.txt. Otherwise the real folders with numbered names
    // go aside too, the same ones that in_the_way has looked through. Everything else stays.
    const bool ours = (!t.adding && numbered(name) && is_folder(t.place / name)) ||
                      (name == set_record_name && is_regular(t.place / name));
    if (!ours) continue;
    fs::rename(t.place / name, t.aside / name, ec);
    if (ec) {
      message = "cannot clear '" + t.shown(name) + "'" + because(ec);
      return false;
    }
    t.old_moved.push_back(name);
  }
  // The names are sorted and digits come before letters, so the numbered folders go in before
  // set.txt.
  const std::vector<fs::path> new_names = names_in(t.staged, ec);
  if (ec) {
    message = "cannot read folder '" + t.shown_beside(t.staged) + "'" + because(ec);
    return false;
  }
  for (const fs::path& name : new_names) {
    if (stopped(message)) return false;
    fs::rename(t.staged / name, t.place / name, ec);
    if (ec) {
      message = "cannot create folder '" + t.shown(name) + "'" + because(ec);
      return false;
    }
    t.new_moved.push_back(name);
    pause_for_tests();
  }
  return true;
}

// Stages every target before it moves the first one in, so that a failure to write the last leaves
// all places as they were. On false the work stays half done: undo() has to follow, and the
// destructor calls it if nobody else does.
bool output_set::write(std::string& message) {
  add_records();
  for (target& t : targets_)
    if (stopped(message) || !make_parents(t, message) || !stage(t, message)) return false;
  for (target& t : targets_)
    if (stopped(message) || !move_in(t, message)) return false;
  pause_for_tests(true);
  return true;
}

// Goes by the asides, which undo() and finish() forget, so it tells something only before them.
bool output_set::replaces() const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [](const target& t) { return !t.aside.empty(); });
}

// Takes one target back. The new things go first, since the old ones need their names. A step that
// fails is added to problems and the rest still runs, so as much as possible is restored.
void output_set::undo(target& t, std::vector<std::string>& problems) {
  std::error_code ec;
  const auto removed = [&](const fs::path& p, const std::string& shown) {
    fs::remove_all(p, ec);
    if (ec) problems.push_back("could not remove '" + shown + "'" + because(ec));
  };
  if (t.placed_whole) removed(t.place, t.shown());
  for (auto name = t.new_moved.rbegin(); name != t.new_moved.rend(); ++name)
    removed(t.place / *name, t.shown(*name));
  bool restored = true;
  const auto put_back = [&](const fs::path& from, const fs::path& to,
                            const std::string& shown) {
    fs::rename(from, to, ec);
    if (!ec) return;
    problems.push_back("could not put '" + shown + "' back; it is in '" +
                       t.shown_beside(t.aside) + "'" + because(ec));
    restored = false;
  };
  for (auto name = t.old_moved.rbegin(); name != t.old_moved.rend(); ++name)
    put_back(t.aside / *name, t.place / *name, t.shown(*name));
  // A file's aside is the old file itself and goes back by one rename; a folder's aside is a
  // container, emptied by the loop above.
  if (!t.folder && !t.aside.empty()) put_back(t.aside, t.place, t.shown());
  // Still set when the target was never placed whole: it may hold everything, or only the names
  // that were not moved yet.
  if (!t.staged.empty()) removed(t.staged, t.shown_beside(t.staged));
  // Only an aside that gave everything back goes; otherwise it still holds
  // the teacher's old files. A file's went back whole by its rename, and
  // the empty name of a target without one removes nothing.
  if (restored) {
    // Unlike remove_all, this deletes a folder only when it is empty, so anything left in it is
    // reported instead of lost.
    fs::remove(t.aside, ec);
    if (ec)
      problems.push_back("could not remove '" + t.shown_beside(t.aside) + "'" +
                         because(ec));
  }
  t.forget();
}

// Goes backwards through the targets, then through the folders made for them, innermost first.
// Such a folder is removed only if empty; one that has received another file stays and is
// reported. Afterwards no notes are left, so a second call does nothing.
std::vector<std::string> output_set::undo() {
  std::vector<std::string> problems;
  for (auto t = targets_.rbegin(); t != targets_.rend(); ++t) undo(*t, problems);
  std::error_code ec;
  for (auto p = made_.rbegin(); p != made_.rend(); ++p) {
    fs::remove(*p, ec);
    if (ec)
      problems.push_back("could not remove folder '" + text_of(*p) + "'" + because(ec));
  }
  made_.clear();
  return problems;
}

// Makes the write final by deleting what was replaced; undo() cannot bring the old set back after
// this. A failed removal is only reported, as the new outputs are already in place.
std::vector<std::string> output_set::finish() {
  std::vector<std::string> problems;
  std::error_code ec;
  for (target& t : targets_) {
    if (!t.aside.empty()) {
      fs::remove_all(t.aside, ec);
      if (ec)
        problems.push_back("could not remove '" + t.shown_beside(t.aside) +
                           "', which holds what was replaced" + because(ec));
    }
    if (!t.staged.empty()) {
      fs::remove(t.staged, ec);  // emptied by the moves
      if (ec)
        problems.push_back("could not remove '" + t.shown_beside(t.staged) + "'" +
                           because(ec));
    }
    // Without this the destructor would still find placed_whole and new_moved set, and would
    // remove the new outputs.
    t.forget();
  }
  made_.clear();
  return problems;
}

void say_each(std::ostream& err, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) err << "talmivo-task: " << problem << '\n';
}

// Returns 0 when all is in place, 2 when check() refuses the request, and 1 when the disk fails or
// a signal stops the run. After a 0 the old files are still aside: finish() keeps the new set,
// undo() brings back the old one.
int put_in_place(output_set& outputs, bool force, std::ostream& err) {
  std::string message;
  switch (outputs.check(force, message)) {
    case output_set::verdict::refused:
      say_each(err, {message});
      return 2;
    case output_set::verdict::failed:
      say_each(err, {message});
      return 1;
    case output_set::verdict::ok:
      break;
  }
  // Only after check() has passed, so that a refused run removes nothing.
  say_each(err, outputs.remove_stale());
  if (outputs.write(message)) return 0;
  // Stopped while replacing an old set: that set is back, as undo says if not.
  if (stop_signal() && outputs.replaces())
    message =
        "stopped by signal " + std::to_string(stop_signal()) + "; ничего не изменено";
  say_each(err, {message});
  // Comes after the choice of the message, because replaces() needs the notes that undo() drops.
  // What could not be put back is said after the main reason.
  say_each(err, outputs.undo());
  return 1;
}
