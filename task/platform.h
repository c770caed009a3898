// What talmivo-task needs of the system: file names, whole files, and a stop
// by Ctrl+C or a signal. The program keeps every text, file names included,
// as UTF-8; on Windows a name becomes a path through UTF-16, as the system
// holds it, so that Russian names work whatever the console's code page.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

std::filesystem::path path_of(const std::string& utf8);
std::string text_of(const std::filesystem::path& path);

// The whole file. On failure ec is what the system call that failed said.
bool read_bytes(const std::filesystem::path& file, std::string& bytes,
                std::error_code& ec);
// Creates or truncates the file and writes exactly these bytes.
bool write_bytes(const std::filesystem::path& file, const std::string& bytes,
                 std::error_code& ec);

// A file handed back by a student, read only when it is a regular file of
// at most limit bytes: a FIFO, a device or a folder is not opened.
enum class small_read { ok, not_regular, too_large, failed };
small_read read_small_file(const std::filesystem::path& file, std::size_t limit,
                           std::string& bytes, std::error_code& ec);

// What the system said, in Russian, for the grading's messages.
std::string russian_reason(const std::error_code& ec);

// From here on Ctrl+C, SIGTERM and SIGHUP only ask the run to stop, so that
// it can take back what it began writing; and a file beyond the size limit
// (ulimit -f), or a key into a closed pipe, fails the write instead of
// killing the process.
void catch_stop_signals();
// The signal that asked to stop, or 0.
int stop_signal();
// Ends the process as that signal would have.
[[noreturn]] void die_of(int signal);

// How much of text is whole UTF-8 characters: all of it but a character cut
// at its end, which the Windows console is given once it is whole.
std::size_t whole_utf8_length(const std::string& text);

// The path with forward slashes, as set.txt records it.
std::string generic_text_of(const std::filesystem::path& path);
