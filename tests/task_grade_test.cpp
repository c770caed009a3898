// answers.txt, and the grading of a whole set with it: the teacher's round
// trip from the folders handed out to the table of verdicts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/code_line.h"
#include "exercise/answers_file.h"
#include "grading_support.h"
#include "report/poly_text.h"
#include "report/report_encoding.h"
#include "report/utf8.h"
#include "selfcheck/self_check.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// ---- answers.txt ---------------------------------------------------------------

TEST(TaskAnswersFile, TheFormIsForNotepadWithEveryFieldEmpty) {
  const std::string form = answers_file_text({}, "");
  ASSERT_EQ(form.rfind("\xEF\xBB\xBF", 0), 0u);
  ASSERT_GE(form.size(), 2u);
  EXPECT_EQ(form.substr(form.size() - 2), "\r\n");
  std::vector<std::string> lines;
  for (std::size_t at = 3; at < form.size();) {
    const std::size_t end = form.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(form.substr(at, end - at));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos);
    at = end + 2;
  }
  std::vector<std::string> field_lines;
  for (const std::string& line : lines) {
    if (line.rfind("#", 0) == 0) continue;
    field_lines.push_back(line);
  }
  std::vector<std::string> empty;
  for (const std::string& f : checkpoint_columns) empty.push_back(f + ":");
  EXPECT_EQ(field_lines, empty);
  // Each field is explained, in Russian, just before its line.
  for (std::size_t k = 1; k < lines.size(); ++k)
    if (lines[k].rfind("#", 0) != 0) {
      EXPECT_EQ(
          lines[k - 1].rfind("# " + lines[k].substr(0, lines[k].size() - 1) + ": ", 0),
          0u)
          << lines[k - 1];
    }
}

TEST(TaskAnswersFile, WhatThePageSavesReadsBack) {
  const student_answers typed = {"2 8 5 8 5", "15 7 8 1", "a^13 9 5",       "15 12 7",
                                 "2 5 10",    "3 7 12",   "00000C000070030"};
  const answers_reading back =
      read_answers_file(answers_file_text(typed, "00000C000070030 C"));
  EXPECT_EQ(back.problem, "");
  EXPECT_EQ(back.answers, typed);
  EXPECT_EQ(back.code_line, "00000C000070030 C");
  // A line break typed into a value cannot end its line.
  student_answers broken;
  broken[1] = "15 7\n8 1";
  EXPECT_EQ(read_answers_file(answers_file_text(broken, "")).answers[1], "15 7 8 1");
  // Written by hand: LF, no mark, names in any case, blanks around.
  const answers_reading hand =
      read_answers_file("  SIGMA :  1 2 3  \n\n# note\nroots:4\n");
  EXPECT_EQ(hand.problem, "");
  EXPECT_EQ(hand.answers[1], "1 2 3");
  EXPECT_EQ(hand.answers[3], "4");
  EXPECT_FALSE(hand.code_line);
  EXPECT_EQ(read_answers_file("").answers, student_answers{});
  // One field is enough for the stray lines around it to be passed over.
  const answers_reading stray = read_answers_file("Иванов\nroots: 4\n");
  EXPECT_EQ(stray.problem, "");
  EXPECT_EQ(stray.answers[3], "4");
  EXPECT_EQ(stray.notes.size(), 1u);
  EXPECT_EQ(read_answers_file("name: Иванов\nзаметка\n").problem, "");
}

