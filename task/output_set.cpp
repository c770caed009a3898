#include "task/output_set.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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

// Writes the file whole, with the bytes exactly as they are on every system.
// On failure ec is what the system call that failed said.
bool write_bytes(const fs::path& file, const std::string& bytes, std::error_code& ec) {
#ifdef _WIN32
  const HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ec.assign(static_cast<int>(GetLastError()), std::system_category());
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) {
      ec.assign(static_cast<int>(GetLastError()), std::system_category());
      CloseHandle(h);
      return false;
    }
    done += written;
  }
  if (!CloseHandle(h)) {
    ec.assign(static_cast<int>(GetLastError()), std::system_category());
    return false;
  }
#else
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec.assign(errno, std::generic_category());
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    ec.assign(errno, std::generic_category());
    return false;
  }
#endif
  ec.clear();
  return true;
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

// A name beside place that nothing has: ".hw.talmivo-task-1a2b3c4d".
fs::path output_set::free_name_beside(const fs::path& place) {
  for (;;) {
    char tail[9];
    const auto ticket = static_cast<unsigned long>(names_());
    for (int k = 7; k >= 0; --k)
      tail[7 - k] = "0123456789abcdef"[(ticket >> (4 * k)) & 15];
    tail[8] = '\0';
    const fs::path candidate =
        place.parent_path() / ("." + place.filename().string() + ".talmivo-task-" + tail);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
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
    if (write_bytes(t.staged, t.bytes, ec)) return true;
    message = "cannot write '" + t.shown() + "'" + because(ec);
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
    if (!write_bytes(t.staged / f.relative, f.bytes, ec)) {
      message = "cannot write '" + t.shown(f.relative) + "'" + because(ec);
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
  const std::vector<std::string> old_names = names_in(t.place, ec);
  if (ec) {
    message = "cannot read folder '" + t.shown() + "'" + because(ec);
    return false;
  }
  for (const std::string& name : old_names) {
    if (!numbered(name) || !fs::is_directory(t.place / name)) continue;
    fs::rename(t.place / name, t.aside / name, ec);
    if (ec) {
      message = "cannot clear '" + t.shown(name) + "'" + because(ec);
      return false;
    }
    t.old_moved.push_back(name);
  }
  const std::vector<std::string> new_names = names_in(t.staged, ec);
  if (ec) {
    message = "cannot read folder '" + t.shown_beside(t.staged) + "'" + because(ec);
    return false;
  }
  for (const std::string& name : new_names) {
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
    if (!make_parents(t, message) || !stage(t, message)) return false;
  for (target& t : targets_)
    if (!move_in(t, message)) return false;
  return true;
}

void output_set::undo(target& t, std::vector<std::string>& problems) {
  std::error_code ec;
  const auto removed = [&](const fs::path& p, const std::string& shown) {
    fs::remove_all(p, ec);
    if (ec) problems.push_back("could not remove '" + shown + "'" + because(ec));
    return !ec;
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
  if (!t.folder && !t.aside.empty()) put_back(t.aside, t.place, t.shown());
  if (!t.staged.empty()) removed(t.staged, t.shown_beside(t.staged));
  // Only an aside that gave everything back goes; otherwise it still holds
  // the teacher's old files.
  if (t.folder && !t.aside.empty() && restored) {
    fs::remove(t.aside, ec);
    if (ec)
      problems.push_back("could not remove '" + t.shown_beside(t.aside) + "'" +
                         because(ec));
  }
  t.staged.clear();
  t.aside.clear();
  t.placed_whole = false;
  t.old_moved.clear();
  t.new_moved.clear();
}

std::vector<std::string> output_set::undo() {
  std::vector<std::string> problems;
  for (auto t = targets_.rbegin(); t != targets_.rend(); ++t) undo(*t, problems);
  std::error_code ec;
  for (auto p = made_.rbegin(); p != made_.rend(); ++p) {
    fs::remove(*p, ec);
    if (ec)
      problems.push_back("could not remove folder '" + p->string() + "'" + because(ec));
  }
  made_.clear();
  written_ = false;
  return problems;
}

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
    t.staged.clear();
    t.aside.clear();
    t.placed_whole = false;
    t.old_moved.clear();
    t.new_moved.clear();
  }
  made_.clear();
  written_ = false;
  return problems;
}
