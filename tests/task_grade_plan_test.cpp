// Where a grading takes each exercise's word from when set.txt does not
// give it, which file of a folder it takes as the answers, and the files
// and entries it will not read: each refusal is named in the row of its
// exercise or entry, in a sentence the teacher sees as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "grading_support.h"
#include "report/report_encoding.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The text with comment lines after it, up to exactly size bytes.
std::string padded(std::string text, std::size_t size) {
  while (text.size() + 2 < size) {
    const std::size_t room = size - text.size() - 2;
    text += "#" + std::string(std::min<std::size_t>(room, 100) - 1, 'x') + "\r\n";
  }
  return text;
}

// Without set.txt each folder's code.txt is the word, and one that is not a
// file, too large or no code line leaves its exercise ungraded. An answers
// file is read up to 64 KB exactly, and one byte more is refused. The rows
// go by number, whatever zeros a folder's name has.
TEST(TaskGradePlan, WithoutSetTxtEachCodeTxtThatCannotBeTheWordIsNamed) {
  class_set set(5);
  fs::remove(set.hw / "set.txt");
  fs::remove(set.folder(0) / "code.txt");
  fs::create_directory(set.folder(0) / "code.txt");
  write_file(set.folder(1) / "code.txt", padded(set.line(1) + "\r\n", 64 * 1024 + 1));
  write_file(set.folder(2) / "code.txt", "garbage\n");
  write_file(set.folder(3) / "answers.txt", padded(set.right_file(3), 64 * 1024));
  write_file(set.folder(4) / "answers.txt", padded(set.right_file(4), 64 * 1024 + 1));
  ASSERT_EQ(fs::file_size(set.folder(3) / "answers.txt"), 64u * 1024);
  ASSERT_EQ(fs::file_size(set.folder(4) / "answers.txt"), 64u * 1024 + 1);
  fs::rename(set.folder(3), set.hw / "4");

  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 5u);
  const struct {
    std::string folder, code_line, score, message;
  } rows[] = {
      {"01", "", "",
       "01/code.txt — не обычный файл (папка, канал или устройство), не открыт. "
       "Проверять не с чем."},
      {"02", "", "", "02/code.txt больше 64 КБ, не прочитан. Проверять не с чем."},
      {"03", "", "",
       "Файл code.txt не принят: Символ 1: строчная буква «g», а здесь должна стоять "
       "шестнадцатеричная цифра: 0–9 или заглавная латинская A–F."},
      {"4", set.line(3), "7", ""},
      {"05", set.line(4), "0",
       "05/answers.txt больше 64 КБ — это не файл ответов, не прочитан."},
  };
  for (std::size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(grades[n].at("folder"), rows[n].folder);
    EXPECT_EQ(grades[n].at("code_line"), rows[n].code_line);
    EXPECT_EQ(grades[n].at("score"), rows[n].score);
    EXPECT_EQ(grades[n].at("message"), rows[n].message);
  }
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "В папке нет set.txt: каждое задание проверено по code.txt своей папки.");
  EXPECT_EQ(
      lines[1],
      "Заданий: 5; проверено 1, без ответов 0, форма не заполнена 0, не прочитано 1, "
      "не проверено 3.");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Не проверено 01: " + rows[0].message,
                                      "Не проверено 02: " + rows[1].message,
                                      "Не проверено 03: " + rows[2].message}));
}

