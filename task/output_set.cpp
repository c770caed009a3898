#include "task/output_set.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path as the messages show it: as it was given, without a trailing
// separator.
fs::path as_given(const std::string& path) {
  fs::path p = path;
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

fs::path normal_place(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  // "hw/" and "hw/." name the folder hw.
  return as_given(p.lexically_normal().string());
}

std::string because(const std::error_code& ec) { return ": " + ec.message(); }

bool numbered(const std::string& name) {
  return name.size() >= 2 && std::all_of(name.begin(), name.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
}

// The place with links followed, as far as it exists.
fs::path resolved(const fs::path& place) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(place, ec);
  return ec ? place : p;
}

// Whether b lies inside a, or is a.
bool within(const fs::path& a, const fs::path& b) {
  const fs::path rest = resolved(b).lexically_relative(resolved(a));
  return !rest.empty() && *rest.begin() != "..";
}

// A name beside place that nothing has: ".hw.talmivo-task-1a2b3c4d".
fs::path free_name_beside(const fs::path& place) {
  static std::mt19937 rng(
      std::random_device{}() ^
      static_cast<std::uint32_t>(
          std::chrono::steady_clock::now().time_since_epoch().count()));
  for (;;) {
    char tail[9];
    const auto ticket = static_cast<unsigned long>(rng());
    for (int k = 7; k >= 0; --k)
      tail[7 - k] = "0123456789abcdef"[(ticket >> (4 * k)) & 15];
    tail[8] = '\0';
    const fs::path candidate =
        place.parent_path() / ("." + place.filename().string() + ".talmivo-task-" + tail);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

// Writes the file; on failure, reason says why where the system told.
bool write_bytes(const fs::path& file, const std::string& bytes, std::string& reason) {
  // Binary: the bytes are exactly what they are meant to be on every system.
  errno = 0;
  std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
  out << bytes;
  out.close();
  if (out) return true;
  const int error = errno;
  reason = error ? because(std::error_code(error, std::generic_category())) : "";
  return false;
}

std::vector<std::string> names_in(const fs::path& folder, std::error_code& ec) {
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

output_set::~output_set() {
  if (written_) undo();
}

void output_set::add_folder(const std::string& option, const std::string& path,
                            std::vector<output_file> files) {
  target t;
  t.option = option;
  t.given = as_given(path);
  t.place = normal_place(path);
  t.folder = true;
  t.files = std::move(files);
  targets_.push_back(std::move(t));
}

void output_set::add_file(const std::string& option, const std::string& path,
                          std::string bytes) {
  target t;
  t.option = option;
  t.given = as_given(path);
  t.place = normal_place(path);
  t.bytes = std::move(bytes);
  targets_.push_back(std::move(t));
}

output_set::verdict output_set::check(bool force, std::string& message) const {
  for (std::size_t i = 0; i < targets_.size(); ++i)
    for (std::size_t j = 0; j < targets_.size(); ++j) {
      const target &a = targets_[i], &b = targets_[j];
      if (i == j || !within(a.place, b.place)) continue;
      message =
          within(b.place, a.place)
              ? a.option + " and " + b.option + " name the same place '" + a.shown() + "'"
              : b.option + " '" + b.shown() + "' lies inside " + a.option + " '" +
                    a.shown() + "'";
      message += "; give each its own place";
      return verdict::refused;
    }
  for (const target& t : targets_) {
    std::error_code ec;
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
      message = "cannot write '" + t.shown() + "'" +
                because(std::make_error_code(std::errc::is_a_directory));
      return verdict::failed;
    }
    if (force) continue;
    if (!t.folder) {
      message = t.option + " '" + t.shown() +
                "' already exists; give a new name, or add --force to replace it";
      return verdict::refused;
    }
    const std::vector<std::string> names = names_in(t.place, ec);
    if (ec) {
      message = "cannot read folder '" + t.shown() + "'" + because(ec);
      return verdict::failed;
    }
    if (!names.empty()) {
      message = t.option + " '" + t.shown() +
                "' already holds files; give a new or empty folder, or add --force to "
                "replace its numbered folders";
      return verdict::refused;
    }
  }
  return verdict::ok;
}

bool output_set::make_parents(const target& t, std::string& message) {
  // Each missing folder, and how the given path names it.
  std::vector<std::pair<fs::path, fs::path>> missing;
  std::error_code ec;
  fs::path given = t.given.parent_path();
  for (fs::path p = t.place.parent_path(); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path(), given = given.parent_path()) {
    missing.emplace_back(p, given.empty() ? p : given);
    if (p == p.parent_path()) break;
  }
  for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
    if (!fs::create_directory(p->first, ec) && ec) {
      message = "cannot create folder '" + p->second.string() + "'" + because(ec);
      return false;
    }
    made_.push_back(p->first);
  }
  return true;
}

bool output_set::stage(target& t, std::string& message) {
  std::error_code ec;
  t.staged = free_name_beside(t.place);
  if (!t.folder) {
    std::string reason;
    if (write_bytes(t.staged, t.bytes, reason)) return true;
    message = "cannot write '" + t.shown() + "'" + reason;
    return false;
  }
  if (!fs::create_directory(t.staged, ec)) {
    message = "cannot create folder '" + t.shown() + "'" + because(ec);
    t.staged.clear();
    return false;
  }
  for (const output_file& f : t.files) {
    fs::create_directories(t.staged / f.relative.parent_path(), ec);
    if (ec) {
      message = "cannot create folder '" + t.shown(f.relative.parent_path()) + "'" +
                because(ec);
      return false;
    }
    std::string reason;
    if (!write_bytes(t.staged / f.relative, f.bytes, reason)) {
      message = "cannot write '" + t.shown(f.relative) + "'" + reason;
      return false;
    }
  }
  return true;
}

bool output_set::move_in(target& t, std::string& message) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(t.place, ec))) {
    fs::rename(t.staged, t.place, ec);
    if (ec) {
      message = (t.folder ? "cannot create folder '" : "cannot write '") + t.shown() +
                "'" + because(ec);
      return false;
    }
    t.placed_whole = true;
    t.staged.clear();
    return true;
  }
  t.aside = free_name_beside(t.place);
  if (!t.folder) {
    fs::rename(t.place, t.aside, ec);
    if (ec) {
      t.aside.clear();
      message = "cannot replace '" + t.shown() + "'" + because(ec);
      return false;
    }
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
  // teacher's own files): only its numbered folders change.
  if (!fs::create_directory(t.aside, ec)) {
    t.aside.clear();
    message = "cannot create folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  for (const std::string& name : names_in(t.place, ec)) {
    if (!numbered(name) || !fs::is_directory(t.place / name)) continue;
    fs::rename(t.place / name, t.aside / name, ec);
    if (ec) {
      message = "cannot clear '" + t.shown(name) + "'" + because(ec);
      return false;
    }
    t.old_moved.push_back(name);
  }
  if (ec) {
    message = "cannot read folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  for (const std::string& name : names_in(t.staged, ec)) {
    fs::rename(t.staged / name, t.place / name, ec);
    if (ec) {
      message = "cannot create folder '" + t.shown(name) + "'" + because(ec);
      return false;
    }
    t.new_moved.push_back(name);
  }
  return true;
}

