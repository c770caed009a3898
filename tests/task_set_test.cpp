// A set as the teacher makes it in one run: the seed that makes it again,
// the key as a file, a roster, and the pages to print.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/code_line.h"
#include "exercise/answers_file.h"
#include "report/poly_text.h"
#include "task/set_record.h"
#include "task/sheets.h"
#include "task/task_csv.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Checks a set from end to end, then its printed pages piece by piece. The first tests hand the
// program an argument list, often built by every_output for a scratch folder, and read back its
// status, its two output streams and the files it left. The key as CSV then serves as the
// reference for what the sheets and cards must show. The later page tests mostly skip the command
// line: exercise_of builds an exercise by hand, decode_exercise solves it where a card is wanted,
// and sheets_html or cards_html gives the text to compare. Each test has its own folders, so their
// order does not matter.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search goes on one character after the last match, so overlapping matches count too: "aa"
  // is in "aaa" twice. The tags counted here hold a single "<", at their start, and cannot overlap
  // themselves.
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++n;
  return n;
}

// Every output of a set, inside scratch.
std::vector<std::string> every_output(const fs::path& scratch) {
  // The names are relied on by the tests that read the files back. "out" and "reports" become
  // folders, the rest single files.
  const std::pair<const char*, const char*> outputs[] = {
      {"--out", "out"},         {"--reports", "reports"}, {"--key", "key.txt"},
      {"--csv", "key.csv"},     {"--xlsx", "key.xlsx"},   {"--sheets", "sheets.html"},
      {"--cards", "cards.html"}};
  std::vector<std::string> args;
  // Each pair is laid out flat, option then path, as on a command line; callers add --seed,
  // --count or --roster before or after.
  for (const auto& [option, name] : outputs)
    args.insert(args.end(), {option, (scratch / name).string()});
  return args;
}

TEST(TaskSeed, TheRecordedSeedMakesTheSetAgain) {
  const temp_folder first, second;
  // No --seed here: the program has to choose one itself, which is what makes it print the seed.
  std::vector<std::string> args = {"--errors", "1-3", "--count", "25"};
  std::vector<std::string> outputs = every_output(first.path());
  outputs.insert(outputs.begin(), args.begin(), args.end());
  const task_run made = run(outputs);
  ASSERT_EQ(made.status, 0) << made.err;
  // The seed, chosen for the run, is said on standard error and kept in
  // set.txt and the key.
  ASSERT_EQ(made.err.rfind("seed: ", 0), 0u) << made.err;
  // "seed: " is 6 characters and the line end 1, so 7 come off the length: from "seed: 42\n", 9
  // characters long, substr(6, 2) takes "42".
  const std::string seed = made.err.substr(6, made.err.size() - 7);
  EXPECT_EQ(made.err, "seed: " + seed + "\n");
  // An empty string would pass the digits check below, as there is nothing in it to find. That
  // check also catches a second line on standard error: its line end would be inside the seed and
  // is no digit.
  EXPECT_FALSE(seed.empty());
  EXPECT_EQ(seed.find_first_not_of("0123456789"), std::string::npos) << seed;
  EXPECT_EQ(lines_of(read_file(first / "out" / "set.txt"))[0], "seed: " + seed);
  EXPECT_EQ(lines_of(read_file(first / "key.txt"))[0],
            "# " + task_version_line() + ", seed " + seed);

  outputs = every_output(second.path());
  outputs.insert(outputs.begin(), args.begin(), args.end());
  outputs.insert(outputs.end(), {"--seed", seed});
  const task_run again = run(outputs);
  ASSERT_EQ(again.status, 0) << again.err;
  // A seed that was given is not announced, so standard error stays empty this time.
  EXPECT_EQ(again.err, "");
  std::map<std::string, std::string> a = snapshot(first.path()),
                                     b = snapshot(second.path());
  // Sizes first: indexing a map with a missing name would add an empty entry instead of failing.
  ASSERT_EQ(a.size(), b.size());
  for (const char* record : {"out/set.txt", "reports/set.txt"}) {
    // Only the command line may differ.
    std::vector<std::string> la = lines_of(a[record]), lb = lines_of(b[record]);
    // Both records must have as many lines before the second is taken out of each. That line
    // repeats the arguments, which differ in the scratch folder's path and in --seed.
    ASSERT_EQ(la.size(), lb.size());
    EXPECT_EQ(la[1].rfind("command: ", 0), 0u);
    la.erase(la.begin() + 1);
    lb.erase(lb.begin() + 1);
    EXPECT_EQ(la, lb) << record;
    // The two records are compared already; taken out of both maps, they leave only files that
    // must be equal byte for byte.
    a.erase(record);
    b.erase(record);
  }
  // The spreadsheet and the pages are in this comparison too, so an output that held the time of
  // the run or the path of its folder would fail here.
  EXPECT_EQ(a, b);
}