TEST(TaskAnswersFile, AFileThatCannotBeReadSaysWhereAndWhy) {
  const std::string not_text =
      "это не текст в кодировке UTF-8, UTF-16 или Windows-1251. Сохраните файл в "
      "Блокноте как текст в кодировке UTF-8 (Файл → Сохранить как → Кодировка: UTF-8).";
  const struct {
    std::string text;
    int line;
    std::string why;
  } cases[] = {
      {"roots: 1\nroots: 2\n", 2, "Строка 2: поле roots встречается второй раз."},
      {"code: A\ncode: B\n", 2, "Строка 2: поле code встречается второй раз."},
      // Control characters are in no text an editor saves.
      {"# ok\n\x01\x02 this is not it\n", 2, "Строка 2: " + not_text},
      {"sigma: 1\x7F\n", 1, "Строка 1: " + not_text},
      // A mark that says UTF-8, and bytes that are not.
      {"\xEF\xBB\xBFsigma: 1\nroots: \xFF\n", 2, "Строка 2: " + not_text},
      // 0x98 is the one byte Windows-1251 leaves out.
      {"sigma: \x98\n", 1, "Строка 1: " + not_text},
      // UTF-16: an odd byte, a lone surrogate.
      {std::string("\xFF\xFEs\0i", 5), 1, "Строка 1: " + not_text},
      {std::string("\xFF\xFE\x00\xDC", 4), 1, "Строка 1: " + not_text},
      // Lines, none of them a field: another file saved under this name.
      {"# note\nэто не файл ответов\nfoo: 1\n", 2,
       "Строка 2: в файле нет ни одного поля ответов (code:, syndrome:, sigma: …): это "
       "не файл ответов."},
  };
  for (const auto& c : cases) {
    const answers_reading r = read_answers_file(c.text);
    EXPECT_EQ(r.problem_line, c.line) << c.text;
    EXPECT_EQ(r.problem, c.why) << c.text;
    EXPECT_EQ(r.answers, student_answers{});
    EXPECT_TRUE(r.notes.empty());
  }
}

std::string utf16(const std::string& utf8, bool big_end) {
  std::string out = big_end ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t at = 0; at < utf8.size();) {
    std::uint32_t c = decode_utf8(utf8, at);
    std::vector<std::uint32_t> units = {c};
    if (c >= 0x10000) units = {0xD800 + ((c - 0x10000) >> 10), 0xDC00 + (c & 0x3FF)};
    for (const std::uint32_t u : units) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += big_end ? std::string{hi, lo} : std::string{lo, hi};
    }
  }
  return out;
}

