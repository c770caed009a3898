/*
 * Copies the text byte by byte and replaces four ASCII characters, so the bytes of UTF-8 letters
 * pass through unchanged.
 */
#include "task/html_text.h"

std::string html_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The apostrophe passes too, so attributes need double quotes.
      default:
        out += c;
    }
  }
  return out;
}
