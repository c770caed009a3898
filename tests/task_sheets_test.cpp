// The students' sheets and the web page they lead to: the link to the
// teacher's page with its QR code, or, without an address, the way to the
// page and its «Решать самостоятельно».
#include <gtest/gtest.h>
#include <qrencode.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The sheet of each exercise, in order.
std::vector<std::string> sheets_of(const std::string& html) {
  std::vector<std::string> sheets;
  for (std::size_t at = html.find("<section class=\"page\">"); at != std::string::npos;
       at = html.find("<section class=\"page\">", at + 1))
    sheets.push_back(html.substr(at, html.find("</section>", at) - at));
  return sheets;
}

// The modules of libqrencode's symbol for text, as the sheets must draw it.
std::vector<std::vector<bool>> libqrencode_modules(const std::string& text) {
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
  if (!code) return {};
  std::vector<std::vector<bool>> rows(static_cast<std::size_t>(code->width),
                                      std::vector<bool>(code->width));
  for (int r = 0; r < code->width; ++r)
    for (int c = 0; c < code->width; ++c)
      rows[r][c] = (code->data[r * code->width + c] & 1) != 0;
  return rows;
}

struct drawn_symbol {
  double side_mm = 0;
  std::vector<std::vector<bool>> modules;  // the whole square, quiet zone included
  std::string problem;                     // what is wrong with the SVG, if anything
};

// Reads the sheet's SVG back into modules: a square view box of whole
// modules, millimetre width and height, and one path of one-module-high
// rectangles "Mx yhNv1h-Nz" that never overlap.
drawn_symbol read_svg(const std::string& sheet) {
  drawn_symbol s;
  // The head by a pattern, the path by plain search: a pattern over the
  // whole path would recurse once per character of it.
  const std::string path_start = "<path fill=\"#000\" d=\"", path_end = "\"/></svg>";
  const std::size_t at = sheet.find("<svg class=\"qr\"");
  const std::size_t path_at = sheet.find(path_start, at);
  const std::size_t end_at =
      path_at == std::string::npos ? path_at : sheet.find(path_end, path_at);
  std::smatch m;
  static const std::regex svg(
      "<svg class=\"qr\" viewBox=\"0 0 (\\d+) (\\d+)\" width=\"([\\d.]+)mm\" "
      "height=\"([\\d.]+)mm\"[^>]*><rect width=\"(\\d+)\" height=\"(\\d+)\" "
      "fill=\"#fff\"/><path fill=\"#000\" d=\"");
  const std::string head = at == std::string::npos || end_at == std::string::npos
                               ? std::string()
                               : sheet.substr(at, path_at + path_start.size() - at);
  if (!std::regex_match(head, m, svg)) {
    s.problem = "no SVG of the expected form";
    return s;
  }
  const int side = std::stoi(m[1]);
  if (m[2] != m[1] || m[5] != m[1] || m[6] != m[1] || m[3] != m[4]) {
    s.problem = "not a square: " + m[0].str().substr(0, 120);
    return s;
  }
  s.side_mm = std::stod(m[3]);
  s.modules.assign(static_cast<std::size_t>(side), std::vector<bool>(side));
  const std::string path =
      sheet.substr(path_at + path_start.size(), end_at - path_at - path_start.size());
  static const std::regex run("M(\\d+) (\\d+)h(\\d+)v1h-(\\d+)z");
  std::size_t covered = 0;
  for (std::sregex_iterator it(path.begin(), path.end(), run), end; it != end; ++it) {
    const std::smatch& r = *it;
    if (r.position(0) != static_cast<std::ptrdiff_t>(covered) || r[3] != r[4]) {
      s.problem = "a piece of the path that is no run: " + r.str();
      return s;
    }
    covered += r.length(0);
    const int x = std::stoi(r[1]), y = std::stoi(r[2]), n = std::stoi(r[3]);
    if (y >= side || x + n > side || n == 0) {
      s.problem = "a run outside the square: " + r.str();
      return s;
    }
    for (int k = x; k < x + n; ++k) {
      if (s.modules[y][k]) {
        s.problem = "runs overlap at " + r.str();
        return s;
      }
      s.modules[y][k] = true;
    }
  }
  if (covered != path.size()) s.problem = "the path has more: " + path.substr(covered);
  return s;
}

// The symbol with a quiet zone of four modules around it.
std::vector<std::vector<bool>> with_quiet_zone(const std::vector<std::vector<bool>>& in) {
  const std::size_t side = in.size() + 8;
  std::vector<std::vector<bool>> out(side, std::vector<bool>(side));
  for (std::size_t r = 0; r < in.size(); ++r)
    for (std::size_t c = 0; c < in.size(); ++c) out[r + 4][c + 4] = in[r][c];
  return out;
}