// An older set.txt lists the code.txt files, not the words: an exercise
// whose folder is gone has nothing left to be graded by. Only a numbered
// folder's code.txt is an exercise.
TEST(TaskGradePlan, AnOlderSetTxtWithAFolderGoneNamesIt) {
  class_set set(3);
  std::string old_record;
  for (const std::string& line : lines_of(read_file(set.hw / "set.txt")))
    if (line.rfind("exercise: ", 0) != 0) old_record += line + "\n";
  const std::string sha(64, 'a');
  for (const char* path : {"notes/code.txt", "code.txt", "04/code.txt.bak", "05"})
    old_record += "file: " + sha + "  " + path + "\n";
  write_file(set.hw / "set.txt", old_record);
  // Renamed, and its code.txt is not the one set.txt vouches for.
  fs::rename(set.folder(0), set.hw / "001");
  write_file(set.hw / "001" / "code.txt", "00000C000070030 C\r\n");
  fs::remove_all(set.folder(1));
  write_file(set.folder(2) / "answers.txt", set.right_file(2));

  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 3u);
  EXPECT_EQ(grades[0].at("folder"), "01");
  EXPECT_EQ(grades[0].at("message"),
            "Папка задания названа «001». code.txt изменён: он не тот, что записан в "
            "set.txt, а слова задания в этом set.txt нет. Не проверено.");
  EXPECT_EQ(grades[1].at("code_line"), "");
  EXPECT_EQ(grades[1].at("syndrome"), "");
  EXPECT_EQ(grades[1].at("message"), "Папки 02 нет, а слова задания нет в set.txt.");
  EXPECT_EQ(grades[2].at("score"), "7");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "Не проверено 02: Папки 02 нет, а слова задания нет в set.txt.");
}

// Beside an answers.txt that is missing or untouched, the newest of the
// other answers files is graded, whichever order the folder lists them in:
// the same two names, their times swapped, give the other file. Files of
// other names or kinds are not answers; without any, the answers are missing.
TEST(TaskGradePlan, BesideTheFormTheNewestAnswersFileIsGraded) {
  class_set set(3);
  const struct {
    std::size_t n;
    std::string newer;
  } cases[] = {{0, "answers (2).txt"}, {1, "answers (1).txt"}};
  for (const auto& c : cases) {
    const fs::path one = set.folder(c.n) / "answers (1).txt",
                   two = set.folder(c.n) / "answers (2).txt";
    student_answers first_only = set.answers(c.n, 1);
    write_file(one, set.saved(c.n, first_only));
    write_file(two, set.right_file(c.n));
    const fs::path& newer = c.newer == "answers (1).txt" ? one : two;
    const fs::path& older = c.newer == "answers (1).txt" ? two : one;
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(older, now - std::chrono::hours(2));
    fs::last_write_time(newer, now - std::chrono::hours(1));
  }
  // Newer than both, but a folder: no answers file.
  fs::create_directories(set.folder(1) / "later" / "answers.txt");
  fs::remove(set.folder(2) / "answers.txt");
  write_file(set.folder(2) / "answers.doc", set.right_file(2));
  write_file(set.folder(2) / "my answers.txt", set.right_file(2));
  write_file(set.folder(2) / "answers (1).txt", std::string(70000, '#'));
  write_file(set.folder(2) / "answer.txt", set.right_file(2));
  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 3u);
  EXPECT_EQ(grades[0].at("answers_file"), "01/answers (2).txt");
  EXPECT_EQ(grades[0].at("score"), "7");
  EXPECT_EQ(grades[0].at("message"),
            "Проверен 01/answers (2).txt: answers.txt не заполнен.");
  EXPECT_EQ(grades[1].at("answers_file"), "02/answers (1).txt");
  EXPECT_EQ(grades[1].at("score"), "1");
  EXPECT_EQ(grades[1].at("message"),
            "Проверен 02/answers (1).txt: answers.txt не заполнен.");
  EXPECT_EQ(grades[2].at("answers_file"), "03/answers.txt");
  EXPECT_EQ(grades[2].at("syndrome"), "empty");
  EXPECT_EQ(grades[2].at("message"), "Нет файла 03/answers.txt.");
  EXPECT_EQ(
      lines_of(r.out)[1],
      "Заданий: 3; проверено 2, без ответов 1, форма не заполнена 0, не прочитано 0, "
      "не проверено 0.");
}

