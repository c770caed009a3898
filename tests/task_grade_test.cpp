// answers.txt, and the grading of a whole set with it: the teacher's round
// trip from the folders handed out to the table of verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/code_line.h"
#include "exercise/answers_file.h"
#include "report/poly_text.h"
#include "selfcheck/self_check.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> fields = {"syndrome",  "sigma",  "omega",    "roots",
                                         "positions", "values", "corrected"};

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
  for (const std::string& f : fields) empty.push_back(f + ":");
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
}

TEST(TaskAnswersFile, AFileNotInTheFormatSaysWhereAndWhy) {
  const struct {
    std::string text;
    int line;
    std::string why;
  } cases[] = {
      {"sigma: 1\n15 7 8 1\n", 2,
       "Строка 2: «15 7 8 1» — не поле: поле пишется как «имя: значение», например "
       "«sigma: "
       "15 7 8 1»."},
      {"# ok\nsigme: 1\n", 2,
       "Строка 2: неизвестное поле «sigme»; поля: code, syndrome, sigma, omega, roots, "
       "positions, values, corrected."},
      {"roots: 1\nroots: 2\n", 2, "Строка 2: поле roots встречается второй раз."},
      {"code: A\ncode: B\n", 2, "Строка 2: поле code встречается второй раз."},
      {"sigma: \xFF\xFE\n", 1, "Строка 1: текст не в кодировке UTF-8."},
  };
  for (const auto& c : cases) {
    const answers_reading r = read_answers_file(c.text);
    EXPECT_EQ(r.problem_line, c.line) << c.text;
    EXPECT_EQ(r.problem, c.why);
    EXPECT_EQ(r.answers, student_answers{});
  }
}

TEST(TaskAnswersFile, ThePageLinkCarriesTheLine) {
  EXPECT_EQ(task_page_link("00000C000070030 C"), "talmivo.html?task=00000C000070030+C");
}

// ---- Grading --------------------------------------------------------------------

// The answers of the key's row, as a student who made no mistake types them.
student_answers right_answers(const std::map<std::string, std::string>& row) {
  student_answers a;
  for (std::size_t k = 0; k < fields.size(); ++k) a[k] = row.at(fields[k]);
  return a;
}

std::string scaled(const std::string& codes, int by) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t next; at < codes.size(); at = next + 1) {
    next = std::min(codes.find(' ', at), codes.size());
    const gf_elem e = gf_elem::from_int(std::stoi(codes.substr(at, next - at)));
    out += (out.empty() ? "" : " ") + std::to_string((e * gf_elem::from_int(by)).code());
  }
  return out;
}