TEST(TaskAnswersFile, WhatStudentsWriteIsRead) {
  const struct {
    std::string text;
    checkpoint point;
    std::string value;
  } cases[] = {
      {"sigma: 15 7 8 1 # проверить\n", checkpoint::sigma, "15 7 8 1"},
      {"sigma:#\n", checkpoint::sigma, ""},
      // The report's and the cards' own labels.
      {"roots: x1=11 x2=7 x3=6\n", checkpoint::roots, "11 7 6"},
      {"roots: z1=4  z2= 9\n", checkpoint::roots, "4 9"},
      {"positions: m1=2 m2=5 m3=10\n", checkpoint::positions, "2 5 10"},
      {"values: e1=3 e2=a^6 e3=12\n", checkpoint::values, "3 a^6 12"},
      // Labels only where the report prints them.
      {"sigma: x1=15\n", checkpoint::sigma, "x1=15"},
      // The hex digits of code.txt with blanks between them, and its type.
      {"corrected: 0 0 0 0 0 C 0 0 0 0 7 0 0 3 0\n", checkpoint::corrected,
       "00000C000070030"},
      {"corrected: 0 0 0 0 0 c 0 0 0 0 7 0 0 3 0 C\n", checkpoint::corrected,
       "00000c000070030 C"},
      // Codes stay codes: a 12, a lone a (alpha), fourteen digits.
      {"corrected: 0 0 0 0 0 12 0 0 0 0 7 0 0 3 0\n", checkpoint::corrected,
       "0 0 0 0 0 12 0 0 0 0 7 0 0 3 0"},
      {"corrected: 0 0 0 0 0 a 0 0 0 0 7 0 0 3 0\n", checkpoint::corrected,
       "0 0 0 0 0 a 0 0 0 0 7 0 0 3 0"},
      {"corrected: 0 0 0 0 0 C 0 0 0 0 7 0 0 3\n", checkpoint::corrected,
       "0 0 0 0 0 C 0 0 0 0 7 0 0 3"},
  };
  for (const auto& c : cases) {
    const answers_reading r = read_answers_file(c.text);
    EXPECT_EQ(r.problem, "") << c.text;
    EXPECT_EQ(r.answers[static_cast<int>(c.point)], c.value) << c.text;
  }

  // Lines that are not fields are named, and the rest is read.
  const answers_reading stray = read_answers_file(
      "name: Иванов Иван\nмои ответы\nsigma: 15 7 8 1\nгруппа: 101\nimya: x\n");
  EXPECT_EQ(stray.problem, "");
  EXPECT_EQ(stray.name, "Иванов Иван");
  EXPECT_EQ(stray.answers[1], "15 7 8 1");
  const std::string fields_line =
      "» пропущено; поля: code, name, syndrome, sigma, omega, roots, positions, values, "
      "corrected.";
  const std::string unseen_line =
      ") пропущено; поля: code, name, syndrome, sigma, omega, roots, positions, values, "
      "corrected.";
  EXPECT_EQ(stray.notes,
            (std::vector<std::string>{
                "Строка 2: «мои ответы» — не поле «имя: значение», пропущена.",
                "Строка 4: неизвестное поле «группа" + fields_line,
                "Строка 5: неизвестное поле «imya" + fields_line}));
  EXPECT_EQ(read_answers_file("Имя: Петрова Анна\n").name, "Петрова Анна");
  // A field name that looks right but holds a character that shows nothing.
  const answers_reading unseen = read_answers_file(
      "sig\xE2\x80\x8Bma: 1\n\xEF\xBB\xBFroots: 2\nval\xC2\xA0ues: 3\nroots: 4\n");
  EXPECT_EQ(unseen.answers[3], "4");
  EXPECT_EQ(
      unseen.notes,
      (std::vector<std::string>{
          "Строка 1: неизвестное поле «sig\xE2\x80\x8Bma» (символ 4: невидимый символ "
          "U+200B" +
              unseen_line,
          "Строка 2: неизвестное поле «\xEF\xBB\xBFroots» (символ 1: метка порядка "
          "байтов (невидимый символ U+FEFF)" +
              unseen_line,
          "Строка 3: неизвестное поле «val\xC2\xA0ues» (символ 4: неразрывный пробел" +
              unseen_line}));

  // The encodings Notepad saves in.
  const std::string text = "# ответы\r\nname: Пётр 𝛼\r\nsigma: 15 7 8 1\r\n";
  std::string cp1251;
  ASSERT_TRUE(to_report_bytes("# ответы\nname: Пётр\nsigma: 15 7 8 1\n", cp1251));
  const struct {
    std::string bytes, encoding, name;
  } encodings[] = {{text, "UTF-8", "Пётр 𝛼"},
                   {"\xEF\xBB\xBF" + text, "UTF-8", "Пётр 𝛼"},
                   {utf16(text, false), "UTF-16", "Пётр 𝛼"},
                   {utf16(text, true), "UTF-16", "Пётр 𝛼"},
                   {cp1251, "Windows-1251", "Пётр"}};
  for (const auto& e : encodings) {
    const answers_reading r = read_answers_file(e.bytes);
    EXPECT_EQ(r.problem, "") << e.encoding;
    EXPECT_EQ(r.encoding, e.encoding);
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.answers[1], "15 7 8 1") << e.encoding;
  }
}

TEST(TaskAnswersFile, ThePageLinkCarriesTheLine) {
  // The blank between the word and the type letter is written as a plus sign, as in the query part
  // of an address.
  EXPECT_EQ(task_page_link("00000C000070030 C"), "talmivo.html?task=00000C000070030+C");
}

// ---- Grading --------------------------------------------------------------------

// A row's verdicts as one string, for a table of expectations.
std::string verdicts_of(const std::map<std::string, std::string>& row) {
  std::string v;
  for (const std::string& f : checkpoint_columns) v += (v.empty() ? "" : " ") + row.at(f);
  return v;
}