// An answers file that is not one, in its folder or in a pile, is named
// with the line that gives it away; in a pile, an exercise the set cannot
// grade keeps its own reason alone.
TEST(TaskGradePlan, AnAnswersFileThatIsNotOneIsNamedWithItsLine) {
  class_set set(2);
  const std::string twice = "roots: 1\nroots: 2\n";
  const std::string why = "Строка 2: поле roots встречается второй раз.";
  write_file(set.folder(0) / "answers.txt", twice);
  write_file(set.folder(1) / "answers.txt", set.right_file(1));
  const task_run folders = set.grade_to_csv();
  ASSERT_EQ(folders.status, 0) << folders.err;
  auto grades = set.grades();
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0].at("syndrome"), "unreadable");
  EXPECT_EQ(grades[0].at("corrected"), "unreadable");
  EXPECT_EQ(grades[0].at("first_wrong"), "syndrome");
  EXPECT_EQ(grades[0].at("message"), "Файл 01/answers.txt не прочитан. " + why);
  EXPECT_EQ(
      lines_of(folders.out)[1],
      "Заданий: 2; проверено 1, без ответов 0, форма не заполнена 0, не прочитано 1, "
      "не проверено 0.");

  fs::create_directory(set.hw / "002");
  fs::create_directory(set.scratch / "pile");
  write_file(set.scratch / "pile" / "a.txt", twice);
  write_file(set.scratch / "pile" / "b.txt", set.right_file(0));
  const task_run pile =
      set.grade_to_csv({"--answers", (set.scratch / "pile").string(), "--force"});
  ASSERT_EQ(pile.status, 0) << pile.err;
  grades = set.grades();
  ASSERT_EQ(grades.size(), 3u);
  EXPECT_EQ(grades[0].at("score"), "7");
  EXPECT_EQ(grades[0].at("answers_file"), "b.txt");
  EXPECT_EQ(grades[1].at("score"), "");
  EXPECT_EQ(grades[1].at("answers_file"), "");
  EXPECT_EQ(grades[1].at("message"),
            "Папки 002 и 02 означают одно задание: ни одна не проверена.");
  EXPECT_EQ(grades[2].at("folder"), "a.txt");
  EXPECT_EQ(grades[2].at("message"), "Не задание набора: не прочитан: " + why);
  EXPECT_NE(
      pile.out.find("Не задание набора: «a.txt» — не прочитан: Строка 2: поле roots "
                    "встречается второй раз\n"),
      std::string::npos)
      << pile.out;
}

// What the set's folder holds besides its exercises, each named for what it
// is: a file, a link or a pipe with a number for a name is no exercise
// either.
TEST(TaskGradePlan, EntriesOfTheSetThatAreNoExerciseAreNamed) {
  class_set set(1);
  write_file(set.hw / "17", "a file\n");
  ASSERT_EQ(mkfifo((set.hw / "pipe").c_str(), 0600), 0);
  // Just past the digits, either side.
  fs::create_directory(set.hw / "1:");
  fs::create_directory(set.hw / "1.");
  fs::create_directory_symlink("01", set.hw / "2");
  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 6u);
  EXPECT_EQ(grades[0].at("message"), "Форма не заполнена: ни одного ответа.");
  std::vector<std::pair<std::string, std::string>> strays;
  for (std::size_t n = 1; n < grades.size(); ++n)
    strays.emplace_back(grades[n].at("folder"), grades[n].at("message"));
  EXPECT_EQ(strays, (std::vector<std::pair<std::string, std::string>>{
                        {"1.", "Не задание набора: папка, но её имя — не номер задания."},
                        {"17", "Не задание набора: файл, а не папка задания."},
                        {"1:", "Не задание набора: папка, но её имя — не номер задания."},
                        {"2", "Не задание набора: ссылка, а не папка задания."},
                        {"pipe", "Не задание набора: не обычный файл."}}));
}