TEST(TaskKeyFile, TheKeyGoesToItsFileAlone) {
  const temp_folder scratch;
  const std::string key = (scratch / "key.txt").string();
  const task_run r = run({"--count", "4", "--seed", "7", "--key", key});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Without --key the same arguments print the key on standard output, so that run tells what the
  // file must hold, its "#" line with the seed included.
  EXPECT_EQ(read_file(key), run({"--count", "4", "--seed", "7"}).out);
  EXPECT_EQ(key_lines(read_file(key)).size(), 4u);
  // A key that exists is not overwritten: a rerun refused leaves it whole.
  const task_run again = run({"--count", "4", "--seed", "8", "--key", key});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err,
            "talmivo-task: --key '" + key +
                "' already exists; give a new name, or add --force to replace it\n");
  // The refused run asked for seed 8, so a key it had written would name another seed in its first
  // line and differ from this one.
  EXPECT_EQ(read_file(key), run({"--count", "4", "--seed", "7"}).out);
}

// ---- A roster -------------------------------------------------------------------

TEST(TaskRoster, NamesGoBesideTheNumbers) {
  const temp_folder scratch;
  // A byte order mark, CR LF, blanks around a name, an empty line, and
  // names that need quotes in a CSV and escapes in HTML.
  write_file(
      scratch / "group.txt",
      "\xEF\xBB\xBFИванов Иван\r\n  Петрова, Анна  \r\n\r\n\"Сидоров\" <Пётр>\r\n");
  std::vector<std::string> args = every_output(scratch.path());
  // The roster lies in the same scratch folder as the outputs, under a name none of them uses. No
  // --count is given.
  args.insert(args.end(), {"--roster", (scratch / "group.txt").string(), "--seed", "3"});
  const task_run r = run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> names = {"Иванов Иван", "Петрова, Анна",
                                          "\"Сидоров\" <Пётр>"};
  // --count comes from the roster; folders stay numbered.
  const std::vector<std::string> keys = key_lines(read_file(scratch / "key.txt"));
  ASSERT_EQ(keys.size(), 3u);
  const std::string csv = read_file(scratch / "key.csv");
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFnumber,folder,name,code_line,", 0), 0u);
  const auto records = csv_records(csv);
  ASSERT_EQ(records.size(), 3u);
  const std::string sheets = read_file(scratch / "sheets.html"),
                    cards = read_file(scratch / "cards.html"),
                    record = read_file(scratch / "out" / "set.txt");
  // task_folder_name takes the number from 1 and the size of the set; for 3 exercises the first is
  // "01". The empty third line of the roster uses up no number: the name on its fourth line
  // belongs to "03".
  for (int n = 0; n < 3; ++n) {
    const std::string folder = task_folder_name(n + 1, 3);
    EXPECT_EQ(keys[n].rfind(folder + "  " + names[n] + "  ", 0), 0u) << keys[n];
    EXPECT_EQ(records[n].at("name"), names[n]);
    EXPECT_EQ(records[n].at("folder"), folder);
    EXPECT_TRUE(fs::is_directory(scratch / "out" / folder));
    // The line ends on both sides make this a whole line of set.txt, so a name cut short or with a
    // blank left after it is not found.
    EXPECT_NE(record.find("\nroster: " + folder + " " + names[n] + "\n"),
              std::string::npos);
  }
  // The raw text is searched because csv_records has already undone the quoting. The comma inside
  // the name would otherwise start a new column; a quote inside a cell is doubled, which with the
  // enclosing one gives three in a row.
  EXPECT_NE(csv.find(",\"Петрова, Анна\","), std::string::npos);
  EXPECT_NE(csv.find(",\"\"\"Сидоров\"\" <Пётр>\","), std::string::npos);
  for (const std::string& page : {sheets, cards}) {
    EXPECT_NE(page.find("Иванов Иван"), std::string::npos);
    EXPECT_NE(page.find("&quot;Сидоров&quot; &lt;Пётр&gt;"), std::string::npos);
    // Left as it is, the name's part in angle brackets would be read by a browser as a tag and
    // vanish from the page.
    EXPECT_EQ(page.find("<Пётр>"), std::string::npos);
  }
}