TEST(TaskGrade, TheRoundTripGivesEveryVerdict) {
  const temp_folder scratch;
  write_file(scratch / "group.txt", "Иванов Иван\nПетрова Анна\n");
  const fs::path hw = scratch / "hw";
  ASSERT_EQ(
      run({"--errors", "3:6,2:2,1:1,0:1", "--seed", "14", "--out", hw.string(), "--csv",
           (scratch / "key.csv").string(), "--roster", (scratch / "group.txt").string()})
          .status,
      0);
  const auto key = csv_records(read_file(scratch / "key.csv"));
  ASSERT_EQ(key.size(), 10u);
  // The rows by the number of errors they have, to pick exercises from.
  std::map<std::size_t, std::vector<std::size_t>> by_errors;
  for (std::size_t n = 0; n < key.size(); ++n) {
    const std::string& p = key[n].at("error_positions");
    by_errors[p.empty() ? 0 : std::count(p.begin(), p.end(), ' ') + 1].push_back(n);
  }
  const std::size_t all_right = by_errors[3][0], wrong_value = by_errors[3][1],
                    scaled_sigma = by_errors[3][2], garbage = by_errors[3][3],
                    empty_file = by_errors[3][4], missing = by_errors[3][5],
                    two = by_errors[2][0], other_code = by_errors[1][0],
                    none = by_errors[0][0];
  const auto folder = [&](std::size_t n) { return hw / key[n].at("folder"); };
  const auto fill = [&](std::size_t n, const student_answers& a,
                        const std::string& code) {
    write_file(folder(n) / "answers.txt", answers_file_text(a, code));
  };

  student_answers a = right_answers(key[all_right]);
  std::string roots = a[3];  // a set: any order is right
  std::reverse(roots.begin(), roots.end());
  fill(all_right, a, key[all_right].at("code_line"));
  a = right_answers(key[wrong_value]);
  a[5] = std::to_string(std::stoi(a[5].substr(0, a[5].find(' '))) % 15 + 1) +
         a[5].substr(a[5].find(' '));
  fill(wrong_value, a, "");
  a = right_answers(key[scaled_sigma]);
  a[1] = scaled(a[1], 7);
  a[2] = scaled(a[2], 7);
  fill(scaled_sigma, a, "");
  write_file(folder(garbage) / "answers.txt", "\x01\x02 this is not it\n");
  write_file(folder(empty_file) / "answers.txt", "");
  fs::remove(folder(missing) / "answers.txt");
  fill(two, right_answers(key[two]), "");
  fill(other_code, right_answers(key[other_code]), "00000C000070030 C");
  fill(none, right_answers(key[none]), "");
  // A folder whose code.txt was spoilt.
  fs::create_directory(hw / "11");
  write_file(hw / "11" / "code.txt", "00000c000070030 C\n");

  const task_run r =
      run({"--grade", hw.string(), "--csv", (scratch / "grades.csv").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string table = read_file(scratch / "grades.csv");
  EXPECT_EQ(
      table.rfind("\xEF\xBB\xBFnumber,folder,name,code_line,syndrome,sigma,omega,roots,"
                  "positions,values,corrected,first_wrong,message\r\n",
                  0),
      0u);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'),
            std::count(table.begin(), table.end(), '\r'));
  const auto grades = csv_records(table);
  ASSERT_EQ(grades.size(), 11u);

  // What a right answer gets for the word: right where the report computes
  // the checkpoint.
  const auto applicable = [&](std::size_t n) {
    const parsed_code_line line = parse_code_line(key[n].at("code_line"));
    const self_check nothing = judge_solution(decode(line.line->word, line.line->g_type),
                                              {}, solution_shown::yes);
    std::vector<bool> judged;
    for (const checkpoint_judgement& j : nothing.points)
      judged.push_back(j.result != verdict::not_applicable);
    return judged;
  };
  const auto expect_row = [&](std::size_t n, std::vector<std::string> verdicts,
                              const std::string& first_wrong,
                              const std::string& message) {
    const auto& g = grades[n];
    SCOPED_TRACE(g.at("folder"));
    EXPECT_EQ(g.at("number"), key[n].at("number"));
    EXPECT_EQ(g.at("name"), n < 2 ? (n == 0 ? "Иванов Иван" : "Петрова Анна") : "");
    EXPECT_EQ(g.at("code_line"), key[n].at("code_line"));
    const std::vector<bool> judged = applicable(n);
    for (std::size_t k = 0; k < fields.size(); ++k)
      EXPECT_EQ(g.at(fields[k]), judged[k] ? verdicts[k] : "not_applicable") << fields[k];
    EXPECT_EQ(g.at("first_wrong"), first_wrong);
    EXPECT_NE(g.at("message").find(message), std::string::npos) << g.at("message");
    if (message.empty()) {
      EXPECT_EQ(g.at("message"), "");
    }
  };
  const std::vector<std::string> right(7, "right"), empty(7, "empty"),
      unreadable(7, "unreadable");
  expect_row(all_right, right, "", "");
  std::vector<std::string> v = right;
  v[5] = "wrong";
  expect_row(wrong_value, v, "values", "Неверно");
  v = right;
  v[1] = v[2] = "factor";
  expect_row(scaled_sigma, v, "", "");
  expect_row(garbage, unreadable, "", "Файл answers.txt не разобран. Строка 1:");
  expect_row(empty_file, empty, "", "");
  expect_row(missing, empty, "", "В папке нет файла answers.txt.");
  expect_row(two, right, "", "");
  expect_row(other_code, right, "",
             "В answers.txt строка code: «00000C000070030 C», а в code.txt папки — «" +
                 key[other_code].at("code_line") + "»; ответы проверены по code.txt.");
  expect_row(none, right, "", "");
  const auto& spoilt = grades[10];
  EXPECT_EQ(spoilt.at("folder"), "11");
  EXPECT_EQ(spoilt.at("code_line"), "");
  for (const std::string& f : fields) EXPECT_EQ(spoilt.at(f), "");
  EXPECT_EQ(spoilt.at("message").rfind("Файл code.txt не принят: ", 0), 0u);

  // The summary: per checkpoint how many are right, and where it first
  // went wrong.
  const std::vector<std::string> summary = lines_of(r.out);
  ASSERT_GE(summary.size(), 8u);
  EXPECT_EQ(summary[0], "graded 10 of 11 folders");
  EXPECT_EQ(summary[6].rfind("values: ", 0), 0u);
  EXPECT_NE(summary[6].find("; first wrong in " + key[wrong_value].at("folder")),
            std::string::npos)
      << summary[6];
  EXPECT_NE(summary[2].find(", 1 up to a factor;"), std::string::npos) << summary[2];
  EXPECT_NE(r.out.find("\nno answers.txt: " + key[missing].at("folder") + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nnot graded (no code.txt to judge by): 11\n"),
            std::string::npos);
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
  // --force: the table is made again from the answers, whatever it held.
  write_file(grades, "the teacher's marks");
  EXPECT_EQ(run({"--grade", hw, "--csv", grades, "--force"}).status, 0);
  EXPECT_EQ(csv_records(read_file(grades)).size(), 2u);
  const task_run empty = run({"--grade", scratch.path().string()});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err,
            "talmivo-task: --grade '" + scratch.path().string() +
                "' holds no numbered folders: give the --out folder of a set\n");
}

}  // namespace
