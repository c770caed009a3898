// The QR code of a sheet's link, as a square of modules, made by
// libqrencode when the build has it (Debian's libqrencode-dev; never in the
// Windows build). The sheets draw it; nothing else here knows of QR codes.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Made whole by qr_encode alone.
struct qr_symbol {
  int width;               // modules on a side, without the quiet zone
  std::vector<bool> dark;  // row by row from the top, width * width

  bool at(int row, int column) const {
    return dark[static_cast<std::size_t>(row * width + column)];
  }
};

// Whether this build makes QR codes.
bool qr_available();

// The symbol of text's bytes in 8-bit mode with error correction level M
// (a printed sheet may get a crease or a stain), the smallest version that
// holds it. None when the build has no libqrencode, or the text is too
// long for any version.
std::optional<qr_symbol> qr_encode(const std::string& text);
