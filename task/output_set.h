// Everything one run of talmivo-task writes, put in place all at once or not
// at all. Each target is first written whole beside its place, under a
// hidden temporary name, and moved in only when every target was written;
// what a target held before is moved aside and dropped only at the end, so
// any failure can put every place back as it was.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

struct output_file {
  std::filesystem::path relative;  // inside the target folder, e.g. 01/code.txt
  std::string bytes;
};

class output_set {
 public:
  // names draws the hidden temporary names.
  explicit output_set(std::mt19937& names) : names_(names) {}
  ~output_set();  // undoes a write that was not finished
  output_set(const output_set&) = delete;
  output_set& operator=(const output_set&) = delete;

  // A folder of numbered folders. option names the target in messages.
  void add_folder(const std::string& option, const std::string& path,
                  std::vector<output_file> files);
  // A single file.
  void add_file(const std::string& option, const std::string& path, std::string bytes);

  enum class verdict { ok, refused, failed };
  // Looks before anything is written. refused: a folder already holds
  // anything, or a file exists, and force was not given; or two targets
  // overlap. failed: a target's place cannot take it (a file where the folder
  // goes, a folder where the file goes). message says why.
  verdict check(bool force, std::string& message) const;

  // Writes every target and moves it in. With force, a folder's numbered
  // folders and an existing file give way; anything else in a folder stays.
  // On failure message says why; undo() then puts every place back.
  bool write(std::string& message);
  // After a write, or a failed one: every place back as it was before it.
  // Returns what could not be removed or put back, one message each.
  std::vector<std::string> undo();
  // After a write: keeps it, and drops what the targets held before.
  // Returns what could not be removed, one message each.
  std::vector<std::string> finish();

 private:
  struct target {
    std::string option;
    std::filesystem::path given;  // as on the command line, for messages
    std::filesystem::path place;  // absolute, normalised
    bool folder = false;
    std::vector<output_file> files;  // a folder's
    std::string bytes;               // a file's
    // What the write did, for undo.
    std::filesystem::path staged;        // the temporary beside place
    std::filesystem::path aside;         // where place's old content went
    bool placed_whole = false;           // staged was renamed to place
    std::vector<std::string> old_moved;  // from place into aside
    std::vector<std::string> new_moved;  // from staged into place

    // A path in messages: the target, or a path inside it.
    std::string shown(const std::filesystem::path& inside = {}) const {
      return (inside.empty() ? given : given / inside).string();
    }
    // A temporary beside the target, as the messages show it.
    std::string shown_beside(const std::filesystem::path& temporary) const {
      return (given.parent_path() / temporary.filename()).string();
    }
  };

  bool make_parents(const target& t, std::string& message);
  bool stage(target& t, std::string& message);
  bool move_in(target& t, std::string& message);
  void undo(target& t, std::vector<std::string>& problems);
  std::filesystem::path free_name_beside(const std::filesystem::path& place);

  std::mt19937& names_;
  std::vector<target> targets_;
  std::vector<std::filesystem::path>
      made_;  // folders made for the places, outermost first
  bool written_ = false;
};
