// SHA-256, for set.txt's record of what a run wrote. Our own few lines: the
// Windows build has no crypto library to link, and a record must be the
// same on every build.
#pragma once

#include <string>
#include <string_view>

// The digest of the bytes as 64 lower-case hex digits.
std::string sha256_hex(std::string_view bytes);