// A roster as Notepad may save it: Windows-1251, or UTF-16 with its mark.
TEST(TaskRoster, RostersInTheEncodingsOfAnEditorAreRead) {
  const temp_folder scratch;
  // The same two names in each encoding. The UTF-16 texts hold zero bytes, at which a plain
  // literal would end, so their lengths are given: 2 for the mark, 8 for four letters, 4 for CR LF
  // and 6 for "Ann" make 20; the big-endian one has LF alone and makes 18. Neither ends in a line
  // end, so a last line without one is a name as well.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf8.txt", "\xEF\xBB\xBF\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\nAnn\r\n"},
      {"cp1251.txt", "\xC8\xE2\xE0\xED\r\nAnn\r\n"},
      {"utf16le.txt",
       std::string("\xFF\xFE\x18\x04\x32\x04\x30\x04\x3D\x04\r\0\n\0A\0n\0n\0", 20)},
      {"utf16be.txt",
       std::string("\xFE\xFF\x04\x18\x04\x32\x04\x30\x04\x3D\0\n\0A\0n\0n", 18)},
  };
  for (const auto& c : cases) {
    write_file(scratch / c.name, c.bytes);
    const task_run r = run({"--seed", "3", "--roster", (scratch / c.name).string()});
    ASSERT_EQ(r.status, 0) << c.name << " " << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // The key is on standard output: its "#" line and then one line for each name, so the names
    // start at lines[1].
    ASSERT_EQ(lines.size(), 3u) << c.name;
    EXPECT_TRUE(starts_with(lines[1], "01  Иван  ")) << c.name << " " << lines[1];
    EXPECT_TRUE(starts_with(lines[2], "02  Ann  ")) << c.name << " " << lines[2];
  }
}

// Any printable character is part of a name, "~" too; blanks, tabs and CR
// around it are not.
TEST(TaskRoster, ANameIsItsLineWithoutTheBlanksAroundIt) {
  const temp_folder scratch;
  // Four lines but two names: one line has only a CR and one only blanks, and neither takes a
  // number. The blank between "Ann~" and "Lee" stays, as it is inside the name.
  write_file(scratch / "names.txt", " \tAnn~ Lee\t\r\n\r\n  \nO'Brien\n");
  const task_run r = run({"--seed", "3", "--roster", (scratch / "names.txt").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(starts_with(lines[1], "01  Ann~ Lee  ")) << lines[1];
  EXPECT_TRUE(starts_with(lines[2], "02  O'Brien  ")) << lines[2];
}

TEST(TaskRoster, BadRostersAreRefusedAndNothingIsWritten) {
  const temp_folder scratch;
  write_file(scratch / "three.txt", "a\nb\nc\n");
  // 0x98 is no character in Windows-1251, and the bytes are no UTF-8.
  write_file(scratch / "neither.txt", "M\x98ller\n");
  write_file(scratch / "control.txt", "Ann\nB\x01b\n");
  write_file(scratch / "delete.txt", "Ann\nB\x7F\n");
  std::string names;
  // One name more than the 999 exercises a set can have.
  for (int n = 1; n <= 1000; ++n) names += "name " + std::to_string(n) + "\n";
  write_file(scratch / "1000.txt", names);
  const std::string hw = (scratch / "hw").string();
  // The limit a roster is held to comes from three places: --count, the sum of --errors (one
  // exercise with 3 errors and one with 1 make 2), or the largest set when neither is given.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--roster", (scratch / "three.txt").string(), "--count", "2"},
       "--roster '" + (scratch / "three.txt").string() +
           "' has 3 names, more than the 2 exercises of the set"},
      {{"--roster", (scratch / "three.txt").string(), "--errors", "3:1,1:1"},
       "--roster '" + (scratch / "three.txt").string() +
           "' has 3 names, more than the 2 exercises of the set"},
      // One exercise a name, but no more than a set holds.
      {{"--roster", (scratch / "1000.txt").string()},
       "--roster '" + (scratch / "1000.txt").string() +
           "' has 1000 names, more than the 999 exercises of the set"},
      {{"--roster", (scratch / "neither.txt").string()},
       "--roster '" + (scratch / "neither.txt").string() +
           "' is not text in UTF-8, UTF-16 or Windows-1251: save it as UTF-8 text"},
      {{"--roster", (scratch / "control.txt").string()},
       "--roster '" + (scratch / "control.txt").string() +
           "', line 2: not a name in UTF-8 text"},
      {{"--roster", (scratch / "delete.txt").string()},
       "--roster '" + (scratch / "delete.txt").string() +
           "', line 2: not a name in UTF-8 text"},
      {{"--roster", scratch.path().string()},
       "cannot read --roster '" + scratch.path().string() + "': Is a directory"},
      {{"--roster", (scratch / "none.txt").string()},
       "cannot read --roster '" + (scratch / "none.txt").string() +
           "': No such file or directory"},
  };
  for (const auto& c : cases) {
    // Each case asks for the same output folder, so the check at the end of the loop shows that
    // the refusal came before anything was made.
    std::vector<std::string> args = {"--out", hw};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const task_run r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "talmivo-task: " + c.message + "\n");
    EXPECT_FALSE(fs::exists(hw));
  }
}