TEST(TaskSheets, TheLinkGoesToThePageAndItsQrCodeIsLibqrencodesSymbol) {
  struct address_case {
    std::string given;
    std::string link_before_line;  // the link up to the line
    std::string link_after_line;   // what follows the line
    std::string side;              // the symbol's width and height, in mm, as written
  };
  const address_case cases[] = {
      {"https://kurs.example.edu/rs/talmivo.html",
       "https://kurs.example.edu/rs/talmivo.html?task=", "", "27"},
      // The address's own query is kept, and its fragment stays last.
      {"http://example.edu/page.php?id=7", "http://example.edu/page.php?id=7&task=", "",
       "24.6"},
      {"HTTPS://example.edu/t.html?", "HTTPS://example.edu/t.html?task=", "", "24.6"},
      {"https://example.edu/t.html#top", "https://example.edu/t.html?task=", "#top",
       "24.6"},
      // A Russian folder and a blank, as a teacher types them.
      {"https://example.edu/коды/мой курс/talmivo.html",
       "https://example.edu/%D0%BA%D0%BE%D0%B4%D1%8B/"
       "%D0%BC%D0%BE%D0%B9%20%D0%BA%D1%83%D1%80%D1%81/talmivo.html?task=",
       "", "34.2"},
      // The characters a link never holds bare.
      {"https://example.edu/a\"<>\\^`{|}b/t.html",
       "https://example.edu/a%22%3C%3E%5C%5E%60%7B%7C%7Db/t.html?task=", "", "27"},
  };
  for (const address_case& c : cases) {
    SCOPED_TRACE(c.given);
    const temp_folder scratch;
    const task_run r = run({"--errors", "3:2,0:1", "--seed", "7", "--sheets",
                            (scratch / "s.html").string(), "--page-url", c.given});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> key = key_lines(r.out);
    const std::vector<std::string> sheets = sheets_of(read_file(scratch / "s.html"));
    ASSERT_EQ(sheets.size(), key.size());
    for (std::size_t n = 0; n < key.size(); ++n) {
      // "01  LINE  codeword …": the line's blank becomes "+".
      std::string line = key[n].substr(4, 17);
      line[15] = '+';
      const std::string link = c.link_before_line + line + c.link_after_line;
      const std::string shown = std::regex_replace(link, std::regex("&"), "&amp;");
      EXPECT_NE(sheets[n].find("<a href=\"" + shown + "\">" + shown + "</a>"),
                std::string::npos)
          << sheets[n];
      const drawn_symbol drawn = read_svg(sheets[n]);
      ASSERT_EQ(drawn.problem, "");
      const std::vector<std::vector<bool>> expected = libqrencode_modules(link);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(drawn.modules, with_quiet_zone(expected));
      // Big enough for a phone to read off the paper.
      EXPECT_GE(drawn.side_mm / static_cast<double>(drawn.modules.size()), 0.5);
      EXPECT_NE(sheets[n].find("width=\"" + c.side + "mm\" height=\"" + c.side + "mm\""),
                std::string::npos)
          << drawn.modules.size();
    }
  }
}

TEST(TaskSheets, AnAddressThatIsNoWebPageIsRefused) {
  struct bad_case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string long_url = "https://example.edu/" + std::string(141, 'a');
  const bad_case cases[] = {
      {{"--page-url", "talmivo.html"},
       "--page-url must be the web address of talmivo.html, starting with https:// or "
       "http:// (a phone opens nothing else), not 'talmivo.html'"},
      {{"--page-url", "file:///home/t/talmivo.html"},
       "--page-url must be the web address of talmivo.html, starting with https:// or "
       "http:// (a phone opens nothing else), not 'file:///home/t/talmivo.html'"},
      {{"--page-url", "xttps://example.edu/t.html"},
       "--page-url must be the web address of talmivo.html, starting with https:// or "
       "http:// (a phone opens nothing else), not 'xttps://example.edu/t.html'"},
      {{"--page-url", "https://"},
       "--page-url must be the web address of talmivo.html, starting with https:// or "
       "http:// (a phone opens nothing else), not 'https://'"},
      {{"--page-url", "https://example.edu/a\nb"},
       "--page-url holds a control character; give the address on one line"},
      {{"--page-url", "https://example.edu/a\x7F"},
       "--page-url holds a control character; give the address on one line"},
      {{"--page-url", long_url},
       "--page-url is 161 characters long (as a link), more than the 160 that a sheet's "
       "QR code holds at a size a phone reads"},
      {{"--page-url", "https://example.edu/t.html", "--cards"},
       "--page-url is the address the sheets link to; give --sheets FILE too"},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.message);
    const temp_folder scratch;
    std::vector<std::string> args = {"--out", (scratch / "hw").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Each case but the last gives --sheets; the last gives --cards alone.
    if (c.args.size() == 2) args.push_back("--sheets");
    args.push_back((scratch / "page.html").string());
    const task_run r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "talmivo-task: " + c.message);
    EXPECT_TRUE(names_in(scratch.path()).empty());
  }
  // The longest address that is taken.
  const temp_folder scratch;
  const task_run r = run({"--sheets", (scratch / "s.html").string(), "--page-url",
                          long_url.substr(0, long_url.size() - 1)});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(TaskSheets, WithoutAnAddressTheSheetSaysWhereThePageIsAndWhatToPress) {
  const temp_folder scratch;
  const task_run r =
      run({"--count", "2", "--seed", "3", "--sheets", (scratch / "s.html").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> key = key_lines(r.out);
  const std::vector<std::string> sheets = sheets_of(read_file(scratch / "s.html"));
  ASSERT_EQ(sheets.size(), 2u);
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    const std::string line = key[n].substr(4, 17);
    std::string plus = line;
    plus[15] = '+';
    EXPECT_NE(
        sheets[n].find(
            "<p><b>В веб-версии.</b> Откройте страницу talmivo.html: в архиве для "
            "Windows "
            "она лежит рядом с talmivo.exe, в пакете .deb — это "
            "<code>/usr/share/talmivo/talmivo.html</code>, или возьмите её на сайте "
            "курса. Введите в поле строку <code>" +
            line +
            "</code> (или откройте code.txt) и нажмите «Решать самостоятельно»: ответа "
            "не будет видно, пока вы не нажмёте «Показать ответ». На телефоне откройте "
            "страницу с сайта курса и допишите к её адресу строку задания: "
            "<code>…/talmivo.html?task=" +
            plus + "</code></p>"),
        std::string::npos)
        << sheets[n];
    EXPECT_EQ(sheets[n].find("<a "), std::string::npos);
    EXPECT_EQ(sheets[n].find("<svg"), std::string::npos);
  }
}

}  // namespace
