#include "task/qr_code.h"

#ifdef TALMIVO_QR

#include <qrencode.h>

#include <algorithm>
#include <memory>

bool qr_available() { return true; }

std::optional<qr_symbol> qr_encode(const std::string& text) {
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
  if (!code) return std::nullopt;
  const std::size_t modules =
      static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  qr_symbol symbol{code->width, std::vector<bool>(modules)};
  // The lowest bit of each byte is the module's colour; the rest say what
  // part of the symbol it belongs to.
  std::transform(code->data, code->data + modules, symbol.dark.begin(),
                 [](unsigned char module) { return (module & 1) != 0; });
  return symbol;
}

#else

bool qr_available() { return false; }

std::optional<qr_symbol> qr_encode(const std::string&) { return std::nullopt; }

#endif