// ---- The pages to print -----------------------------------------------------------

TEST(TaskPages, SheetsHaveTheWordAndNoAnswerCardsHaveTheAnswer) {
  const temp_folder scratch;
  // In --errors each pair is a number of errors and how many exercises have it: 4 + 1 + 1 + 1 = 7.
  // The pair 0:1 brings in an exercise without errors, which the branches on the sent word and on
  // the ending below need.
  const task_run r =
      run({"--errors", "3:4,2:1,1:1,0:1", "--seed", "11", "--sheets",
           (scratch / "sheets.html").string(), "--cards",
           (scratch / "cards.html").string(), "--csv", (scratch / "key.csv").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheets = read_file(scratch / "sheets.html"),
                    cards = read_file(scratch / "cards.html");
  const auto records = csv_records(read_file(scratch / "key.csv"));
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(occurrences(sheets, "<section class=\"page\">"), 7u);
  EXPECT_EQ(occurrences(cards, "<section class=\"card\">"), 7u);
  EXPECT_NE(sheets.find("@page { size: A4;"), std::string::npos);
  // The sheets do carry a link, looked for below through task_page_link; with no --page-url given
  // it has to come without "http".
  for (const std::string& page : {sheets, cards}) {
    EXPECT_EQ(page.find("http"), std::string::npos) << "nothing from elsewhere";
    EXPECT_EQ(page.find("<script"), std::string::npos);
  }
  // Each a whole document, with its title for the browser's tab.
  const std::pair<const std::string&, const char*> titled[] = {
      {sheets, "Задания"}, {cards, "Ответы к заданиям"}};
  for (const auto& [page, title] : titled) {
    EXPECT_EQ(page.substr(0, page.find("<style>")),
              "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
              "<title>" +
                  std::string(title) + "</title>\n");
    // The cards sit together in one more div, which is closed after the last of them; the sheets
    // have no such wrapper.
    EXPECT_EQ(page.substr(page.rfind("</section>")),
              "</section>\n" + std::string(page == cards ? "</div>\n" : "") +
                  "</body>\n</html>\n");
  }
  // Each sheet in its own section, with its word, line and link, and seven
  // boxes; no sent word, where the answer would show.
  std::size_t at = 0;
  for (const auto& row : records) {
    SCOPED_TRACE(row.at("code_line"));
    // The search starts where the last sheet ended, so the sheets must come in the order of the
    // CSV's rows. If no section is left, start is npos, the search for its end finds nothing
    // either, and the one check on end covers both.
    const std::size_t start = sheets.find("<section class=\"page\">", at);
    const std::size_t end = sheets.find("</section>", start);
    ASSERT_NE(end, std::string::npos);
    const std::string sheet = sheets.substr(start, end - start);
    at = end;
    EXPECT_NE(sheet.find("<h1>Задание " + row.at("folder") + "</h1>"), std::string::npos);
    EXPECT_NE(sheet.find("<code>" + row.at("code_line") + "</code>"), std::string::npos);
    EXPECT_NE(sheet.find(task_page_link(row.at("code_line"))), std::string::npos);
    EXPECT_EQ(occurrences(sheet, "<div class=\"box\">"), 7u);
    // With no errors the word sent is the word received, the 15 digits that open the line of code,
    // and it has to be on the sheet.
    if (row.at("sent") != row.at("code_line").substr(0, 15)) {
      EXPECT_EQ(sheet.find(row.at("sent")), std::string::npos);
    }
    // The card: every checkpoint, the syndrome also by components.
    const std::size_t card =
        cards.find("<h1>Ответ к заданию " + row.at("folder") + "</h1>");
    ASSERT_NE(card, std::string::npos);
    const std::string text = cards.substr(card, cards.find("</section>", card) - card);
    EXPECT_NE(text.find("<th>Синдром</th><td>" + row.at("syndrome") + "</td>"),
              std::string::npos);
    // The CSV has the syndrome in one cell only, so its components are worked out again from the
    // line of code. The line is the program's own, hence used without asking whether it parsed.
    const parsed_code_line line = parse_code_line(row.at("code_line"));
    const decoding d = decode(line.line->word, line.line->g_type);
    // Components are numbered from 1 on the card and from 0 in the array: codes 3 and 7 at the
    // start give "S1=3 S2=7", with a blank before each but the first.
    std::string s;
    for (int i = 0; i < 6; ++i)
      s += (i ? " S" : "S") + std::to_string(i + 1) + "=" +
           std::to_string(d.syndrome_value()[i].code());
    EXPECT_NE(text.find("<td>" + s + "</td>"), std::string::npos) << s;
    for (const char* point : {"sigma", "omega"})
      if (!row.at(point).empty()) {
        // The closing tag is left out of the search, so the cell may go on after the polynomial.
        // An exercise whose key has no such polynomial is passed over.
        EXPECT_NE(text.find(std::string("<th>") + point + "</th><td>" + row.at(point)),
                  std::string::npos);
      }
    // The positions may be absent or an empty list, and both are asked about before the first is
    // read. The ">" before "m1=" ties it to the start of an element's text.
    if (d.positions && !d.positions->empty()) {
      EXPECT_NE(text.find(">m1=" + std::to_string((*d.positions)[0].code())),
                std::string::npos);
    }
    // The ending in the report's own words, not the program's name for it.
    EXPECT_EQ(text.find(ending_name(d.ending)), std::string::npos);
    // Two endings are enough here, since a set has at most three errors in a word.
    EXPECT_NE(text.find(d.ending == run_ending::no_errors
                            ? "Синдром равен 0, значит ошибок нет."
                            : "Ура! Синдром равен 0, значит декодировали верно."),
              std::string::npos);
    EXPECT_NE(text.find(row.at("corrected")), std::string::npos);
  }
}

// ---- One page, exactly -------------------------------------------------------------

// An exercise from its line of code.txt and the answer, as the key gives it.
task_exercise exercise_of(const std::string& line, const std::string& sent,
                          std::initializer_list<int> positions,
                          std::initializer_list<int> values) {
  task_exercise e;
  // The line must be 15 hex digits, a blank and a letter, which is at index 16: "C" gives 2.
  // Neither word is checked before it is dereferenced, so a mistyped one breaks the test itself.
  e.received = *word_from_hex(line.substr(0, 15));
  e.g_type = line[16] - 'A';
  e.codeword = *word_from_hex(sent);
  e.positions = list_of(positions);
  e.values = list_of(values);
  return e;
}

TEST(TaskPages, TheSymbolRowRunsFrom15Down) {
  // Symbols count from 1 at the right-hand end: in this word 3 is symbol 2, 7 is symbol 5 and C is
  // symbol 10. The word sent is all zeros, so these digits are also the error values 3, 7 and 12.
  const std::string sheet = sheets_html(
      {exercise_of("00000C000070030 C", "000000000000000", {2, 5, 10}, {3, 7, 12})},
      {{"01"}, {}}, "");
  EXPECT_NE(sheet.find("<table class=\"symbols\">\n"
                       "<tr><th>символ</th><th>15</th><th>14</th><th>13</th><th>12</th>"
                       "<th>11</th><th>10</th><th>9</th><th>8</th><th>7</th><th>6</th>"
                       "<th>5</th><th>4</th><th>3</th><th>2</th><th>1</th></tr>\n"
                       "<tr><th>цифра</th><td class=\"mono\">0</td><td "
                       "class=\"mono\">0</td><td class=\"mono\">0</td><td "
                       "class=\"mono\">0</td><td class=\"mono\">0</td><td "
                       "class=\"mono\">C</td><td class=\"mono\">0</td><td "
                       "class=\"mono\">0</td><td class=\"mono\">0</td><td "
                       "class=\"mono\">0</td><td class=\"mono\">7</td><td "
                       "class=\"mono\">0</td><td class=\"mono\">0</td><td "
                       "class=\"mono\">3</td><td class=\"mono\">0</td></tr>\n"
                       "<tr><th>код</th><td>0</td><td>0</td><td>0</td><td>0</td><td>0</"
                       "td><td>12</td><td>0</td><td>0</td><td>0</td><td>0</td><td>7</"
                       "td><td>0</td><td>0</td><td>3</td><td>0</td></tr>\n"
                       "</table>\n"),
            std::string::npos)
      << sheet;
}

// Below the word and the way to the web page: where the answers go, and a
// box for each checkpoint with what to write in it.
TEST(TaskPages, ASheetEndsWithABoxForEachCheckpoint) {
  const std::string sheet = sheets_html(
      {exercise_of("00000C000070030 C", "000000000000000", {2, 5, 10}, {3, 7, 12})},
      {{"01"}, {}}, "");
  // One exercise makes one section, so the first "</section>" closes this sheet. The text is
  // compared whole: a box added or reworded changes it here, and a box added also changes the
  // count of 7 in the test of the sheets above.
  const std::size_t from = sheet.find("<p class=\"small\">");
  ASSERT_NE(from, std::string::npos);
  EXPECT_EQ(
      sheet.substr(from, sheet.find("</section>") - from),
      "<p class=\"small\">Ответы впишите в рамки или в файл answers.txt в папке "
      "задания.</p>\n"
      "<div class=\"box\"><div class=\"label\">Синдром <span class=\"hint\">— "
      "коды со старшей степени, как в строке «… синдром» отчёта</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">sigma <span class=\"hint\">— "
      "итоговый многочлен локаторов ошибок, со старшей степени</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">omega <span class=\"hint\">— "
      "итоговый многочлен значений ошибок, со старшей степени</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">Корни sigma <span class=\"hint\">— "
      "x1, x2, …</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">Позиции ошибок m = 1/x <span "
      "class=\"hint\">— "
      "номера ошибочных символов, нумерация с 1</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">Величины ошибок e <span class=\"hint\">— "
      "в том же порядке, что и позиции</span></div></div>\n"
      "<div class=\"box\"><div class=\"label\">Исправленное слово <span class=\"hint\">— "
      "15 шестнадцатеричных цифр, как в code.txt</span></div></div>\n");
}

TEST(TaskPages, ACardSaysWhereTheErrorsAreAndNamesTheRootsAsTheReportDoes) {
  // A root and its position are inverses, and in these cases their codes add up to 17: positions
  // 2, 5, 10 go with roots 15, 12, 7. Roots keep the order they were found in, so z1=5 z2=3 z3=9
  // stand for positions 12, 14, 8. Values are no plain difference of digits: symbol 14 went from F
  // to D, yet its error is 6.
  const struct {
    const char* name;
    task_exercise e;
    const char* sent;   // the card's line of the word sent
    const char* roots;  // its row of the roots
  } cases[] = {
      {"the worked example",
       exercise_of("00000C000070030 C", "000000000000000", {2, 5, 10}, {3, 7, 12}),
       "<p>Переданное слово: <code>000000000000000</code>; ошибки в символах 2 5 10, "
       "величины 3 7 12</p>",
       "<tr><th>Корни</th><td>x1=15 x2=12 x3=7</td></tr>"},
      {"one error", exercise_of("000000500000000 C", "000000000000000", {9}, {5}),
       "<p>Переданное слово: <code>000000000000000</code>; ошибки в символах 9, "
       "величины 5</p>",
       "<tr><th>Корни</th><td>x1=8</td></tr>"},
      // Without a square term (a = 0) the report names the roots z.
      {"the closed method with a = 0",
       exercise_of("2DBB94EB0899DE7 G", "2FB394E40899DE7", {8, 12, 14}, {13, 5, 6}),
       "<p>Переданное слово: <code>2FB394E40899DE7</code>; ошибки в символах 8 12 14, "
       "величины 13 5 6</p>",
       "<tr><th>Корни</th><td>z1=5 z2=3 z3=9</td></tr>"},
      {"no errors", exercise_of("2FB394E40899DE7 G", "2FB394E40899DE7", {}, {}),
       "<p>Переданное слово: <code>2FB394E40899DE7</code>; ошибок нет</p>",
       "<tr><th>Корни</th><td><span class=\"none\">в отчёте нет</span></td></tr>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string card = cards_html({c.e}, {decode_exercise(c.e)}, {{"01"}, {}});
    // The line end added to each piece shows that nothing follows it on its line.
    EXPECT_NE(card.find(std::string(c.sent) + "\n"), std::string::npos) << card;
    EXPECT_NE(card.find(std::string(c.roots) + "\n"), std::string::npos) << card;
  }
}

// The card's last row is how the report ends, in its words; where the
// report may end in one of several messages, the card says what happened.
// Words of more than three errors, which no set has, end the other ways:
// only their decoding matters here.
TEST(TaskPages, ACardEndsAsTheReportDoes) {
  const struct {
    const char* name;
    task_exercise e;
    run_ending ending;
    const char* said;
  } cases[] = {
      {"corrected",
       exercise_of("00000C000070030 C", "000000000000000", {2, 5, 10}, {3, 7, 12}),
       run_ending::corrected, "Ура! Синдром равен 0, значит декодировали верно."},
      {"no errors", exercise_of("2FB394E40899DE7 G", "2FB394E40899DE7", {}, {}),
       run_ending::no_errors, "Синдром равен 0, значит ошибок нет."},
      {"the solvers disagree",
       exercise_of("7CF1570BCDB1FE4 E", "7CF1570BCDB1FE4", {}, {}),
       run_ending::key_mismatch, "Методы Сугиямы и ТБМ дали разные sigma и omega."},
      {"no roots", exercise_of("D2E99A99E1270E5 C", "D2E99A99E1270E5", {}, {}),
       run_ending::roots_failed, "Общий способ не нашёл корней sigma."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const decoding d = decode_exercise(c.e);
    // This holds the word to the ending it was picked for; if the decoder came to end otherwise,
    // the words expected on the card would be the wrong ones to look for.
    ASSERT_EQ(d.ending, c.ending);
    const std::string card = cards_html({c.e}, {d}, {{"01"}, {}});
    // The "</table>" right after the row is what proves it to be the last.
    EXPECT_NE(card.find("<tr><th>Исход</th><td><span class=\"none\">" +
                        std::string(c.said) + "</span></td></tr>\n</table>"),
              std::string::npos)
        << card;
  }
}

// Every page and table that is made from the decoding, made alone, is the
// one made with all the others.
TEST(TaskPages, EachDecodedOutputAloneIsTheSameAsWithTheRest) {
  const temp_folder all;
  std::vector<std::string> args = every_output(all.path());
  // The seed and the count are repeated in each run below, so that the sets are the same.
  args.insert(args.end(), {"--seed", "1", "--count", "3"});
  ASSERT_EQ(run(args).status, 0);
  const std::pair<const char*, const char*> outputs[] = {{"--cards", "cards.html"},
                                                         {"--csv", "key.csv"},
                                                         {"--xlsx", "key.xlsx"},
                                                         {"--reports", "reports"}};
  for (const auto& [option, name] : outputs) {
    SCOPED_TRACE(option);
    // A new folder for each option, so that the output is made with none of the others beside it.
    const temp_folder alone;
    const task_run r =
        run({"--seed", "1", "--count", "3", option, (alone / name).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The option is made a string first, as comparing two char pointers would compare addresses.
    // The reports are a folder and are compared by the solution in each exercise's own.
    if (std::string(option) == "--reports") {
      for (const char* folder : {"01", "02", "03"})
        EXPECT_EQ(read_file(alone / name / folder / "solution.txt"),
                  read_file(all / name / folder / "solution.txt"));
    } else if (std::string(option) != "--xlsx") {
      EXPECT_EQ(read_file(alone / name), read_file(all / name));
    } else {
      EXPECT_GT(fs::file_size(alone / name), 0u);
    }
  }
}

}  // namespace