// A class as it comes back: renamed folders, swapped and deleted code.txt,
// stray files, and every file that could break a grading. Each is named,
// none is trusted, nothing outside the set is read.
TEST(TaskGrade, ASimulatedClassIsAccountedForWhole) {
  class_set set(15,
                "Иванов Иван; ivanov@example.edu\nПетрова Анна\nСидоров Пётр\n"
                "Алёшин Алексей\n");
  const fs::path hw = set.hw;
  const auto& key = set.key;
  ASSERT_EQ(key.size(), 15u);
  const std::string right = "right right right right right right right";
  const std::string unread =
      "unreadable unreadable unreadable unreadable unreadable unreadable unreadable";
  const auto answers = [&](std::size_t n) { return set.folder(n) / "answers.txt"; };

  // 01: right, with a name line, a comment and the report's labels, saved
  // as UTF-16.
  {
    student_answers a = right_answers(key[0]);
    std::string labelled;
    std::size_t i = 0;
    for (std::size_t at = 0; at <= a[3].size(); ++i) {
      const std::size_t end = std::min(a[3].find(' ', at), a[3].size());
      labelled += (labelled.empty() ? "" : " ") + ("x" + std::to_string(i + 1) + "=") +
                  a[3].substr(at, end - at);
      at = end + 1;
    }
    a[3] = labelled + " # корни";
    write_file(answers(0),
               utf16("name: Иванов Иван\r\n" +
                         answers_file_text(a, key[0].at("code_line")).substr(3),
                     false));
  }
  // 02: code.txt replaced by the guide's worked example, answered for it.
  write_file(set.folder(1) / "code.txt", "00000C000070030 C\r\n");
  write_file(answers(1), answers_file_text({"2 8 5 8 5", "15 7 8 1", "14 9 5", "15 12 7",
                                            "2 5 10", "3 7 12", "000000000000000"},
                                           ""));
  // 03: code.txt deleted; sigma and omega right up to a factor.
  fs::remove(set.folder(2) / "code.txt");
  {
    student_answers a = right_answers(key[2]);
    a[1] = scaled(a[1], 7);
    a[2] = scaled(a[2], 7);
    write_file(answers(2), answers_file_text(a, ""));
  }
  // 04 to 09: files that must not be opened, or not read whole.
  fs::remove(answers(3));
  fs::create_symlink("/dev/zero", answers(3));
  fs::remove(answers(4));
  ASSERT_EQ(mkfifo(answers(4).c_str(), 0600), 0);
  write_file(set.scratch / "secret.txt", "root:x:0:0:root:/root:/bin/bash\n");
  fs::remove(answers(5));
  fs::create_symlink(set.scratch / "secret.txt", answers(5));
  fs::remove(answers(6));
  fs::create_directory(answers(6));
  fs::resize_file(answers(7), 3ull << 30);  // sparse: takes no room
  // 09: a link that stays inside the set is read.
  fs::remove(answers(8));
  write_file(set.folder(8) / "mine.txt", set.right_file(8));
  fs::create_symlink("mine.txt", answers(8));
  // 10: unpacked one level too deep.
  fs::remove(answers(9));
  fs::create_directory(set.folder(9) / "10");
  write_file(set.folder(9) / "10" / "answers.txt", set.right_file(9));
  // 11: the form untouched, the page's download saved beside it.
  write_file(set.folder(10) / "answers (1).txt", set.right_file(10));
  // 12: partly filled, in Windows-1251 with a stray line.
  {
    std::string bytes;
    ASSERT_TRUE(to_report_bytes(
        "Ответы Сидорова\nsyndrome: " + key[11].at("syndrome") + "\n", bytes));
    write_file(answers(11), bytes);
  }
  // 13: another word's answers.
  write_file(answers(12), answers_file_text(right_answers(key[12]), "00000C000070030 C"));
  // 14: the folder renamed to its number without the zero; 15 untouched.
  fs::rename(set.folder(13), hw / "14x");
  fs::create_directory(hw / "014");
  fs::rename(hw / "14x", hw / "014");
  fs::remove_all(hw / "014" / "answers.txt");
  write_file(hw / "014" / "answers.txt", set.right_file(13));
  // Strays: a renamed copy, a folder with no exercise, two names for one
  // number, a teacher's note.
  fs::create_directory(hw / "01_Алёшин");
  fs::create_directory(hw / "16");
  fs::create_directory(hw / "007");
  write_file(hw / "notes.txt", "мои заметки\n");

  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string table = read_file(set.scratch / "grades.csv");
  EXPECT_EQ(table.find("root:"), std::string::npos);
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 15u + 3u);
  const struct {
    std::string verdicts, score, first_wrong, answers_file, message;
  } rows[] = {
      {right, "7", "", "01/answers.txt", "Файл прочитан в кодировке UTF-16."},
      {"wrong wrong wrong wrong wrong wrong wrong", "0", "syndrome", "02/answers.txt",
       "code.txt изменён: проверено по слову задания. Неверно"},
      {"right factor factor right right right right", "7", "", "03/answers.txt",
       "code.txt удалён: проверено по слову задания."},
      {unread, "0", "syndrome", "04/answers.txt",
       "04/answers.txt — не обычный файл (ссылка за пределы папки), не открыт."},
      {unread, "0", "syndrome", "05/answers.txt",
       "05/answers.txt — не обычный файл (папка, канал или устройство), не открыт."},
      {unread, "0", "syndrome", "06/answers.txt",
       "06/answers.txt — не обычный файл (ссылка за пределы папки), не открыт."},
      {unread, "0", "syndrome", "", "Папки 07 и 007 означают одно задание"},
      {unread, "0", "syndrome", "08/answers.txt",
       "08/answers.txt больше 64 КБ — это не файл ответов, не прочитан."},
      {right, "7", "", "09/answers.txt", ""},
      {right, "7", "", "10/10/answers.txt",
       "Проверен 10/10/answers.txt: answers.txt нет."},
      {right, "7", "", "11/answers (1).txt",
       "Проверен 11/answers (1).txt: answers.txt не заполнен."},
      {"right empty empty empty empty empty empty", "1", "", "12/answers.txt",
       "Файл прочитан в кодировке Windows-1251. Строка 1: «Ответы Сидорова» — не поле "
       "«имя: значение», пропущена."},
      {right, "7", "", "13/answers.txt",
       "В ответах строка code: «00000C000070030 C», а слово задания — «" +
           key[12].at("code_line") + "»; ответы проверены по слову задания."},
      {right, "7", "", "014/answers.txt", "Папка задания названа «014»."},
      {"empty empty empty empty empty empty empty", "0", "", "15/answers.txt",
       "Форма не заполнена: ни одного ответа."},
  };
  for (std::size_t n = 0; n < 15; ++n) {
    SCOPED_TRACE(key[n].at("folder"));
    const auto& g = grades[n];
    EXPECT_EQ(g.at("folder"), key[n].at("folder"));
    if (n == 6) {  // refused: no verdicts at all
      EXPECT_EQ(g.at("score"), "");
      EXPECT_EQ(g.at("code_line"), "");
      EXPECT_EQ(g.at("message"),
                "Папки 007 и 07 означают одно задание: ни одна не проверена.");
      continue;
    }
    EXPECT_EQ(g.at("code_line"), key[n].at("code_line"));
    EXPECT_EQ(verdicts_of(g), rows[n].verdicts);
    EXPECT_EQ(g.at("score"), rows[n].score);
    EXPECT_EQ(g.at("judged"), "7");
    EXPECT_EQ(g.at("first_wrong"), rows[n].first_wrong);
    EXPECT_EQ(g.at("answers_file"), rows[n].answers_file);
    EXPECT_EQ(g.at("message").rfind(rows[n].message, 0), 0u) << g.at("message");
    if (rows[n].first_wrong.empty()) {
      EXPECT_EQ(g.at("message"), rows[n].message);
    }
  }
  EXPECT_EQ(grades[0].at("name"), "Иванов Иван");
  EXPECT_EQ(grades[3].at("name"), "Алёшин Алексей");
  // The strays, each named with its reason, after the exercises.
  std::vector<std::pair<std::string, std::string>> strays;
  for (std::size_t n = 15; n < grades.size(); ++n) {
    EXPECT_EQ(grades[n].at("number"), "");
    strays.emplace_back(grades[n].at("folder"), grades[n].at("message"));
  }
  EXPECT_EQ(strays,
            (std::vector<std::pair<std::string, std::string>>{
                {"01_Алёшин", "Не задание набора: папка, но её имя — не номер задания."},
                {"notes.txt", "Не задание набора: файл, а не папка задания."},
                {"16", "Не задание набора: в set.txt нет задания с номером 16."}}));

  const auto tail = [&](const std::string& of) {
    return "верно 7, с точностью до множителя 0, неверно 1, пусто 2, не прочитано 4; "
           "первая ошибка: " +
           of;
  };
  const std::vector<std::string> summary = {
      "Слова заданий — из set.txt.",
      "Заданий: 15; проверено 9, без ответов 0, форма не заполнена 1, не прочитано 4, не "
      "проверено 1.",
      "syndrome: верно 8, с точностью до множителя 0, неверно 1, пусто 1, не прочитано "
      "4; "
      "первая ошибка: 02 Петрова Анна, 04 Алёшин Алексей, 05, 06, 08",
      "sigma: верно 6, с точностью до множителя 1, неверно 1, пусто 2, не прочитано 4; "
      "первая ошибка: нет",
      "omega: верно 6, с точностью до множителя 1, неверно 1, пусто 2, не прочитано 4; "
      "первая ошибка: нет",
      "roots: " + tail("нет"),
      "positions: " + tail("нет"),
      "values: " + tail("нет"),
      "corrected: " + tail("нет"),
      "Баллы (верно из проверенных точек):",
      "  01 Иванов Иван: 7 из 7",
      "  02 Петрова Анна: 0 из 7",
      "  03 Сидоров Пётр: 7 из 7",
      "  04 Алёшин Алексей: 0 из 7",
      "  05: 0 из 7",
      "  06: 0 из 7",
      "  07: не проверено",
      "  08: 0 из 7",
      "  09: 7 из 7",
      "  10: 7 из 7",
      "  11: 7 из 7",
      "  12: 1 из 7",
      "  13: 7 из 7",
      "  14: 7 из 7",
      "  15: 0 из 7",
      "Форма не заполнена: 15",
      "Заполнено частично: 12",
      "Ответы не прочитаны: 04 Алёшин Алексей, 05, 06, 08",
      "Ответы к другому слову: 13",
      "code.txt изменён: проверено по слову задания: 02 Петрова Анна",
      "code.txt удалён: проверено по слову задания: 03 Сидоров Пётр",
      "Не проверено 07: Папки 007 и 07 означают одно задание: ни одна не проверена.",
      "Не задание набора: «01_Алёшин» — папка, но её имя — не номер задания",
      "Не задание набора: «notes.txt» — файл, а не папка задания",
      "Не задание набора: «16» — в set.txt нет задания с номером 16"};
  EXPECT_EQ(lines_of(r.out), summary);
}

