// The self-check: hand answers of students, judged against the report.
#include "selfcheck/self_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "app/line_run.h"
#include "report/poly_text.h"
#include "task/task.h"

namespace {

constexpr verdict R = verdict::right, F = verdict::factor, W = verdict::wrong,
                  E = verdict::empty, U = verdict::unreadable,
                  NA = verdict::not_applicable;

self_check judge(const std::string& line, const student_answers& answers) {
  const parsed_code_line parsed = parse_code_line(line);
  EXPECT_TRUE(parsed.line) << line;
  return judge_solution(decode(parsed.line->word, parsed.line->g_type), answers);
}

std::string verdicts(const std::array<verdict, checkpoint_count>& v) {
  std::string out;
  for (int k = 0; k < checkpoint_count; ++k)
    out += std::string(out.empty() ? "" : " ") +
           checkpoint_name(static_cast<checkpoint>(k)) + "=" + verdict_name(v[k]);
  return out;
}

std::string verdicts(const self_check& s) {
  std::array<verdict, checkpoint_count> v;
  for (int k = 0; k < checkpoint_count; ++k) v[k] = s.points[k].result;
  return verdicts(v);
}

const std::string worked = "00000C000070030 C";
const std::string one_error = "977733694CCA880 F";  // symbol 14 off by 2
const std::string two_errors = "A87733694CCA880 F";
const std::string no_errors = "9C7733694CCA880 F";

struct hand_case {
  const char* what;
  std::string line;
  student_answers answers;  // syndrome sigma omega roots positions values corrected
  std::array<verdict, checkpoint_count> expected;
  std::optional<checkpoint> first_wrong;
  std::string message_part;  // in the message of the first checkpoint not right
};

// The worked example's right answers, as a student copies them from the report.
const student_answers worked_right = {
    "2 8 5 8 5", "15 7 8 1", "14 9 5", "15 12 7", "2 5 10", "3 7 12", "000000000000000"};

student_answers worked_with(int k, const std::string& text) {
  student_answers a = worked_right;
  a[k] = text;
  return a;
}

constexpr int syn = 0, sig = 1, om = 2, roo = 3, pos = 4, val = 5, cor = 6;

const hand_case hand_cases[] = {
    {"all right", worked, worked_right, {R, R, R, R, R, R, R}, std::nullopt, ""},
    {"nothing entered", worked, {}, {E, E, E, E, E, E, E}, std::nullopt, ""},
    {"permuted roots and positions, values follow the positions",
     worked,
     {"2 8 5 8 5", "15 7 8 1", "14 9 5", "7 15 12", "10 2 5", "12 3 7", ""},
     {R, R, R, R, R, R, E},
     std::nullopt,
     ""},
    {"values swapped between positions",
     worked,
     worked_with(val, "7 3 12"),
     {R, R, R, R, R, W, R},
     checkpoint::values,
     "Сами величины верны"},
    {"values in the report's order when the positions are wrong",
     worked,
     worked_with(pos, "2 5 11"),
     {R, R, R, R, W, R, R},
     checkpoint::positions,
     "Неверно: не позиции ошибок: 11."},
    {"values in the report's order when the positions are empty",
     worked,
     worked_with(pos, ""),
     {R, R, R, R, E, R, R},
     std::nullopt,
     ""},
    {"sigma and omega scaled by a^1",
     worked,
     [] {
       student_answers a = worked_right;
       a[sig] = "1 8 9 2";
       a[om] = "15 10 6";
       return a;
     }(),
     {R, F, F, R, R, R, R},
     std::nullopt,
     "свободный член был равен 1"},
    {"sigma scaled, omega as the report prints it",
     worked,
     worked_with(sig, "1 8 9 2"),
     {R, F, R, R, R, R, R},
     std::nullopt,
     "умножает на eps"},
    {"omega scaled while sigma is normalised",
     worked,
     worked_with(om, "15 10 6"),
     {R, R, W, R, R, R, R},
     checkpoint::omega,
     "один и тот же eps"},
    {"omega scaled by another factor than sigma",
     worked,
     [] {
       student_answers a = worked_right;
       a[sig] = "1 8 9 2";
       a[om] = "1 11 7";
       return a;
     }(),
     {R, F, W, R, R, R, R},
     checkpoint::omega,
     "множителем 3"},
    {"zero is not a multiple",
     worked,
     worked_with(sig, "0"),
     {R, W, R, R, R, R, R},
     checkpoint::sigma,
     ""},
    {"alpha powers",
     worked,
     {"a^1 a^7 a^4 a^7 a^4", "a^14 a^6 a^7 a^0", "a^13 a^8 a^4", "a^29 a^-4 a^6",
      "a a^4 a^9", "a^2 a^6 a^11", "0"},
     {R, R, R, R, R, R, R},
     std::nullopt,
     ""},
    {"Greek and Russian alpha, commas and tabs",
     worked,
     {"α^1, 8,\t5 8 5", "а^14 7 8 1", "14 9 5", "", "", "", ""},
     {R, R, R, E, E, E, E},
     std::nullopt,
     ""},
    {"leading zeros of the syndrome",
     worked,
     worked_with(syn, "0 2 8 5 8 5"),
     {R, R, R, R, R, R, R},
     std::nullopt,
     ""},
    {"corrected word in decimal",
     worked,
     worked_with(cor, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"),
     {R, R, R, R, R, R, R},
     std::nullopt,
     ""},
    {"a wrong syndrome component",
     worked,
     worked_with(syn, "2 8 5 8 6"),
     {W, R, R, R, R, R, R},
     checkpoint::syndrome,
     "не совпадает компонента 1 (строка «1:»"},
    {"syndrome in the order of its lines",
     worked,
     worked_with(syn, "5 8 5 8 2 0"),
     {W, R, R, R, R, R, R},
     checkpoint::syndrome,
     "в обратном порядке"},
    {"reversed sigma",
     worked,
     worked_with(sig, "1 8 7 15"),
     {R, W, R, R, R, R, R},
     checkpoint::sigma,
     "перевернутая sigma"},
    {"positions in the roots field",
     worked,
     worked_with(roo, "2 5 10"),
     {R, R, R, W, R, R, R},
     checkpoint::roots,
     "это позиции m = 1/x"},
    {"a root twice and one missing",
     worked,
     worked_with(roo, "15 12 12"),
     {R, R, R, W, R, R, R},
     checkpoint::roots,
     "повторяется: 12"},
    {"the received word left uncorrected",
     worked,
     worked_with(cor, "00000c000070030"),
     {R, R, R, R, R, R, W},
     checkpoint::corrected,
     "принятое слово без изменений"},
    {"garbage at a character",
     worked,
     worked_with(sig, "15 7 8 x"),
     {R, U, R, R, R, R, R},
     checkpoint::sigma,
     "Символ 8: строчная буква «x»"},
    {"unreadable counts as the first wrong",
     worked,
     [] {
       student_answers a = worked_with(syn, "2 8 5 8 5 !");
       a[om] = "1 2";
       return a;
     }(),
     {U, R, W, R, R, R, R},
     checkpoint::syndrome,
     "Символ 11: «!»"},
    {"a code above 15",
     worked,
     worked_with(val, "3 7 16"),
     {R, R, R, R, R, U, R},
     checkpoint::values,
     "Символ 5: число 16"},
    {"a power without its exponent",
     worked,
     worked_with(roo, "a^ 12 7"),
     {R, R, R, U, R, R, R},
     checkpoint::roots,
     "Символ 3: пробел"},
    {"a Russian letter",
     worked,
     worked_with(pos, "2 5 б"),
     {R, R, R, R, U, R, R},
     checkpoint::positions,
     "Символ 5: русская буква «б»"},
    {"fourteen hex digits",
     worked,
     worked_with(cor, "00000000000000"),
     {R, R, R, R, R, R, U},
     checkpoint::corrected,
     "Символ 15: строка кончилась"},
    {"sixteen hex digits",
     worked,
     worked_with(cor, "0000000000000000"),
     {R, R, R, R, R, R, U},
     checkpoint::corrected,
     "Символ 16: лишняя цифра «0»"},
    {"one error: only what the search path computes",
     one_error,
     {"12 14 1 3 5 7", "14 1", "7", "3", "14", "2", "9C7733694CCA880"},
     {R, R, R, NA, NA, NA, R},
     std::nullopt,
     ""},
    {"one error: the algebra's word is not the answer",
     one_error,
     {"", "", "", "", "", "", "977733694CCA880"},
     {E, E, E, NA, NA, NA, W},
     checkpoint::corrected,
     "принятое слово"},
    {"two errors",
     two_errors,
     {"7 12 4 7 2 6", "13 3 1", "15 6", "", "", "", "9C7733694CCA880"},
     {R, R, R, NA, NA, NA, R},
     std::nullopt,
     ""},
    {"no errors",
     no_errors,
     {"0 0 0 0 0 0", "1", "", "", "", "", "9C7733694CCA880"},
     {R, NA, NA, NA, NA, NA, R},
     std::nullopt,
     ""},
    {"not decodable: the roots fail",
     "174DD69F43D2E12 D",
     {"", "", "", "1 2 3", "", "", "000000000000000"},
     {E, E, E, NA, NA, NA, NA},
     std::nullopt,
     ""},
    {"not decodable: the methods disagree, only the syndrome applies",
     "123456789ABCDEF A",
     {"1", "1", "1", "", "", "", "0"},
     {W, NA, NA, NA, NA, NA, NA},
     checkpoint::syndrome,
     ""},
    {"not decodable: the search finds nothing",
     "0DD24CA5C3E6BC8 D",
     {"", "1", "", "1 2 3", "", "", "0DD24CA5C3E6BC8"},
     {E, W, E, NA, NA, NA, NA},
     checkpoint::sigma,
     ""},
};

TEST(SelfCheck, HandAnswers) {
  for (const hand_case& c : hand_cases) {
    SCOPED_TRACE(c.what);
    const self_check s = judge(c.line, c.answers);
    EXPECT_EQ(verdicts(s), verdicts(c.expected));
    EXPECT_EQ(s.first_wrong, c.first_wrong)
        << (s.first_wrong ? checkpoint_name(*s.first_wrong) : "none");
    if (!c.message_part.empty()) {
      std::string messages;
      for (const checkpoint_judgement& j : s.points)
        if (j.result != verdict::right) messages += j.message + "\n";
      EXPECT_NE(messages.find(c.message_part), std::string::npos) << messages;
    }
  }
}

TEST(SelfCheck, RightValuesAndSectionsOfTheWorkedExample) {
  const self_check s = judge(worked, {});
  const char* const values[] = {"2 8 5 8 5",
                                "15 7 8 1",
                                "14 9 5",
                                "15 12 7",
                                "2 5 10",
                                "3 7 12",
                                "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"};
  const char* const sections[] = {"syndrome",  "sugiyama", "sugiyama",  "roots",
                                  "positions", "values",   "correction"};
  for (int k = 0; k < checkpoint_count; ++k) {
    EXPECT_EQ(s.points[k].right_value, values[k]);
    EXPECT_STREQ(s.points[k].section, sections[k]);
  }
  EXPECT_EQ(s.explanation, "");
}

TEST(SelfCheck, UnreadableNamesTheColumn) {
  const self_check s = judge(worked, worked_with(sig, "15 7 8 x"));
  EXPECT_EQ(s.points[sig].column, 8);
  EXPECT_EQ(
      s.points[sig].message,
      "Не удалось прочитать. Символ 8: строчная буква «x», а здесь должен стоять код "
      "элемента (число от 0 до 15) или степень вида a^k.");
}

TEST(SelfCheck, WordsThatAreNotThreeErrorsAreExplained) {
  const self_check one = judge(one_error, {});
  EXPECT_NE(one.explanation.find("одна ошибка"), std::string::npos) << one.explanation;
  EXPECT_NE(one.explanation.find("перебором"), std::string::npos) << one.explanation;
  EXPECT_STREQ(one.points[cor].section, "search");
  EXPECT_EQ(one.points[cor].right_value, "9 12 7 7 3 3 6 9 4 12 12 10 8 8 0");
  EXPECT_EQ(one.points[roo].right_value, "");

  const self_check two = judge(two_errors, {});
  EXPECT_NE(two.explanation.find("две ошибки"), std::string::npos) << two.explanation;

  const self_check none = judge(no_errors, {});
  EXPECT_NE(none.explanation.find("равен нулю"), std::string::npos) << none.explanation;
  EXPECT_EQ(none.points[syn].right_value, "0");
}

// ---- Generated words, answered from the textbook formulas ------------------

// What a student computes by hand for a word with three errors: S_j is the
// received word at alpha^(type + j - 1); sigma is the product of (1 + X x)
// over the locators X (code = symbol number); omega = sigma S mod x^6; the
// roots are 1/X; the values are the generator's, at ascending positions.
student_answers hand_answers(const task_exercise& e) {
  gf_poly s;
  for (int j = 0; j < 6; ++j) s[j] = e.received.eval(gf_pow(gf_c2, e.g_type + j));
  gf_poly sigma;
  sigma[0] = gf_c1;
  std::string roots, positions, values;
  for (int i = 0; i < 3; ++i) {
    gf_poly factor;
    factor[0] = gf_c1;
    factor[1] = e.positions[i];
    sigma = sigma * factor;
    roots += std::to_string(gf_div(gf_c1, factor[1]).code()) + " ";
    positions += std::to_string(e.positions[i].code()) + " ";
    values += std::to_string(e.values[i].code()) + " ";
  }
  gf_poly omega = sigma * s;
  for (int i = 6; i < gf_poly::capacity; ++i) omega[i] = gf_c0;
  return {codes_text(s), codes_text(sigma),      codes_text(omega), roots, positions,
          values,        word_to_hex(e.codeword)};
}

TEST(SelfCheck, GeneratedWordsAnsweredByHand) {
  std::mt19937 rng(15);
  for (int n = 0; n < 30; ++n) {
    const task_exercise e = *make_exercise(rng, n % 10, 3);
    const std::string line = task_code_line(e);
    SCOPED_TRACE(line);
    const student_answers right = hand_answers(e);
    const self_check s = judge(line, right);
    EXPECT_EQ(verdicts(s), verdicts({R, R, R, R, R, R, R}));
    EXPECT_EQ(s.first_wrong, std::nullopt);

    // One value changed: that one is wrong, and it is the first wrong.
    student_answers changed = right;
    changed[val] = std::to_string(e.values[0].code() % 15 + 1) + " " +
                   std::to_string(e.values[1].code()) + " " +
                   std::to_string(e.values[2].code());
    const self_check c = judge(line, changed);
    EXPECT_EQ(verdicts(c), verdicts({R, R, R, R, R, W, R}));
    EXPECT_EQ(c.first_wrong, checkpoint::values);
    EXPECT_NE(c.points[val].message.find("при позиции " +
                                         std::to_string(e.positions[0].code())),
              std::string::npos)
        << c.points[val].message;
  }
}

TEST(SelfCheck, GeneratedWordsWithFewerErrors) {
  std::mt19937 rng(16);
  for (int errors = 0; errors <= 2; ++errors)
    for (int n = 0; n < 10; ++n) {
      const task_exercise e = *make_exercise(rng, -1, errors);
      const std::string line = task_code_line(e);
      SCOPED_TRACE(line);
      student_answers a = hand_answers(e);
      a[roo] = a[pos] = a[val] = "1 2 3";
      const self_check s = judge(line, a);
      if (errors == 0)
        EXPECT_EQ(verdicts(s), verdicts({R, NA, NA, NA, NA, NA, R}));
      else
        EXPECT_EQ(verdicts(s), verdicts({R, R, R, NA, NA, NA, R}));
      EXPECT_NE(s.explanation, "");
    }
}

}  // namespace