// The folder's answers.txt, when it is there, is the answers, readable or
// not: only a missing or untouched form sends the grading to the files
// beside it. A name in the file fills in a student the roster leaves out,
// and is only noted where the roster has another; notes come before the
// verdict's message.
TEST(TaskGradePlan, AnAnswersTxtThatIsThereIsTheOneGraded) {
  class_set set(4, "Иванов Иван\nПетрова Анна\nСидоров Пётр\n");
  write_file(set.folder(0) / "answers.txt", "roots: 1\nroots: 2\n");
  write_file(set.folder(0) / "answers (1).txt", set.right_file(0));
  fs::remove(set.folder(1) / "answers.txt");
  fs::create_directory(set.folder(1) / "answers.txt");
  write_file(set.folder(1) / "answers (1).txt", set.right_file(1));
  write_file(set.folder(2) / "answers.txt",
             "\xEF\xBB\xBFname: Сидорова Анна\r\n" + set.right_file(2).substr(3));
  std::string cp1251;
  ASSERT_TRUE(to_report_bytes(
      "name: Петров Пётр\ncode: " + set.line(3) + "\nsyndrome: 1 2 3\n", cp1251));
  write_file(set.folder(3) / "answers.txt", cp1251);

  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = set.grades();
  ASSERT_EQ(grades.size(), 4u);
  const struct {
    std::string name, answers_file, syndrome, message;
  } rows[] = {
      {"Иванов Иван", "01/answers.txt", "unreadable",
       "Файл 01/answers.txt не прочитан. Строка 2: поле roots встречается второй раз."},
      {"Петрова Анна", "02/answers.txt", "unreadable",
       "02/answers.txt — не обычный файл (папка, канал или устройство), не открыт."},
      {"Сидоров Пётр", "03/answers.txt", "right", "В файле имя «Сидорова Анна»."},
      {"Петров Пётр", "04/answers.txt", "wrong",
       "Файл прочитан в кодировке Windows-1251. Неверно: "},
  };
  for (std::size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(grades[n].at("name"), rows[n].name);
    EXPECT_EQ(grades[n].at("answers_file"), rows[n].answers_file);
    EXPECT_EQ(grades[n].at("syndrome"), rows[n].syndrome);
    if (n < 3) {
      EXPECT_EQ(grades[n].at("message"), rows[n].message);
    } else {
      EXPECT_EQ(grades[n].at("message").rfind(rows[n].message, 0), 0u)
          << grades[n].at("message");
    }
  }
}

}  // namespace

namespace {

// A hand-edited set.txt: an exercise line whose folder is no number, or too
// long a one, names no exercise; one whose word is no code line leaves its
// exercise ungraded, saying why. Neither stops the grading.
TEST(TaskGradePlan, ExerciseLinesThatCannotBeReadAreNamedNotFollowed) {
  class_set set(3);
  std::string record = read_file(set.hw / "set.txt");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = record.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    record.replace(at, from.size(), to);
  };
  replace("exercise: 01 ", "exercise: x1 ");
  replace("exercise: 02 " + set.line(1), "exercise: 02 garbage");
  record += "exercise: 99999999999 " + set.line(2) + "\n";
  write_file(set.hw / "set.txt", record);
  write_file(set.folder(2) / "answers.txt", set.right_file(2));

  const task_run r = set.grade_to_csv();
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = set.grades();
  const struct {
    std::string folder, code_line, score, message;
  } rows[] = {
      {"02", "", "",
       "Слово задания в set.txt не принято: Символ 1: строчная буква «g», а здесь должна "
       "стоять шестнадцатеричная цифра: 0–9 или заглавная латинская A–F."},
      {"03", set.line(2), "7", ""},
      {"01", "", "", "Не задание набора: в set.txt нет задания с номером 1."},
  };
  ASSERT_EQ(grades.size(), std::size(rows)) << r.out;
  for (std::size_t n = 0; n < std::size(rows); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(grades[n].at("folder"), rows[n].folder);
    EXPECT_EQ(grades[n].at("code_line"), rows[n].code_line);
    EXPECT_EQ(grades[n].at("score"), rows[n].score);
    EXPECT_EQ(grades[n].at("message"), rows[n].message);
  }
}

}  // namespace