TEST(TaskGrade, TheGradeTablesAreWrittenSafely) {
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string(),
                    grades = (scratch / "grades.csv").string();
  ASSERT_EQ(run({"--count", "2", "--out", hw}).status, 0);
  ASSERT_EQ(run({"--grade", hw, "--csv", grades}).status, 0);
  const task_run again = run({"--grade", hw, "--csv", grades});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err,
            "talmivo-task: --csv '" + grades +
                "' already exists; give a new name, or add --force to replace it\n");
  // --force: a table a grading wrote is made again from the answers.
  write_file(fs::path(hw) / "01" / "answers.txt", "syndrome: 1 2 3 4\n");
  EXPECT_EQ(run({"--grade", hw, "--csv", grades, "--force"}).status, 0);
  EXPECT_EQ(csv_records(read_file(grades)).size(), 2u);
  EXPECT_NE(read_file(grades).find(",wrong,"), std::string::npos);
  // The teacher's own file is not replaced, even with --force.
  write_file(grades, "the teacher's marks");
  const task_run theirs = run({"--grade", hw, "--csv", grades, "--force"});
  EXPECT_EQ(theirs.status, 2);
  EXPECT_EQ(theirs.err,
            "talmivo-task: --csv '" + grades +
                "' is in the way: with --grade, --force replaces only a file that a "
                "grading wrote; give a new name, or remove it yourself\n");
  EXPECT_EQ(read_file(grades), "the teacher's marks");
  const task_run empty = run({"--grade", scratch.path().string()});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err,
            "talmivo-task: --grade '" + scratch.path().string() +
                "' holds no numbered folders: give the --out folder of a set\n");
}

