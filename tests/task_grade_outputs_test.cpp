// What a grading makes besides its table: answers collected from an LMS in
// one folder, the class overview, the gradebook file, and where all of them
// may be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "exercise/answers_file.h"
#include "grading_support.h"
#include "task/gradebook.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

void set_time(const fs::path& file, std::chrono::hours ago) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - ago);
}

// ---- --answers: a pile of files with any names ---------------------------------

// An LMS hands the files back under its own names, some with no code: line
// or another word, some twice. Each is matched by its code: line, the newer
// of two is graded (by time, then by name), and the set's own answers.txt
// files are not read.
TEST(TaskGradePile, EachFileGoesWithTheExerciseItsCodeLineNames) {
  const class_set set(4, "Иванов Иван\nПетрова Анна\nСидоров Пётр\nАлёшин Алексей\n");
  const fs::path pile = set.scratch / "pile";
  fs::create_directories(pile / "Петрова");
  write_file(pile / "answers (1).txt", set.saved(0, set.answers(0)));
  // 02 twice: the older with a wrong syndrome, the newer in a folder.
  student_answers wrong;
  wrong[0] = "1 2 3";
  write_file(pile / "Петрова.txt", set.saved(1, wrong));
  write_file(pile / "Петрова" / "answers.txt", set.saved(1, set.answers(1, 3)));
  set_time(pile / "Петрова.txt", std::chrono::hours(2));
  set_time(pile / "Петрова" / "answers.txt", std::chrono::hours(1));
  // 03 is answered only in the set's folder, which the pile replaces.
  write_file(set.folder(2) / "answers.txt", set.saved(2, set.answers(2)));
  // 04 twice at the same time: the later name wins, here the folder's own
  // form handed back untouched, known by its code: line.
  write_file(pile / "a.txt", set.saved(3, set.answers(3)));
  write_file(pile / "b.txt", read_file(set.folder(3) / "answers.txt"));
  set_time(pile / "a.txt", std::chrono::hours(3));
  set_time(pile / "b.txt", std::chrono::hours(3));
  // Typed by hand without the line, and the guide's example word.
  write_file(pile / "Иванов.txt", "name: Иванов Иван\nsyndrome: 1 2 3\n");
  write_file(pile / "чужое.txt", answers_file_text(set.answers(0), "00000C000070030 C"));
  // Too big to be an answers file: not read.
  write_file(pile / "большой.txt", std::string(70000, 'x'));

  const task_run r = set.grade({"--answers", "@pile", "--csv", "@grades.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto grades = csv_records(read_file(set.scratch / "grades.csv"));
  ASSERT_EQ(grades.size(), 7u);
  const struct {
    std::string folder, answers_file, score, message;
  } rows[] = {
      {"01", "answers (1).txt", "7", ""},
      {"02", "Петрова/answers.txt", "3",
       "Файлов к заданию несколько (Петрова.txt, Петрова/answers.txt): проверен "
       "новейший, Петрова/answers.txt."},
      {"03", "", "0", "В --answers нет файла к этому заданию."},
      {"04", "b.txt", "0",
       "Файлов к заданию несколько (a.txt, b.txt): проверен новейший, b.txt. Форма не "
       "заполнена: ни одного ответа."},
      {"Иванов.txt", "", "",
       "Не задание набора: нет строки code: — не понять, к какому заданию."},
      {"большой.txt", "", "",
       "Не задание набора: большой.txt больше 64 КБ — это не файл ответов, не прочитан."},
      {"чужое.txt", "", "",
       "Не задание набора: строка code: «00000C000070030 C» — нет такого задания."},
  };
  for (std::size_t n = 0; n < grades.size(); ++n) {
    SCOPED_TRACE(rows[n].folder);
    EXPECT_EQ(grades[n].at("folder"), rows[n].folder);
    EXPECT_EQ(grades[n].at("answers_file"), rows[n].answers_file);
    EXPECT_EQ(grades[n].at("score"), rows[n].score);
    EXPECT_EQ(grades[n].at("message"), rows[n].message);
  }
  EXPECT_EQ(grades[1].at("syndrome"), "right");
  EXPECT_EQ(grades[1].at("roots"), "empty");

  const auto none = [](int right, int empty) {
    return ": верно " + std::to_string(right) +
           ", с точностью до множителя 0, неверно 0, " + "пусто " +
           std::to_string(empty) + "; первая ошибка: нет";
  };
  EXPECT_EQ(
      lines_of(r.out),
      (std::vector<std::string>{
          "Слова заданий — из set.txt. Ответы — из --answers, по их строке code:.",
          "Заданий: 4; проверено 2, без ответов 1, форма не заполнена 1, не прочитано 0, "
          "не проверено 0.",
          "syndrome" + none(2, 2),
          "sigma" + none(2, 2),
          "omega" + none(2, 2),
          "roots" + none(1, 3),
          "positions" + none(1, 3),
          "values" + none(1, 3),
          "corrected" + none(1, 3),
          "Баллы (верно из проверенных точек):",
          "  01 Иванов Иван: 7 из 7",
          "  02 Петрова Анна: 3 из 7",
          "  03 Сидоров Пётр: 0 из 7",
          "  04 Алёшин Алексей: 0 из 7",
          "Без ответов: 03 Сидоров Пётр",
          "Форма не заполнена: 04 Алёшин Алексей",
          "Заполнено частично: 02 Петрова Анна",
          "Не задание набора: «Иванов.txt» — нет строки code: — не понять, к какому "
          "заданию",
          "Не задание набора: «большой.txt» — большой.txt больше 64 КБ — это не файл "
          "ответов, не прочитан",
          "Не задание набора: «чужое.txt» — строка code: «00000C000070030 C» — нет "
          "такого задания"}));
}

// ---- --report: the class overview ------------------------------------------------

// The cells of the overview's student rows, tags stripped.
std::vector<std::vector<std::string>> student_rows(const std::string& page) {
  std::vector<std::vector<std::string>> rows;
  const std::size_t body = page.find("<tbody>");
  const std::size_t end = page.find("</tbody>");
  if (body == std::string::npos || end == std::string::npos) return rows;
  static const std::regex row("<tr>(.*?)</tr>"), cell("<td[^>]*>(.*?)</td>"),
      tag("<[^>]*>");
  const std::string table = page.substr(body, end - body);
  for (std::sregex_iterator r(table.begin(), table.end(), row), stop; r != stop; ++r) {
    const std::string cells_html = (*r)[1];
    std::vector<std::string> cells;
    for (std::sregex_iterator c(cells_html.begin(), cells_html.end(), cell); c != stop;
         ++c)
      cells.push_back(std::regex_replace(std::string((*c)[1]), tag, ""));
    rows.push_back(cells);
  }
  return rows;
}

// "label right factor wrong empty" of every bar of the kind, in order.
std::vector<std::string> bars(const std::string& page, const std::string& kind) {
  std::vector<std::string> found;
  const std::regex bar(
      "<g class=\"" + kind +
      "\" data-label=\"([^\"]*)\" data-right=\"(\\d+)\" "
      "data-factor=\"(\\d+)\" data-wrong=\"(\\d+)\" data-empty=\"(\\d+)\">");
  for (std::sregex_iterator m(page.begin(), page.end(), bar), stop; m != stop; ++m)
    found.push_back(std::string((*m)[1]) + " " + std::string((*m)[2]) + " " +
                    std::string((*m)[3]) + " " + std::string((*m)[4]) + " " +
                    std::string((*m)[5]));
  return found;
}

// Four students: all right; sigma and omega up to a factor; the syndrome
// right and sigma wrong; an answers.txt that is a folder. The summary never
// counts an empty or unread checkpoint as right, and a first wrong is named
// under its own checkpoint only; the overview shows the same counts.
TEST(TaskGradeReport, TheOverviewShowsEachCheckpointAndEachStudent) {
  const class_set set(4, "Иванов Иван\nПетрова Анна\nСидоров Пётр\nАлёшин Алексей\n");
  write_file(set.folder(0) / "answers.txt", set.saved(0, set.answers(0)));
  student_answers by_alpha = set.answers(1);
  by_alpha[1] = scaled(by_alpha[1], 2);
  by_alpha[2] = scaled(by_alpha[2], 2);
  write_file(set.folder(1) / "answers.txt", set.saved(1, by_alpha));
  student_answers sigma_wrong = set.answers(2, 1);
  sigma_wrong[1] = "1 2 3";
  write_file(set.folder(2) / "answers.txt", set.saved(2, sigma_wrong));
  fs::remove(set.folder(3) / "answers.txt");
  fs::create_directory(set.folder(3) / "answers.txt");

  const task_run r = set.grade({"--csv", "@grades.csv", "--report", "@обзор.html"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = csv_records(read_file(set.scratch / "grades.csv"));
  ASSERT_EQ(grades.size(), 4u);
  EXPECT_EQ(grades[1].at("sigma"), "factor");
  EXPECT_EQ(grades[2].at("sigma"), "wrong");
  EXPECT_EQ(grades[2].at("first_wrong"), "sigma");

  const std::string tail = ", не прочитано 1; первая ошибка: ";
  const std::vector<std::string> summary = lines_of(r.out);
  ASSERT_GE(summary.size(), 14u);
  EXPECT_EQ(
      std::vector<std::string>(summary.begin() + 1, summary.begin() + 14),
      (std::vector<std::string>{
          "Заданий: 4; проверено 3, без ответов 0, форма не заполнена 0, не "
          "прочитано 1, не проверено 0.",
          "syndrome: верно 3, с точностью до множителя 0, неверно 0, пусто 0" + tail +
              "04 Алёшин Алексей",
          "sigma: верно 1, с точностью до множителя 1, неверно 1, пусто 0" + tail +
              "03 Сидоров Пётр",
          "omega: верно 1, с точностью до множителя 1, неверно 0, пусто 1" + tail + "нет",
          "roots: верно 2, с точностью до множителя 0, неверно 0, пусто 1" + tail + "нет",
          "positions: верно 2, с точностью до множителя 0, неверно 0, пусто 1" + tail +
              "нет",
          "values: верно 2, с точностью до множителя 0, неверно 0, пусто 1" + tail +
              "нет",
          "corrected: верно 2, с точностью до множителя 0, неверно 0, пусто 1" + tail +
              "нет",
          "Баллы (верно из проверенных точек):", "  01 Иванов Иван: 7 из 7",
          "  02 Петрова Анна: 7 из 7", "  03 Сидоров Пётр: 1 из 7",
          "  04 Алёшин Алексей: 0 из 7"}));

  const std::string page = read_file(set.scratch / "обзор.html");
  const std::string generator =
      "<meta name=\"generator\" content=\"talmivo-task --grade\">";
  ASSERT_NE(page.find(generator), std::string::npos);
  EXPECT_LT(page.find(generator), page.find("</head>"));
  // On the page an unread checkpoint is drawn with the wrong ones.
  EXPECT_EQ(bars(page, "bar"), (std::vector<std::string>{
                                   "Синдром 3 0 1 0", "sigma 1 1 2 0", "omega 1 1 1 1",
                                   "Корни 2 0 1 1", "Позиции m 2 0 1 1",
                                   "Величины e 2 0 1 1", "Исправленное слово 2 0 1 1"}));
  EXPECT_EQ(bars(page, "first"),
            (std::vector<std::string>{"Синдром: 1 0 0 1 0", "sigma: 1 0 0 1 0",
                                      "omega: 0 0 0 0 0", "Корни: 0 0 0 0 0",
                                      "Позиции m: 0 0 0 0 0", "Величины e: 0 0 0 0 0",
                                      "Исправленное слово: 0 0 0 0 0"}));
  // The longest bar, four answers, spans the 800 units after the labels'
  // 170; each part has its count as a tooltip, and as a label where it fits.
  // omega's bar has all four parts.
  const std::size_t svg = page.find("<svg");
  ASSERT_NE(svg, std::string::npos);
  EXPECT_EQ(
      page.substr(svg, page.find("<g class=\"bar\" data-label=\"Корни\"", svg) - svg),
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 980 186\" role=\"img\">\n"
      "<g class=\"bar\" data-label=\"Синдром\" data-right=\"3\" data-factor=\"0\" "
      "data-wrong=\"1\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"18\">Синдром</text>\n"
      "<rect x=\"170\" y=\"2\" width=\"600\" height=\"20\" fill=\"#2da44e\">"
      "<title>верно: 3</title></rect>\n"
      "<text x=\"470\" y=\"17\" text-anchor=\"middle\">3</text>\n"
      "<rect x=\"770\" y=\"2\" width=\"200\" height=\"20\" fill=\"#cf222e\">"
      "<title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"870\" y=\"17\" text-anchor=\"middle\">1</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"sigma\" data-right=\"1\" data-factor=\"1\" "
      "data-wrong=\"2\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"44\">sigma</text>\n"
      "<rect x=\"170\" y=\"28\" width=\"200\" height=\"20\" fill=\"#2da44e\">"
      "<title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"43\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"28\" width=\"200\" height=\"20\" fill=\"#d4a72c\">"
      "<title>с точностью до множителя: 1</title></rect>\n"
      "<text x=\"470\" y=\"43\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"28\" width=\"400\" height=\"20\" fill=\"#cf222e\">"
      "<title>неверно или не прочитано: 2</title></rect>\n"
      "<text x=\"770\" y=\"43\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"omega\" data-right=\"1\" data-factor=\"1\" "
      "data-wrong=\"1\" data-empty=\"1\">\n"
      "<text x=\"0\" y=\"70\">omega</text>\n"
      "<rect x=\"170\" y=\"54\" width=\"200\" height=\"20\" fill=\"#2da44e\">"
      "<title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"54\" width=\"200\" height=\"20\" fill=\"#d4a72c\">"
      "<title>с точностью до множителя: 1</title></rect>\n"
      "<text x=\"470\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"54\" width=\"200\" height=\"20\" fill=\"#cf222e\">"
      "<title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"670\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"770\" y=\"54\" width=\"200\" height=\"20\" fill=\"#c8c8c8\">"
      "<title>пусто: 1</title></rect>\n"
      "<text x=\"870\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "</g>\n");
  // Where the first mistakes are: one bar's whole width is one student.
  const std::size_t first = page.find("<g class=\"first\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(page.substr(first, page.find("</g>", first) + 5 - first),
            "<g class=\"first\" data-label=\"Синдром: 1\" data-right=\"0\" "
            "data-factor=\"0\" data-wrong=\"1\" data-empty=\"0\">\n"
            "<text x=\"0\" y=\"18\">Синдром: 1</text>\n"
            "<rect x=\"170\" y=\"2\" width=\"800\" height=\"20\" fill=\"#cf222e\">"
            "<title>неверно или не прочитано: 1</title></rect>\n"
            "<text x=\"570\" y=\"17\" text-anchor=\"middle\">1</text>\n"
            "</g>\n");
  // The table's head: the checkpoints in short.
  const std::size_t head = page.find("<thead>");
  ASSERT_NE(head, std::string::npos);
  EXPECT_EQ(page.substr(head, page.find("</thead>") + 8 - head),
            "<thead><tr><th>№</th><th>Имя</th><th>Синдром</th><th>sigma</th>"
            "<th>omega</th><th>Корни</th><th>Позиции</th><th>Величины</th>"
            "<th>Слово</th><th>Балл</th><th>Сообщение</th></tr></thead>");
  // No section of strays where there are none.
  EXPECT_EQ(page.substr(page.find("</tbody>")),
            "</tbody>\n</table>\n<p>✓ верно, ≈ с точностью до множителя, ✗ неверно, ? не "
            "прочитано, · пусто, — не проверяется.</p>\n</body>\n</html>\n");
  const auto rows = student_rows(page);
  const struct {
    std::string folder, name, marks, score;
  } expected[] = {
      {"01", "Иванов Иван", "✓✓✓✓✓✓✓", "7 из 7"},
      {"02", "Петрова Анна", "✓≈≈✓✓✓✓", "7 из 7"},
      {"03", "Сидоров Пётр", "✓✗·····", "1 из 7"},
      {"04", "Алёшин Алексей", "???????", "0 из 7"},
  };
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(rows[n].size(), 11u);
    EXPECT_EQ(rows[n][0], expected[n].folder);
    EXPECT_EQ(rows[n][1], expected[n].name);
    std::string marks;
    for (std::size_t k = 2; k < 9; ++k) marks += rows[n][k];
    EXPECT_EQ(marks, expected[n].marks);
    EXPECT_EQ(rows[n][9], expected[n].score);
    EXPECT_EQ(rows[n][10], grades[n].at("message"));
  }
}

// ---- --moodle: the gradebook file ----------------------------------------------

// round(100 · (right + up to a factor) / judged), by the e-mails of the
// roster, in the set's order.
TEST(TaskGradeMoodle, TheFileHasAGradePerStudentByEmail) {
  const class_set set(6,
                      "Иванов Иван; ivanov@example.edu\n"
                      "Петрова Анна;petrova@example.edu\n"
                      "Сидоров Пётр ;  sidorov@example.edu  \n"
                      "Алёшин Алексей; aleshin@example.edu\n"
                      "Борисова Вера; borisova@example.edu\n"
                      "Григорьев Глеб; grigoriev@example.edu\n");
  write_file(set.folder(0) / "answers.txt", set.saved(0, set.answers(0)));
  student_answers factor = set.answers(1, 2);
  factor[1] = scaled(factor[1], 2);
  write_file(set.folder(1) / "answers.txt", set.saved(1, factor));             // 2 of 7
  write_file(set.folder(2) / "answers.txt", set.saved(2, set.answers(2, 3)));  // 3
  write_file(set.folder(3) / "answers.txt", set.saved(3, set.answers(3, 4)));  // 4
  write_file(set.folder(5) / "answers.txt", set.saved(5, set.answers(5, 6)));  // 6
  const task_run r = set.grade({"--moodle", "@оценки.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(set.scratch / "оценки.csv"),
            "Email address,Talmivo\r\n"
            "ivanov@example.edu,100\r\n"
            "petrova@example.edu,29\r\n"
            "sidorov@example.edu,43\r\n"
            "aleshin@example.edu,57\r\n"
            "borisova@example.edu,0\r\n"
            "grigoriev@example.edu,86\r\n");
  // The names stay the names: the contact is only in set.txt and the file.
  EXPECT_NE(r.out.find("  03 Сидоров Пётр: 3 из 7\n"), std::string::npos) << r.out;
  EXPECT_EQ(read_file(set.scratch / "key.csv").find("@"), std::string::npos);
}

// The other rosters: ID numbers, students without a contact, and rosters
// the gradebook cannot match by.
TEST(TaskGradeMoodle, RostersOfIdNumbersAndRostersThatCannotBeMatched) {
  const std::string in_the_way =
      "talmivo-task: --moodle needs each student's e-mail address or ID number: give "
      "them in the roster after a semicolon ('Иванов Иван; ivanov@example.edu') when the "
      "set is made\n";
  const struct {
    const char* what;
    std::string roster;
    int status;
    std::string file, err;
  } cases[] = {
      {"ID numbers", "Иванов Иван; 20231001\nПетрова Анна; 20231002\nСидоров Пётр; 7\n",
       0, "ID number,Talmivo\r\n20231001,100\r\n20231002,14\r\n7,0\r\n", ""},
      {"one without a contact, one past the roster",
       "Иванов Иван; ivanov@example.edu\nПетрова Анна\n", 0,
       "Email address,Talmivo\r\nivanov@example.edu,100\r\n",
       "talmivo-task: --moodle: no grade for 02 Петрова Анна, 03 (no e-mail or ID number "
       "in the roster, or not graded)\n"},
      {"e-mails and ID numbers",
       "Иванов Иван; ivanov@example.edu\nПетрова Анна; 20231002\n", 2, "",
       "talmivo-task: --moodle: the roster gives e-mail addresses for some students and "
       "ID numbers for others; the gradebook matches by one of them\n"},
      {"names only", "Иванов Иван\nПетрова Анна\n", 2, "", in_the_way},
      {"no roster", "", 2, "", in_the_way},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const class_set set(3, c.roster);
    write_file(set.folder(0) / "answers.txt", set.saved(0, set.answers(0)));
    write_file(set.folder(1) / "answers.txt", set.saved(1, set.answers(1, 1)));
    const task_run r = set.grade({"--moodle", "@m.csv", "--csv", "@grades.csv"});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(read_file(set.scratch / "m.csv"), c.file);
    } else {
      // Refused as a whole: the table is not written either.
      EXPECT_FALSE(fs::exists(set.scratch / "m.csv"));
      EXPECT_FALSE(fs::exists(set.scratch / "grades.csv"));
      EXPECT_EQ(r.out, "");
    }
  }
}

// A contact may hold a semicolon itself ("…; e-mail; группа 101"): the
// roster splits at the first one, so must the grading.
TEST(TaskGradeMoodle, AContactWithASemicolonKeepsTheNameWhole) {
  const class_set set(2,
                      "Иванов Иван; ivanov@example.edu; гр. 101\n"
                      "Петрова Анна; petrova@example.edu\n");
  const task_run r = set.grade({"--csv", "@grades.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = csv_records(read_file(set.scratch / "grades.csv"));
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0].at("name"), set.key[0].at("name"));
  EXPECT_EQ(grades[0].at("name"), "Иванов Иван");
  EXPECT_EQ(r.out.find("ivanov@example.edu"), std::string::npos) << r.out;
}

// round(100 · score / judged), half up; no checkpoint judged gives 0.
TEST(TaskGradeMoodle, AGradeIsRoundedHalfUp) {
  const struct {
    int score, judged, grade;
  } cases[] = {{7, 7, 100}, {0, 7, 0},  {1, 7, 14}, {4, 7, 57},  {1, 8, 13},
               {3, 8, 38},  {1, 3, 33}, {2, 3, 67}, {1, 1, 100}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(gradebook_grade(c.score, c.judged), c.grade) << c.score << "/" << c.judged;
}

// A student the grading could not grade gets no grade, contact or not.
TEST(TaskGradeMoodle, AnExerciseNotGradedGetsNoGrade) {
  const class_set set(2,
                      "Иванов Иван; ivanov@example.edu\nПетрова Анна; p@example.edu\n");
  write_file(set.folder(0) / "answers.txt", set.right_file(0));
  fs::create_directory(set.hw / "002");
  const task_run r = set.grade({"--moodle", "@m.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.err,
      "talmivo-task: --moodle: no grade for 02 Петрова Анна (no e-mail or ID number "
      "in the roster, or not graded)\n");
  EXPECT_EQ(read_file(set.scratch / "m.csv"),
            "Email address,Talmivo\r\nivanov@example.edu,100\r\n");
}

// A gradebook file that a grading wrote is known by its header, by e-mail
// or by ID number, and --force makes it again.
TEST(TaskGradeMoodle, ForceReplacesAGradebookFileOfEitherKind) {
  for (const char* contact : {"ivanov@example.edu", "20231001"}) {
    SCOPED_TRACE(contact);
    const class_set set(1, std::string("Иванов Иван; ") + contact + "\n");
    ASSERT_EQ(set.grade({"--moodle", "@m.csv"}).status, 0);
    write_file(set.folder(0) / "answers.txt", set.right_file(0));
    const task_run again = set.grade({"--moodle", "@m.csv", "--force"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(csv_rows(read_file(set.scratch / "m.csv"))[1],
              (std::vector<std::string>{contact, "100"}));
  }
}

// ---- Where the grades may be written ---------------------------------------------

// No output lands inside the set or the pile, whatever the path looks
// like, --force or not; nothing there is touched.
TEST(TaskGradeWhere, NoOutputGoesInsideTheSetOrThePile) {
  const class_set set(2);
  const fs::path pile = set.scratch / "pile";
  fs::create_directories(pile / "sub");
  write_file(pile / "sub" / "f.txt", set.saved(0, set.answers(0)));
  fs::create_directory_symlink("hw", set.scratch / "link");
  const std::string message =
      "': the grades go outside the folders they are made from; give another place\n";
  const struct {
    std::string path, folder_option, folder;
  } places[] = {
      {"@hw/grades.csv", "--grade", "@hw"},
      {"@hw/01/answers.txt", "--grade", "@hw"},
      {"@hw/set.txt", "--grade", "@hw"},
      {"@hw", "--grade", "@hw"},
      {"@hw/", "--grade", "@hw"},
      {"@hw/new/x.csv", "--grade", "@hw"},
      {"@hw/./01/../x.csv", "--grade", "@hw"},
      {"@link/x.csv", "--grade", "@hw"},
      {"@pile/x.csv", "--answers", "@pile"},
      {"@pile/sub/f.txt", "--answers", "@pile"},
      {"@pile", "--answers", "@pile"},
  };
  const auto hw_before = snapshot(set.hw);
  const auto pile_before = snapshot(pile);
  for (const char* option : {"--csv", "--xlsx", "--report", "--moodle"})
    for (const auto& p : places)
      for (const bool force : {false, true}) {
        SCOPED_TRACE(std::string(option) + " " + p.path + (force ? " --force" : ""));
        std::vector<std::string> args = {"--answers", "@pile", option, p.path};
        if (force) args.push_back("--force");
        const task_run r = set.grade(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, in_scratch("talmivo-task: " + std::string(option) + " '" +
                                        p.path + "' lies inside " + p.folder_option +
                                        " '" + p.folder + message,
                                    set.scratch.path()));
        EXPECT_EQ(r.out, "");
      }
  EXPECT_EQ(snapshot(set.hw), hw_before);
  EXPECT_EQ(snapshot(pile), pile_before);
}

// --force replaces what a grading wrote, each output by its own mark, and
// nothing else: not the teacher's file, not another output's, not the
// set's key or sheets.
TEST(TaskGradeWhere, ForceReplacesOnlyWhatAGradingWrote) {
  const class_set set(2,
                      "Иванов Иван; ivanov@example.edu\nПетрова Анна; p@example.edu\n");
  ASSERT_EQ(run({"--count", "1", "--out", (set.scratch / "other").string(), "--xlsx",
                 (set.scratch / "key.xlsx").string(), "--sheets",
                 (set.scratch / "sheets.html").string()})
                .status,
            0);
  const std::vector<std::string> outputs = {"--csv",    "@g.csv",  "--xlsx",   "@g.xlsx",
                                            "--report", "@g.html", "--moodle", "@m.csv"};
  ASSERT_EQ(set.grade(outputs).status, 0);
  const std::string first_xlsx = read_file(set.scratch / "g.xlsx");
  // Made again, from answers that changed.
  write_file(set.folder(0) / "answers.txt", set.saved(0, set.answers(0)));
  std::vector<std::string> forced = outputs;
  forced.push_back("--force");
  const task_run again = set.grade(forced);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(csv_records(read_file(set.scratch / "g.csv"))[0].at("score"), "7");
  EXPECT_NE(read_file(set.scratch / "g.html").find("7 из 7"), std::string::npos);
  EXPECT_EQ(read_file(set.scratch / "m.csv"),
            "Email address,Talmivo\r\nivanov@example.edu,100\r\np@example.edu,0\r\n");
  EXPECT_NE(read_file(set.scratch / "g.xlsx"), first_xlsx);
  // The spreadsheet alone, again; and a table of the grading's earlier
  // columns, which had no answers_file.
  EXPECT_EQ(set.grade({"--xlsx", "@g.xlsx", "--force"}).status, 0);
  {
    // The same with a comment on every entry of its directory, as an
    // archiver may add them: still the grading's.
    std::string zip = read_file(set.scratch / "g.xlsx");
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(end, std::string::npos);
    const auto number = [&](std::size_t at, int bytes) {
      std::size_t v = 0;
      for (int k = bytes - 1; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(zip[at + k]);
      return v;
    };
    const std::size_t entries = number(end + 10, 2);
    std::size_t at = number(end + 16, 4), added = 0;
    for (std::size_t n = 0; n < entries; ++n) {
      ASSERT_EQ(zip.compare(at, 4, std::string("PK\x01\x02", 4)), 0);
      const std::size_t comment = number(at + 32, 2);
      const std::size_t after =
          at + 46 + number(at + 28, 2) + number(at + 30, 2) + comment;
      zip.insert(after, "note");
      zip[at + 32] = static_cast<char>(comment + 4);
      added += 4;
      at = after + 4;
    }
    const std::size_t record = zip.rfind(std::string("PK\x05\x06", 4));
    const std::size_t size = number(record + 12, 4) + added;
    for (int k = 0; k < 4; ++k) zip[record + 12 + k] = static_cast<char>(size >> (8 * k));
    write_file(set.scratch / "commented.xlsx", zip);
    const task_run r = set.grade({"--xlsx", "@commented.xlsx", "--force"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
  write_file(set.scratch / "old.csv",
             "\xEF\xBB\xBFnumber,folder,name,code_line,syndrome,sigma,omega,roots,"
             "positions,values,corrected,first_wrong,message\r\n");
  EXPECT_EQ(set.grade({"--csv", "@old.csv", "--force"}).status, 0);
  EXPECT_EQ(csv_records(read_file(set.scratch / "old.csv")).size(), 2u);

  write_file(set.scratch / "mine.csv", "Фамилия,Оценка\r\nИванов,5\r\n");
  write_file(set.scratch / "mine.html", "<p>мои заметки</p>\n");
  // The grading's spreadsheet, damaged: its directory says the document
  // properties, which carry the title, run on past the end of the file, or
  // start past it.
  const std::pair<const char*, std::size_t> damages[] = {
      {"damaged.xlsx", 20},         // the packed size
      {"damaged-start.xlsx", 42}};  // where the member starts
  for (const auto& [name, field] : damages) {
    std::string damaged = read_file(set.scratch / "g.xlsx");
    const std::string entry("PK\x01\x02", 4), properties = "docProps/core.xml";
    std::size_t patched = 0;
    for (std::size_t at = damaged.find(entry); at != std::string::npos;
         at = damaged.find(entry, at + 1))
      if (damaged.compare(at + 46, properties.size(), properties) == 0) {
        damaged.replace(at + field, 4, "\xFF\xFF\xFF\x00", 4);
        ++patched;
      }
    ASSERT_EQ(patched, 1u);
    write_file(set.scratch / name, damaged);
  }
  const struct {
    std::string option, file;
  } refused[] = {
      {"--csv", "mine.csv"},       {"--xlsx", "mine.csv"},
      {"--report", "mine.html"},   {"--moodle", "mine.csv"},
      {"--csv", "key.csv"},        {"--xlsx", "key.xlsx"},
      {"--report", "sheets.html"}, {"--csv", "m.csv"},
      {"--moodle", "g.csv"},       {"--report", "g.csv"},
      {"--xlsx", "g.html"},        {"--csv", "g.xlsx"},
      {"--xlsx", "damaged.xlsx"},  {"--xlsx", "damaged-start.xlsx"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.option + " " + c.file);
    const fs::path place = set.scratch / c.file;
    const std::string before = read_file(place);
    const task_run r = set.grade({c.option, "@" + c.file, "--force"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "talmivo-task: " + c.option + " '" + place.string() +
                  "' is in the way: with --grade, --force replaces only a file "
                  "that a grading wrote; give a new name, or remove it yourself\n");
    EXPECT_EQ(read_file(place), before);
  }
}

// Each output that is there already is named by its own option, and
// nothing is written.
TEST(TaskGradeWhere, AnOutputThatIsThereIsNamedByItsOption) {
  const class_set set(1, "Иванов Иван; ivanov@example.edu\n");
  for (const char* option : {"--csv", "--xlsx", "--report", "--moodle"}) {
    SCOPED_TRACE(option);
    const fs::path place = set.scratch / "there";
    write_file(place, "mine");
    std::vector<std::string> args = {option, "@there"};
    if (std::string(option) != "--csv") args.insert(args.end(), {"--csv", "@grades.csv"});
    const task_run r = set.grade(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "talmivo-task: " + std::string(option) + " '" + place.string() +
                         "' already exists; give a new name, or add --force to replace "
                         "it\n");
    EXPECT_EQ(read_file(place), "mine");
    EXPECT_FALSE(fs::exists(set.scratch / "grades.csv"));
  }
}

// Run from inside the set's folder, as "--grade .", the outputs that are
// not asked for are nowhere, and the one asked for goes outside.
TEST(TaskGradeWhere, AGradingRunInsideTheSetWritesOutside) {
  const class_set set(1);
  const int status =
      std::system(("cd '" + set.hw.string() + "' && '" + std::string(TALMIVO_TASK_EXE) +
                   "' --grade . --csv ../grades.csv >../out.txt 2>../err.txt")
                      .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(set.scratch / "err.txt"), "");
  EXPECT_EQ(csv_records(read_file(set.scratch / "grades.csv")).size(), 1u);
}

// --force does not replace a link, even to a table a grading wrote: the
// link is refused, and it and what it points to are left as they are.
TEST(TaskGradeWhere, ForceDoesNotReplaceALinkToAGradingsTable) {
  const class_set set(1);
  ASSERT_EQ(set.grade({"--csv", "@grades.csv"}).status, 0);
  const std::string table = read_file(set.scratch / "grades.csv");
  fs::create_symlink("grades.csv", set.scratch / "link.csv");
  const task_run r = set.grade({"--csv", "@link.csv", "--force"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "talmivo-task: --csv '" + (set.scratch / "link.csv").string() +
                "' is in the way: with --grade, --force replaces only a file that a "
                "grading wrote; give a new name, or remove it yourself\n");
  EXPECT_TRUE(fs::is_symlink(set.scratch / "link.csv"));
  EXPECT_EQ(read_file(set.scratch / "grades.csv"), table);
}

// ---- Sets as they come back ------------------------------------------------------

// A folder without code.txt is graded by set.txt's word, an answers.txt
// that is a folder is named unread, and numbered folders that are no
// exercise are named, however long their numbers.
TEST(TaskGradeShapes, FoldersThatAreNotAsHandedOutAreNamed) {
  const class_set set(3);
  fs::remove(set.folder(0) / "answers.txt");
  fs::create_directory(set.folder(0) / "answers.txt");
  fs::remove(set.folder(1) / "code.txt");
  write_file(set.folder(1) / "answers.txt", set.saved(1, set.answers(1)));
  fs::create_directory(set.hw / "123456789");
  write_file(set.hw / "123456789" / "code.txt", "00000C000070030 C\r\n");
  fs::create_directory(set.hw / "1234567890");

  const task_run r = set.grade({"--csv", "@grades.csv", "--report", "@overview.html"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto grades = csv_records(read_file(set.scratch / "grades.csv"));
  ASSERT_EQ(grades.size(), 5u);
  EXPECT_EQ(grades[0].at("syndrome"), "unreadable");
  EXPECT_EQ(grades[0].at("message"),
            "01/answers.txt — не обычный файл (папка, канал или устройство), не открыт.");
  EXPECT_EQ(grades[1].at("code_line"), set.line(1));
  EXPECT_EQ(grades[1].at("score"), "7");
  EXPECT_EQ(grades[1].at("message"), "code.txt удалён: проверено по слову задания.");
  const auto point = [&](const char* name, const char* first) {
    return std::string(name) +
           ": верно 1, с точностью до множителя 0, неверно 0, пусто 1, не прочитано 1; "
           "первая ошибка: " +
           first;
  };
  EXPECT_EQ(lines_of(r.out),
            (std::vector<std::string>{
                "Слова заданий — из set.txt.",
                "Заданий: 3; проверено 1, без ответов 0, форма не заполнена 1, не "
                "прочитано 1, не проверено 0.",
                point("syndrome", "01"), point("sigma", "нет"), point("omega", "нет"),
                point("roots", "нет"), point("positions", "нет"), point("values", "нет"),
                point("corrected", "нет"),
                "Баллы (верно из проверенных точек):", "  01: 0 из 7", "  02: 7 из 7",
                "  03: 0 из 7", "Форма не заполнена: 03", "Ответы не прочитаны: 01",
                "code.txt удалён: проверено по слову задания: 02",
                "Не задание набора: «1234567890» — папка, но её имя — не номер задания",
                "Не задание набора: «123456789» — в set.txt нет задания с номером "
                "123456789"}));
  // The overview names them after the students.
  const std::string page = read_file(set.scratch / "overview.html");
  const std::size_t strays = page.find("</table>\n<p>✓ верно");
  ASSERT_NE(strays, std::string::npos);
  EXPECT_EQ(page.substr(page.find("</p>\n", strays)),
            "</p>\n<h2>Не задания набора</h2>\n<ul>\n"
            "<li>«1234567890» — папка, но её имя — не номер задания</li>\n"
            "<li>«123456789» — в set.txt нет задания с номером 123456789</li>\n"
            "</ul>\n</body>\n</html>\n");
}

// --answers must be a folder: a file there is refused before anything is
// written.
TEST(TaskGradeShapes, AnAnswersPileThatIsNoFolderIsRefused) {
  const class_set set(1);
  write_file(set.scratch / "pile.txt", "not a folder");
  const std::map<std::string, std::string> before = snapshot(set.scratch.path());
  const task_run r = set.grade({"--answers", "@pile.txt", "--csv", "@grades.csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "talmivo-task: --answers '" + (set.scratch / "pile.txt").string() +
                       "' is not a folder\n");
  EXPECT_EQ(snapshot(set.scratch.path()), before);
}

// Exit status 2 and the system's reason, from the program itself.
TEST(TaskGradeShapes, AGradeFolderThatIsNotThereIsRefused) {
  const temp_folder scratch;
  const int status = std::system(("cd '" + scratch.path().string() + "' && '" +
                                  std::string(TALMIVO_TASK_EXE) +
                                  "' --grade no-such-dir >out.txt 2>err.txt")
                                     .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(read_file(scratch / "out.txt"), "");
  EXPECT_EQ(
      read_file(scratch / "err.txt"),
      "talmivo-task: cannot read --grade 'no-such-dir': No such file or directory\n");
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"err.txt", "out.txt"}));
}

}  // namespace
