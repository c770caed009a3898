// Everything one run of talmivo-task writes, put in place all at once or not
// at all. Each target is first written whole beside its place, under a
// hidden temporary name, and moved in only when every target was written;
// what a target held before is moved aside and dropped only at the end, so
// any failure, or a stop by Ctrl+C, can put every place back as it was.
//
// Every folder target gets set.txt (set_record.h): the record of every file
// the run wrote. --force replaces only what such a record lists unchanged:
// a student's file in a numbered folder, or a filled-in answers.txt, is
// never removed; the run is refused instead.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct output_file {
  std::filesystem::path relative;  // inside the target folder, e.g. 01/code.txt
  std::string bytes;
};

// A name beside place that nothing has: ".hw.talmivo-task-1a2b3c4d".
std::filesystem::path free_name_beside(const std::filesystem::path& place,
                                       std::mt19937& names);

class output_set {
 public:
  // names draws the hidden temporary names.
  explicit output_set(std::mt19937& names) : names_(names) {}
  ~output_set();  // undoes a write that was not finished
  output_set(const output_set&) = delete;
  output_set& operator=(const output_set&) = delete;

  // A folder of numbered folders. option names the target in messages;
  // path is UTF-8. legacy_file: the one file a numbered folder of a set
  // made before set.txt existed holds (code.txt, solution.txt).
  void add_folder(const std::string& option, const std::string& path,
                  std::vector<output_file> files, const std::string& legacy_file);
  // New numbered folders for a set that is there (--extend): they go in
  // beside the others, which stay as they are, and set.txt is replaced. A
  // new folder whose name is taken is in the way, --force or not.
  void add_to_folder(const std::string& option, const std::string& path,
                     std::vector<output_file> files);
  // A single file. Without recorded_only, --force replaces whatever file is
  // there (the grade tables, which no record lists).
  void add_file(const std::string& option, const std::string& path, std::string bytes,
                bool recorded_only = true);
  // The lines set.txt begins with in every folder target; the file lines
  // follow, one for every file of every target.
  void set_record_head(std::string head) { record_head_ = std::move(head); }

  enum class verdict { ok, refused, failed };
  // Looks before anything is written. refused: a folder already holds
  // anything, or a file exists, and force was not given; with force, a file
  // that no record lists unchanged is in the way; a file target names a
  // folder; or two targets overlap. failed: a target's folder cannot be made
  // (a file where it goes) or read. message says why.
  verdict check(bool force, std::string& message) const;

  // Removes the hidden temporaries that a run which was killed left beside
  // the targets; returns a message for each.
  std::vector<std::string> remove_stale();

  // Writes every target and moves it in. With force, a folder's numbered
  // folders and set.txt, and an existing file, give way; anything else in a
  // folder stays. On failure, or on a stop signal, message says why; undo()
  // then puts every place back.
  bool write(std::string& message);
  // After a write, or a failed one: every place back as it was before it.
  // Returns what could not be removed or put back, one message each.
  std::vector<std::string> undo();
  // Whether the write moved aside anything that was there before.
  bool replaces() const;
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
    std::string legacy_file;         // a folder's
    std::string bytes;               // a file's
    bool recorded_only = true;       // a file's
    bool adding = false;             // a folder's: add_to_folder
    // What the write did, for undo.
    std::filesystem::path staged;                  // the temporary beside place
    std::filesystem::path aside;                   // where place's old content went
    bool placed_whole = false;                     // staged was renamed to place
    std::vector<std::filesystem::path> old_moved;  // from place into aside
    std::vector<std::filesystem::path> new_moved;  // from staged into place

    // A path in messages: the target, or a path inside it.
    std::string shown(const std::filesystem::path& inside = {}) const;
    // A temporary beside the target, as the messages show it.
    std::string shown_beside(const std::filesystem::path& temporary) const;
    // Once the write is undone or kept: nothing of it is left to undo.
    void forget();
  };

  // What the records of the existing folder targets list: absolute place ->
  // SHA-256.
  using records = std::map<std::filesystem::path, std::string>;
  bool read_records(records& listed, std::string& message) const;
  bool in_the_way(const target& t, const records& listed, std::string& message) const;
  void add_records();
  bool make_parents(const target& t, std::string& message);
  bool stage(target& t, std::string& message);
  bool move_in(target& t, std::string& message);
  void undo(target& t, std::vector<std::string>& problems);

  std::mt19937& names_;
  std::vector<target> targets_;
  std::string record_head_;
  std::vector<std::filesystem::path>
      made_;  // folders made for the places, outermost first
};

// check(), remove_stale() and write() in turn, every message to err after
// "talmivo-task: ". Returns 0 when the outputs are in place (finish() or
// undo() is still to come), else the exit status: 2 refused, 1 failed (and
// undone).
int put_in_place(output_set& outputs, bool force, std::ostream& err);

// Each problem on a line of its own after "talmivo-task: ".
void say_each(std::ostream& err, const std::vector<std::string>& problems);