// A set.txt of 16 MiB, the most a grading reads, still gives the words;
// lines not in its format, here the padding, are passed over.
TEST(TaskGrade, ASetTxtAtItsSizeLimitStillGivesTheWords) {
  const class_set set(2);
  const fs::path record = set.hw / "set.txt";
  const std::string text = read_file(record);
  const std::size_t limit = 16 * 1024 * 1024;
  ASSERT_LT(text.size(), limit);
  write_file(record, text + std::string(limit - text.size() - 1, '#') + "\n");
  ASSERT_EQ(fs::file_size(record), limit);
  const task_run r = set.grade({});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Слова заданий — из set.txt.");
}

// Where the words come from when set.txt has none: an older set.txt, whose
// file: lines vouch for each code.txt, or no set.txt at all, where each
// folder's code.txt is all there is.
TEST(TaskGrade, WithoutRecordedWordsEachCodeTxtIsCheckedAsFarAsItCanBe) {
  class_set set(4);
  ASSERT_EQ(set.key.size(), 4u);
  std::string old_record;
  for (const std::string& line : lines_of(read_file(set.hw / "set.txt")))
    if (line.rfind("exercise: ", 0) != 0) old_record += line + "\n";
  write_file(set.hw / "set.txt", old_record);
  write_file(set.folder(0) / "answers.txt", set.right_file(0));
  write_file(set.folder(1) / "code.txt", "00000C000070030 C\n");
  fs::remove(set.folder(2) / "code.txt");

  const task_run old = set.grade_to_csv();
  ASSERT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(lines_of(old.out)[0],
            "В set.txt нет слов заданий (набор прежней версии): code.txt проверены по их "
            "SHA-256 из set.txt.");
  auto grades = set.grades();
  ASSERT_EQ(grades.size(), 4u);
  const struct {
    std::string code_line, score, message;
  } old_rows[] = {
      {set.key[0].at("code_line"), "7", ""},
      {"", "",
       "code.txt изменён: он не тот, что записан в set.txt, а слова задания в этом "
       "set.txt нет. Не проверено."},
      {"", "", "В папке нет файла code.txt: проверять не с чем."},
      {set.key[3].at("code_line"), "0", "Форма не заполнена: ни одного ответа."},
  };
  for (std::size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(grades[n].at("folder"), set.key[n].at("folder"));
    EXPECT_EQ(grades[n].at("code_line"), old_rows[n].code_line);
    EXPECT_EQ(grades[n].at("score"), old_rows[n].score);
    EXPECT_EQ(grades[n].at("message"), old_rows[n].message);
  }

  // A set.txt that cannot be read is named as such, not as missing, and
  // the folders are graded as without one.
  const std::string record = read_file(set.hw / "set.txt");
  fs::remove(set.hw / "set.txt");
  fs::create_directory(set.hw / "set.txt");
  const task_run unread = set.grade_to_csv({"--force"});
  ASSERT_EQ(unread.status, 0) << unread.err;
  EXPECT_EQ(lines_of(unread.out)[0],
            "set.txt — не обычный файл (папка, канал или устройство), не открыт: каждое "
            "задание проверено по code.txt своей папки.");
  fs::remove(set.hw / "set.txt");
  write_file(set.hw / "set.txt", record + std::string(16 * 1024 * 1024, '#'));
  EXPECT_EQ(lines_of(set.grade_to_csv({"--force"}).out)[0],
            "set.txt больше 16384 КБ, не прочитан: каждое задание проверено по code.txt "
            "своей папки.");

  // Without set.txt the replaced code.txt is the word, and a folder without
  // one is no exercise anyone can tell.
  fs::remove(set.hw / "set.txt");
  const task_run bare = set.grade_to_csv({"--force"});
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(lines_of(bare.out)[0],
            "В папке нет set.txt: каждое задание проверено по code.txt своей папки.");
  grades = set.grades();
  ASSERT_EQ(grades.size(), 4u);
  EXPECT_EQ(grades[1].at("code_line"), "00000C000070030 C");
  EXPECT_EQ(grades[1].at("score"), "0");
  EXPECT_EQ(grades[2].at("message"), "В папке нет файла code.txt: проверять не с чем.");
}

// With the words in set.txt, an exercise whose folder is gone is still one
// to account for, and what the system says about a file is said in Russian.
TEST(TaskGrade, AMissingFolderAndASystemErrorAreNamed) {
  class_set set(3);
  fs::remove_all(set.folder(1));
  fs::remove(set.folder(0) / "answers.txt");
  fs::create_symlink("a.txt", set.folder(0) / "answers.txt");
  fs::create_symlink("answers.txt", set.folder(0) / "a.txt");
  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out)[1],
            "Заданий: 3; проверено 0, без ответов 1, форма не заполнена 1, не прочитано "
            "1, не проверено 0.");
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 3u);
  EXPECT_EQ(grades[0].at("message"),
            "01/answers.txt не читается (ссылки ведут по кругу).");
  EXPECT_EQ(grades[0].at("syndrome"), "unreadable");
  EXPECT_EQ(grades[1].at("code_line"), set.key[1].at("code_line"));
  EXPECT_EQ(grades[1].at("answers_file"), "");
  EXPECT_EQ(grades[1].at("syndrome"), "empty");
  EXPECT_EQ(grades[1].at("message"), "Папки 02 нет.");
}

}  // namespace