bool output_set::write(std::string& message) {
  written_ = true;
  for (target& t : targets_)
    if (!make_parents(t, message) || !stage(t, message)) {
      undo();
      return false;
    }
  for (target& t : targets_)
    if (!move_in(t, message)) {
      undo();
      return false;
    }
  return true;
}

void output_set::undo(target& t) {
  std::error_code ec;
  if (t.placed_whole) {
    fs::remove_all(t.place, ec);
  }
  for (auto name = t.new_moved.rbegin(); name != t.new_moved.rend(); ++name)
    fs::remove_all(t.place / *name, ec);
  bool restored = true;
  for (auto name = t.old_moved.rbegin(); name != t.old_moved.rend(); ++name) {
    fs::rename(t.aside / *name, t.place / *name, ec);
    restored = restored && !ec;
  }
  if (!t.folder && !t.aside.empty()) {
    fs::rename(t.aside, t.place, ec);
    restored = !ec;
  }
  if (!t.staged.empty()) fs::remove_all(t.staged, ec);
  // Only an aside that gave everything back goes; otherwise it still holds
  // the teacher's old files.
  if (!t.aside.empty() && restored) fs::remove(t.aside, ec);
  t.staged.clear();
  t.aside.clear();
  t.placed_whole = false;
  t.old_moved.clear();
  t.new_moved.clear();
}

void output_set::undo() {
  for (auto t = targets_.rbegin(); t != targets_.rend(); ++t) undo(*t);
  std::error_code ec;
  for (auto p = made_.rbegin(); p != made_.rend(); ++p) fs::remove(*p, ec);
  made_.clear();
  written_ = false;
}

void output_set::finish() {
  std::error_code ec;
  for (target& t : targets_) {
    if (!t.aside.empty()) fs::remove_all(t.aside, ec);
    if (!t.staged.empty()) fs::remove(t.staged, ec);  // emptied by the moves
    t.staged.clear();
    t.aside.clear();
    t.placed_whole = false;
    t.old_moved.clear();
    t.new_moved.clear();
  }
  made_.clear();
  written_ = false;
}
