// The self-check: hand answers of students, judged against the report.
#include "selfcheck/self_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/line_run.h"
#include "app/write_report.h"
#include "correction/search.h"
#include "report/poly_text.h"
#include "report/sentences.h"
#include "selfcheck/symbol_change.h"
#include "task/task.h"

namespace {

// Puts typed answers through judge_solution and compares verdicts, messages, columns, report
// sections, right values and explanations with expected ones. A code line is parsed, decoded and
// judged together with seven text fields (syndrome, sigma, omega, roots, positions, values,
// corrected word), and the resulting self_check is read by the same index as the fields.
// Expectations come from tables of literal cases and, for generated words, from the formulas in
// by_hand. Numbers are element codes: 0 is zero and k + 1 is a^k, so multiplying by 2 adds 1 to a
// non-zero code and turns 15 into 1. The tests share constants and tables that they do not change,
// and those that draw words seed their own generator, so they can run in any order.
constexpr verdict R = verdict::right, F = verdict::factor, W = verdict::wrong,
                  E = verdict::empty, U = verdict::unreadable,
                  NA = verdict::not_applicable;

// Joins the steps from text to judgement. The line has to be a valid code line, a word of 15 hex
// digits and a type letter such as "00000C000070030 C". With shown left out, the answers are
// judged as after the solution is shown, so a hidden case has to pass solution_shown::no itself.
self_check judge(const std::string& line, const student_answers& answers,
                 solution_shown shown = solution_shown::yes) {
  const parsed_code_line parsed = parse_code_line(line);
  // Streaming the line puts its text in the failure, which matters when the line comes from a
  // table or a generator.
  EXPECT_TRUE(parsed.line) << line;
  // The word and the type go in separately: the same word under another letter has another
  // syndrome, and so other right answers.
  return judge_solution(decode(parsed.line->word, parsed.line->g_type), answers, shown);
}

// Turns seven verdicts into one line of name=verdict pairs. One comparison then covers a whole
// answer sheet, and a failure shows both sides in words rather than enum numbers. The cast from k
// needs the checkpoint values to run from 0 to checkpoint_count - 1 in the order of the array.
std::string verdicts(const std::array<verdict, checkpoint_count>& v) {
  std::string out;
  // The blank goes in front of a pair once out has some text, so the line neither starts nor ends
  // with a separator.
  for (int k = 0; k < checkpoint_count; ++k)
    out += std::string(out.empty() ? "" : " ") +
           checkpoint_name(static_cast<checkpoint>(k)) + "=" + verdict_name(v[k]);
  return out;
}

// Reduces a judgement to its verdicts and hands them to the other overload. Actual and expected
// text come from the same formatter, so a difference between them is a difference in some verdict.
std::string verdicts(const self_check& s) {
  // The array starts without values; the loop fills its checkpoint_count elements before anything
  // reads them.
  std::array<verdict, checkpoint_count> v;
  for (int k = 0; k < checkpoint_count; ++k) v[k] = s.points[k].result;
  return verdicts(v);
}

// Differs from the all-zero codeword in three symbols. Counted from 1 at the right, the digits 3,
// 7 and C stand at symbols 2, 5 and 10, which gives the positions 2 5 10 and the values 3 7 12.
// Roots are inverses of positions, and a code c from 2 to 15 has the inverse 17 - c: 15, 12 and 7.
const std::string worked = "00000C000070030 C";
// Symbol 14 is 7 where no_errors has C. The error value is a sum of field elements, not of codes:
// a^6 + a^11 = a^1, which is code 2.
const std::string one_error = "977733694CCA880 F";  // symbol 14 off by 2
// Symbols 15 and 14 off; the report's m1=15 m2=14, e1=13 e2=9.
const std::string two_errors = "A87733694CCA880 F";
// The codeword of type F that one_error and two_errors were made from. It serves both as their
// right corrected word and as a received word with a zero syndrome.
const std::string no_errors = "9C7733694CCA880 F";
// A second word with a zero syndrome, of type E. The cases that type sigma = 1 and omega = 0 use
// it, with and without the solution shown.
const std::string zero_syndrome = "967A314CDD738BC E";
// More than three errors; the enumeration lists sigma's roots 6 and 13
// (positions 11 and 4), the closed method x1=x2=x3=6.
const std::string roots_6_13 = "38D452D2B34A90E F";
// Also past three errors: roots 6 and 9 (positions 11 and 8), while the
// closed method divides by sigma's zero x^3 and gets x = 0, m = 1/0 = 0.
const std::string roots_6_9 = "71D619CCF4AF601 D";

// One answer sheet for one code line, with what the judgement has to say. The verdicts in expected
// stand in the order of the fields in answers.
struct hand_case {
  const char* what;
  std::string line;
  student_answers answers;  // syndrome sigma omega roots positions values corrected
  std::array<verdict, checkpoint_count> expected;
  // Set by a wrong or an unreadable field, the earliest in checkpoint order. It stays nullopt when
  // the remaining fields are right, right up to a factor, empty or not applicable.
  std::optional<checkpoint> first_wrong;
  std::string message_part;  // in the message of the first checkpoint not right
  // Stands last and has a default, so a case's braces may stop before it. A member added after it
  // needs a default too, or the cases that stop early would leave it value-initialised without
  // notice.
  solution_shown shown = solution_shown::yes;
};

// The worked example's right answers, as a student copies them from the report.
const student_answers worked_right = {
    "2 8 5 8 5", "15 7 8 1", "14 9 5", "15 12 7", "2 5 10", "3 7 12", "000000000000000"};

// Replaces one field, k from 0 to 6, in a copy of the right answers. The other six stay right, so
// a verdict that changes belongs to field k or to a field judged together with it: values depend
// on positions, omega on sigma.
student_answers worked_with(int k, const std::string& text) {
  student_answers a = worked_right;
  a[k] = text;
  return a;
}

// Indices into both student_answers and self_check::points. They have to follow the order of the
// checkpoint enum, because one k picks the typed text and its judgement.
constexpr int syn = 0, sig = 1, om = 2, roo = 3, pos = 4, val = 5, cor = 6;

// Values are compared in the student's order when the positions are right, so 10 2 5 goes with 12
// 3 7; with wrong or empty positions they are compared in the report's order. Sigma and omega form
// a pair: the same factor on both gives F F, while a factor on one of them or two different
// factors make omega wrong. Trailing zeros count and leading zeros do not. The table copies the
// word constants and worked_right when it is initialised, so these have to be defined above it.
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
     "Неверно: 11 — не позиция ошибки."},
    {"values in the report's order when the positions are empty",
     worked,
     worked_with(pos, ""),
     {R, R, R, R, E, R, R},
     std::nullopt,
     ""},
    {"sigma and omega scaled by a^1",
     worked,
     [] {
       // Starts from the right answers and changes two fields, which worked_with alone cannot do.
       student_answers a = worked_right;
       // 15 7 8 1 times a^1: 7, 8 and 1 go up by one, and 15, which is a^14, becomes a^15 = a^0,
       // code 1.
       a[sig] = "1 8 9 2";
       // 14 9 5 times the same a^1. The equation sigma * S = omega mod x^6 holds for both sides
       // multiplied by one constant, so the pair is accepted as right up to a factor.
       a[om] = "15 10 6";
       return a;
     }(),
     {R, F, F, R, R, R, R},
     std::nullopt,
     "свободный член был равен 1"},
    {"sigma scaled, omega as the report prints it",
     worked,
     worked_with(sig, "1 8 9 2"),
     {R, F, W, R, R, R, R},
     checkpoint::omega,
     "один и тот же eps"},
    {"sigma scaled, omega not entered",
     worked,
     [] {
       // The scaled sigma stands without a partner here. It still gets the verdict factor and does
       // not set first_wrong, and the empty omega is not blamed for the missing factor.
       student_answers a = worked_right;
       a[sig] = "1 8 9 2";
       a[om] = "";
       return a;
     }(),
     {R, F, E, R, R, R, R},
     std::nullopt,
     "умножает на eps"},
    {"omega's free term is 0",
     "89066D1E3252711 C",
     {"", "1 10 12 1", "8 0 0", "", "", "", ""},
     {E, R, R, E, E, E, E},
     std::nullopt,
     ""},
    {"omega with free term 0, scaled with sigma",
     "89066D1E3252711 C",
     {"", "2 11 13 2", "9 0 0", "", "", "", ""},
     {E, F, F, E, E, E, E},
     std::nullopt,
     ""},
    {"a zero where the right omega has none",
     worked,
     worked_with(om, "14 9 0"),
     {R, R, W, R, R, R, R},
     checkpoint::omega,
     "при x^0"},
    {"twice sigma with the exact omega is no consistent pair",
     "37944D05BF09B1B A",
     {"", "10 11 8 2", "13 15 8", "", "", "", ""},
     {E, F, W, E, E, E, E},
     checkpoint::omega,
     "умножается на 2"},
    {"omega scaled while sigma is normalised",
     worked,
     worked_with(om, "15 10 6"),
     {R, R, W, R, R, R, R},
     checkpoint::omega,
     "один и тот же eps"},
    {"omega scaled by another factor than sigma",
     worked,
     [] {
       // Scales both polynomials, but by different constants, so no single eps brings the pair to
       // the report's form.
       student_answers a = worked_right;
       a[sig] = "1 8 9 2";
       // 14 9 5 times a^2 adds 2 to the codes: 9 and 5 become 11 and 7, and 14 passes 15 and
       // becomes 1. Sigma has the factor 2 and omega the factor 3, hence F for sigma and W for
       // omega.
       a[om] = "1 11 7";
       return a;
     }(),
     {R, F, W, R, R, R, R},
     checkpoint::omega,
     "умноженная на 3, а sigma — на 2"},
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
    {"positions written as the exponents k",
     worked,
     worked_with(pos, "1 4 9"),
     {R, R, R, R, W, R, R},
     checkpoint::positions,
     "показатели степени"},
    {"a syndrome of another type",
     worked,
     worked_with(syn, "11 0 2 8 5 8"),
     {W, R, R, R, R, R, R},
     checkpoint::syndrome,
     "для типа D"},
    {"the corrected word as a line of code.txt",
     "37944D05BF09B1B A",
     {"", "", "", "", "", "", "3C944DD5BF0911B A"},
     {E, E, E, E, E, E, R},
     std::nullopt,
     ""},
    {"the line of code.txt with another type letter",
     "37944D05BF09B1B A",
     {"", "", "", "", "", "", "3C944DD5BF0911B B"},
     {E, E, E, E, E, E, U},
     checkpoint::corrected,
     "Символ 17: буква типа «B»"},
    {"a root twice and one missing",
     worked,
     worked_with(roo, "15 12 12"),
     {R, R, R, W, R, R, R},
     checkpoint::roots,
     "повторяется 12"},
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
       // The exclamation mark is the 11th character: five one-digit codes with a blank after each
       // take up ten.
       student_answers a = worked_with(syn, "2 8 5 8 5 !");
       // A readable but wrong omega at a later checkpoint. The unreadable syndrome comes first in
       // order, so it has to be the first wrong one.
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
    {"one error: all seven, from the algebra",
     one_error,
     {"12 14 1 3 5 7", "14 1", "7", "3", "14", "2", "9C7733694CCA880"},
     {R, R, R, R, R, R, R},
     std::nullopt,
     ""},
    {"one error: the received word is not the answer",
     one_error,
     {"", "", "", "", "", "", "977733694CCA880"},
     {E, E, E, E, E, E, W},
     checkpoint::corrected,
     "Это принятое слово без изменений."},
    {"two errors, the positions in another order than the report's",
     two_errors,
     {"7 12 4 7 2 6", "13 3 1", "15 6", "3 2", "14 15", "9 13", "9C7733694CCA880"},
     {R, R, R, R, R, R, R},
     std::nullopt,
     ""},
    {"no errors",
     no_errors,
     {"0 0 0 0 0 0", "1", "", "", "", "", "9C7733694CCA880"},
     {R, R, NA, NA, NA, NA, R},
     std::nullopt,
     ""},
    {"no errors, typed as the line of code.txt in lower case",
     no_errors,
     {"", "", "", "", "", "", "9c7733694cca880 f"},
     {E, NA, NA, NA, NA, NA, R},
     std::nullopt,
     ""},
    {"not decodable: the roots fail, the enumeration's roots are judged",
     "174DD69F43D2E12 D",
     {"", "", "", "1 2 3", "", "", "000000000000000"},
     {E, E, E, W, E, NA, NA},
     checkpoint::roots,
     "1, 2 и 3 — не корни sigma"},
    {"not decodable: the methods disagree, only the syndrome applies",
     "123456789ABCDEF A",
     {"1", "1", "1", "", "", "", "0"},
     {W, NA, NA, NA, NA, NA, NA},
     checkpoint::syndrome,
     ""},
    {"not decodable: the search finds nothing, the roots are judged but no values",
     "0DD24CA5C3E6BC8 D",
     {"", "1", "", "1 2 3", "", "", "0DD24CA5C3E6BC8"},
     {E, W, E, W, E, NA, NA},
     checkpoint::sigma,
     ""},
    // A zero syndrome: sigma = 1 and omega = 0 are right when typed, and an
    // empty field is set aside only once the solution is shown.
    {"no errors: syndrome, sigma and omega typed",
     zero_syndrome,
     {"0", "1", "0", "", "", "", ""},
     {R, R, R, NA, NA, NA, E},
     std::nullopt,
     ""},
    {"no errors, hidden: syndrome, sigma and omega typed",
     zero_syndrome,
     {"0", "1", "0", "", "", "", ""},
     {R, R, R, E, E, E, E},
     std::nullopt,
     "",
     solution_shown::no},
    {"no errors, hidden: sigma and omega empty",
     zero_syndrome,
     {"0", "", "", "", "", "", ""},
     {R, E, E, E, E, E, E},
     std::nullopt,
     "",
     solution_shown::no},
    {"no errors: any multiple of sigma = 1, with omega still 0",
     zero_syndrome,
     {"", "2", "0", "", "", "", ""},
     {E, F, R, NA, NA, NA, E},
     std::nullopt,
     ""},
    {"past three errors: the enumeration's roots and their inverses",
     roots_6_13,
     {"", "", "", "13 6", "11 4", "1 2", "38D452D2B34A90E"},
     {E, E, E, R, R, NA, NA},
     std::nullopt,
     ""},
    {"past three errors, hidden: still no values nor word",
     roots_6_13,
     {"", "", "", "6 13", "4 11", "", "38D452D2B34A90E"},
     {E, E, E, R, R, NA, NA},
     std::nullopt,
     "",
     solution_shown::no},
    {"past three errors: the closed method's repeated root is not the answer",
     roots_6_13,
     {"", "", "", "6 6 6", "11 11 11", "", ""},
     {E, E, E, W, W, NA, NA},
     checkpoint::roots,
     "повторяется 6"},
    {"past three errors: the closed method's 0 is neither root nor position",
     roots_6_9,
     {"", "", "", "0 0 0", "0 0 0", "0 0 0", ""},
     {E, E, E, W, W, NA, NA},
     checkpoint::roots,
     ""},
    {"past three errors: the right roots of the second word",
     roots_6_9,
     {"1 8 5 5 1 0", "3 7 1", "13 1 0", "9 6", "8 11", "", ""},
     {R, R, R, R, R, NA, NA},
     std::nullopt,
     ""},
};

// Runs the table through the judgement. The EXPECT macros do not stop the loop, so one run lists
// the failures of all cases, each under its own name.
TEST(SelfCheck, HandAnswers) {
  for (const hand_case& c : hand_cases) {
    SCOPED_TRACE(c.what);
    const self_check s = judge(c.line, c.answers, c.shown);
    EXPECT_EQ(verdicts(s), verdicts(c.expected));
    // A second check beside the verdicts: the same seven verdicts would not show whether the
    // judgement picks the earliest failing checkpoint or counts a factor as a failure. The
    // streamed name tells which checkpoint was picked.
    EXPECT_EQ(s.first_wrong, c.first_wrong)
        << (s.first_wrong ? checkpoint_name(*s.first_wrong) : "none");
    // An empty message_part means that the case does not look at messages. Searching for it would
    // prove nothing, since an empty string is found in any text.
    if (!c.message_part.empty()) {
      std::string messages;
      // Joins the messages of the checkpoints that are not right, empty and inapplicable ones
      // included, so the expected part may come from any of these. Right answers are left out:
      // their text cannot satisfy the search by chance.
      for (const checkpoint_judgement& j : s.points)
        if (j.result != verdict::right) messages += j.message + "\n";
      EXPECT_NE(messages.find(c.message_part), std::string::npos) << messages;
    }
  }
}

// With no field filled in, right values and sections have to come from the decoding alone. It also
// fixes how the values are written out, which the answers copied from the report depend on.
TEST(SelfCheck, RightValuesAndSectionsOfTheWorkedExample) {
  const self_check s = judge(worked, {});
  // The syndrome has six components but five numbers here, because component 6 is 0 and leading
  // zeros are dropped. The corrected word keeps its fifteen codes although they are zeros.
  const char* const values[] = {"2 8 5 8 5",
                                "15 7 8 1",
                                "14 9 5",
                                "15 12 7",
                                "2 5 10",
                                "3 7 12",
                                "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"};
  // Sigma and omega share one section, since the report obtains both there, so seven checkpoints
  // map to six different names.
  const char* const sections[] = {"syndrome",  "sugiyama", "sugiyama",  "roots",
                                  "positions", "values",   "correction"};
  for (int k = 0; k < checkpoint_count; ++k) {
    EXPECT_EQ(s.points[k].right_value, values[k]);
    // Compares the characters of the two names; a plain EXPECT_EQ on C strings would compare their
    // addresses.
    EXPECT_STREQ(section_name(s.points[k].section), sections[k]);
  }
  // A word that the algebra corrects in the ordinary way needs no explanation, even with the
  // solution shown.
  EXPECT_EQ(s.explanation, "");
}

// A report that ends early computes nothing past its end, and no right
// value is given there; the syndrome's is, and the word's when it has one.
TEST(SelfCheck, RightValuesOfReportsThatEndEarly) {
  // One report that stops before its usual end, with the right value expected at each checkpoint.
  // An empty string in values means that no right value is given there.
  struct right_values_case {
    std::string line;
    std::string typed;  // in every field
    // Varies between the cases: the hidden one expects the right syndrome as well, so right_value
    // is not withheld by the judgement when the solution is hidden.
    solution_shown shown;
    std::array<const char*, checkpoint_count> values;
  };
  // The first report ends at the zero syndrome, the second where two methods disagree on sigma or
  // omega, the third after a search that finds nothing. In the third, sigma has degree 3 but two
  // roots, 9 and 15; their inverses 17 - 9 = 8 and 17 - 15 = 2 are the positions, and no values
  // follow.
  const right_values_case cases[] = {
      {no_errors,
       "",
       solution_shown::yes,
       {"0", "", "", "", "", "", "9 12 7 7 3 3 6 9 4 12 12 10 8 8 0"}},
      {"123456789ABCDEF A", "1", solution_shown::no, {"15 0", "", "", "", "", "", ""}},
      // Past three errors: no values and no word, whatever the closed method found.
      {"0DD24CA5C3E6BC8 D",
       "1",
       solution_shown::yes,
       {"8 15 15 11 2 6", "1 15 2 1", "12 6", "9 15", "8 2", "", ""}},
  };
  for (const right_values_case& c : cases) {
    SCOPED_TRACE(c.line);
    student_answers a;
    // The same text goes into the seven fields, so a right value that took anything from what was
    // typed would show up as a mismatch.
    a.fill(c.typed);
    const self_check s = judge(c.line, a, c.shown);
    // Compares through the index k and names the checkpoint on failure, since several of the
    // expected strings are equal and empty.
    for (int k = 0; k < checkpoint_count; ++k)
      EXPECT_EQ(s.points[k].right_value, c.values[k])
          << checkpoint_name(s.points[k].point);
  }
}

// The algebra decodes every word within three symbols, so no code line
// ends in the search; a decoding that does is made from the worked example,
// whose search finds the same word. Once the solution is shown, the
// corrected word is the search's, and the explanation quotes the report's
// line for it.
TEST(SelfCheck, AWordTheSearchFound) {
  // The line is a constant known to parse, and the decoding is needed for changes before it is
  // judged, so this test does not go through judge.
  const code_line line = *parse_code_line(worked).line;
  decoding d = decode(line.word, line.g_type);
  // Fills in the search result while the roots, positions and values of the algebra stay in d. The
  // search works on the received word and the check matrix of the same decoding, so its result
  // belongs to this word and type.
  d.search = exhaustive_search(d.received, d.h);
  // Has to be set along with d.search: the ending says that the report got as far as the search,
  // and the search holds the word to take from it.
  d.ending = run_ending::searched;
  // Judges one decoding in both modes. What may differ is the section of the corrected word and
  // the explanation; the verdicts have to be equal.
  for (const solution_shown shown : {solution_shown::no, solution_shown::yes}) {
    const bool yes = shown == solution_shown::yes;
    SCOPED_TRACE(yes ? "shown" : "hidden");
    const self_check s = judge_solution(d, worked_right, shown);
    EXPECT_EQ(verdicts(s), verdicts({R, R, R, R, R, R, R}));
    // While the solution is hidden, the link stays at the ordinary section, because a link to the
    // search would give away how the report ends.
    EXPECT_STREQ(section_name(s.points[cor].section), yes ? "search" : "correction");
    // The quoted sentence comes from the report's own constant, so a change of its wording there
    // does not break this test, while a judgement that quotes something else does.
    EXPECT_EQ(
        s.explanation,
        yes ? "Исправленное алгеброй слово не проходит проверку синдромом, и отчёт "
              "находит слово полным перебором («" +
                  std::string(searched_sentence) +
                  "»): кодовое слово, отличающееся от принятого не более чем в "
                  "трёх символах. Корни, позиции и величины проверяются такими, какими "
                  "их получает алгебра, а исправленное слово — то, которое нашёл "
                  "перебор."
            : "");
  }
}

// Pins one complete unreadable message together with the column field. In "15 7 8 x" the two-digit
// code and the blanks put the x at character 8, counted from 1.
TEST(SelfCheck, UnreadableNamesTheColumn) {
  const self_check s = judge(worked, worked_with(sig, "15 7 8 x"));
  // The number is kept in a field of its own besides the message, so both have to agree on 8.
  EXPECT_EQ(s.points[sig].column, 8);
  EXPECT_EQ(
      s.points[sig].message,
      "Не удалось прочитать. Символ 8: строчная буква «x», а здесь должен стоять код "
      "элемента (число от 0 до 15) или степень вида a^k.");
}

// Pins the explanation for the different ways a report can end: decoded as usual, zero syndrome,
// methods that disagree, too few roots, and a search without a result. No answers are typed, so
// the text depends on the decoding and on whether the solution is shown.
TEST(SelfCheck, WhatTheExplanationSays) {
  // Holds the text expected after the solution is shown. The hidden text needs no member, as it is
  // empty for each of the cases.
  struct explanation_case {
    std::string line;
    std::string explanation;
  };
  // The last two endings leave the same things to judge, syndrome to positions without values or a
  // word, but give different reasons: roots missing from sigma, or a corrected word that fails the
  // syndrome check followed by an empty search.
  const explanation_case cases[] = {
      {worked, ""},
      {no_errors,
       "Синдром этого слова равен нулю: ошибок нет, и отчёт на этом заканчивается. "
       "Проверяются синдром (все его компоненты — 0), исправленное слово (оно совпадает "
       "с принятым) и, если они введены, sigma = 1 и omega = 0."},
      {"123456789ABCDEF A",
       "Для этого слова методы Сугиямы и ТБМ дают разные sigma или omega, и отчёт дальше "
       "не идёт: слово не декодируется. Проверяется только синдром."},
      {"174DD69F43D2E12 D",
       "Отчёт не находит у sigma столько различных корней, какова её степень, и дальше "
       "не "
       "идёт: слово не декодируется (в нём больше трёх ошибок). Проверяются синдром, "
       "sigma, omega, корни sigma, найденные перебором в разделе корней, и обратные к "
       "ним "
       "позиции; величин ошибок и исправленного слова нет."},
      {"0DD24CA5C3E6BC8 D",
       "Исправленное алгеброй слово не проходит проверку синдромом, а перебор не находит "
       "кодового слова: это слово не декодируется (в нём больше трёх ошибок). "
       "Проверяются синдром, sigma, omega, корни sigma, найденные перебором в разделе "
       "корней, и обратные к ним позиции; величин ошибок и исправленного слова нет."},
  };
  for (const explanation_case& c : cases) {
    // The line is streamed on failure because this loop sets no trace of its own.
    EXPECT_EQ(judge(c.line, {}).explanation, c.explanation) << c.line;
    // An explanation before the solution is shown would tell that the word has no errors or cannot
    // be decoded, which is part of the answer.
    EXPECT_EQ(judge(c.line, {}, solution_shown::no).explanation, "") << c.line;
  }
}

// ---- What each message says ---------------------------------------------------

struct message_case {
  // Names the case in the trace. Several cases share the same word and field, so the line alone
  // would not identify a failure.
  const char* what;
  std::string line;
  student_answers answers;
  int k;  // the checkpoint whose message is pinned
  // Compared as a whole, so a change in punctuation, number agreement or an added hint fails the
  // case.
  std::string message;
  // The text that section_name gives for the judgement's section. It may lie in an earlier part of
  // the report than the field suggests: for a zero syndrome, even sigma and the corrected word
  // link to "syndrome".
  const char* section;
  // Counted from 1 in characters for unreadable input. The default 0 stands for no column and is
  // what readable answers have to report.
  int column = 0;
  // Comes after column, so a hidden case has to write out the 0 for the column before it.
  solution_shown shown = solution_shown::yes;
};

// The second half of the message for a character that cannot start a code. It begins with the
// comma, so a case puts it straight after the description of the character found.
const std::string element_rule =
    ", а здесь должен стоять код элемента (число от 0 до 15) или степень вида a^k.";
// Sigma has degree 3 for this word although four symbols are wrong, so a typed sigma of degree 1
// is told apart by degree and not by coefficients.
const std::string four_errors = "C5D33694FA9AB16 A";
// The right omega ends in two zeros. They are coefficients of x^1 and x^0 and cannot be dropped:
// typing 8 alone is a constant and is judged as missing two zeros.
const std::string omega_free_zero = "89066D1E3252711 C";  // omega 8 0 0
// Its sigma 9 10 7 1 times 2 is 10 11 8 2. Typed next to the unscaled omega 13 15 8, it tests a
// pair in which one half has the factor.
const std::string sigma_9_10_7_1 = "37944D05BF09B1B A";   // omega 13 15 8

// Pins whole messages, section and column for one field per case. Hints replace the plain list of
// mismatches when the answer fits a known slip: another type's syndrome, exponents instead of
// codes, roots for positions, zeros missing or added at the end. Columns count characters, so the
// three-byte digit in "2 8 5 8 ５" is at 9. Hidden cases keep back the counts of roots and values,
// the right degree, the symbols that differ and omega's factor. Number agreement in Russian
// matters as well: 11 extra zeros take the plural and 21 the singular.
const message_case message_cases[] = {
    {"two syndrome components", worked, worked_with(syn, "2 8 5 9 6"), syn,
     "Неверно: не совпадают компоненты 1 и 2 (строки «1:» и «2:» раздела синдрома; "
     "последнее число записи — компонента 1).",
     "syndrome"},
    {"the syndrome of another type", worked, worked_with(syn, "11 0 2 8 5 8"), syn,
     "Неверно: это синдром этого слова для типа D, а слово — типа C (буква после слова): "
     "матрица H берётся для типа C.",
     "syndrome"},
    {"the syndrome of type A", worked, worked_with(syn, "8 5 8 5 15 6"), syn,
     "Неверно: это синдром этого слова для типа A, а слово — типа C (буква после слова): "
     "матрица H берётся для типа C.",
     "syndrome"},
    {"no syndrome component right", worked, worked_with(syn, "1 1 1 1 1 1"), syn,
     "Неверно: не совпадает ни одна компонента.", "syndrome"},
    // Three components are enough to name the type; one is not (below).
    {"three components of another type's syndrome",
     "E345FA5AF45735B A",
     {"3 1 10 0 0 0", "", "", "", "", "", ""},
     syn,
     "Неверно: это синдром этого слова для типа J, а слово — типа A (буква после "
     "слова): матрица H берётся для типа A.",
     "syndrome"},
    // The next type's syndrome of a codeword has one component: a chance match.
    {"a short syndrome gets no hint on the type",
     no_errors,
     {"8", "", "", "", "", "", ""},
     syn,
     "Неверно: не совпадает компонента 1 (строка «1:» раздела синдрома; последнее число "
     "записи — компонента 1).",
     "syndrome"},
    {"a no-break space separates", worked, worked_with(syn, "2 8 5\u00A08 5"), syn,
     "Верно.", "syndrome"},
    {"a three-byte character is one column", worked, worked_with(syn, "2 8 5 8 ５"), syn,
     "Не удалось прочитать. Символ 9: полноширинная цифра «５»" + element_rule,
     "syndrome", 9},
    {"bytes that are no text", worked, worked_with(syn, "2 \xC2 5"), syn,
     "Не удалось прочитать. Символ 3: байт с кодом 194" + element_rule, "syndrome", 3},
    {"the degree of sigma of a word with four errors",
     four_errors,
     {"", "12 1", "", "", "", "", ""},
     sig,
     "Неверно: степень вашей sigma — 1, а у sigma отчёта — 3.",
     "sugiyama"},
    {"one coefficient of sigma", worked, worked_with(sig, "15 7 9 1"), sig,
     "Неверно: не совпадает коэффициент при x^1.", "sugiyama"},
    {"two positions where the word has three", worked, worked_with(pos, "3 10"), pos,
     "Неверно: нужно 3 позиции, а введено 2 числа; 3 — не позиция ошибки.", "positions"},
    {"two positions where the word has one",
     "000000000000100 A",
     {"", "", "", "", "3 5", "", ""},
     pos,
     "Неверно: нужна 1 позиция, а введено 2 числа; 5 — не позиция ошибки.",
     "positions"},
    {"a letter right after the corrected word", worked,
     worked_with(cor, "00000C000070030G"), cor,
     "Не удалось прочитать. Символ 16: заглавная буква «G», а здесь слово уже кончилось: "
     "в "
     "нём 15 шестнадцатеричных цифр, как в code.txt.",
     "correction", 16},
    {"the free term of sigma", worked, worked_with(sig, "15 7 8 2"), sig,
     "Неверно: не совпадает коэффициент при x^0 (свободный член).", "sugiyama"},
    {"two coefficients of sigma", worked, worked_with(sig, "15 6 8 2"), sig,
     "Неверно: не совпадают коэффициенты при x^2 и x^0 (свободный член).", "sugiyama"},
    {"the multiplier of sigma", worked, worked_with(sig, "1 8 9 2"), sig,
     "Верно с точностью до множителя: это правильная sigma, умноженная на 2. Отчёт "
     "нормирует sigma так, чтобы её свободный член был равен 1 (умножает на eps); "
     "умножьте свою на 15.",
     "sugiyama"},
    {"omega with free term 0",
     omega_free_zero,
     {"", "", "8 0 0", "", "", "", ""},
     om,
     "Верно.",
     "sugiyama"},
    {"omega with free term 0, scaled with sigma",
     omega_free_zero,
     {"", "2 11 13 2", "9 0 0", "", "", "", ""},
     om,
     "Верно с точностью до множителя: это правильная omega, умноженная на 2, как и ваша "
     "sigma. Отчёт умножает omega на тот же eps, что и sigma, чтобы свободный член sigma "
     "был равен 1.",
     "sugiyama"},
    {"a scaled sigma with the exact omega",
     sigma_9_10_7_1,
     {"", "10 11 8 2", "13 15 8", "", "", "", ""},
     om,
     "Неверно: ваша omega — как в отчёте, без множителя, а sigma умножена на 2. sigma и "
     "omega умножаются на один и тот же eps: с такой sigma omega тоже умножается на 2.",
     "sugiyama"},
    {"the exact sigma with a scaled omega", worked, worked_with(om, "15 10 6"), om,
     "Неверно: ваша omega — правильная, умноженная на 2, а sigma — как в отчёте, без "
     "множителя. sigma и omega умножаются на один и тот же eps: с такой sigma omega "
     "пишется без множителя.",
     "sugiyama"},
    {"the degree of omega", worked, worked_with(om, "9 5"), om,
     "Неверно: степень вашей omega — 1, а у omega отчёта — 2.", "sugiyama"},
    {"a root too many", worked, worked_with(roo, "15 12 7 5"), roo,
     "Неверно: нужно 3 корня, а введено 4 числа; 5 — не корень sigma.", "roots"},
    {"roots written as exponents", worked, worked_with(roo, "14 11 6"), roo,
     "Неверно: это показатели степени, а не коды: корень a^k пишется кодом k + 1, как в "
     "строке «x1=…» отчёта. Прибавьте к каждому числу 1.",
     "roots"},
    {"three strangers among the positions", worked, worked_with(pos, "7 11 13"), pos,
     "Неверно: 7, 11 и 13 — не позиции ошибок.", "positions"},
    {"positions written as exponents", worked, worked_with(pos, "1 4 9"), pos,
     "Неверно: это показатели степени, а не коды: позиция a^k пишется кодом k + 1 — "
     "номером символа, считая с 1, как в строке «m1=…» отчёта. Прибавьте к каждому числу "
     "1.",
     "positions"},
    {"roots in the positions field", worked, worked_with(pos, "15 12 7"), pos,
     "Неверно: это корни x; позиции — обратные к ним, m = 1/x.", "positions"},
    {"a value at the student's position", worked,
     [] {
       // A right set of positions in an order different from the report's, which makes the
       // student's order the one the values are matched in.
       student_answers a = worked_with(pos, "10 2 5");
       // At the positions 10, 2 and 5 the right values are 12, 3 and 7. The last one is 8 instead,
       // so the message has to name position 5, the student's third, which is second in the
       // report.
       a[val] = "12 3 8";
       return a;
     }(),
     val, "Неверно: не совпадает величина при позиции 5.", "values"},
    {"values in the report's order", worked, worked_with(pos, ""), val,
     "Верно. Позиции не введены или неверны, поэтому величины сопоставлены с позициями "
     "отчёта в его порядке: e1 при m1, e2 при m2 и e3 при m3.",
     "values"},
    {"a value too few", worked, worked_with(val, "3 7"), val,
     "Неверно: нужно 3 величины, а введено 2 числа.", "values"},
    {"one symbol of the word", worked, worked_with(cor, "000000000000001"), cor,
     "Неверно: не совпадает 1 символ из 15 — символ 1 (нумерация с 1 справа, как у "
     "позиций).",
     "correction"},
    {"the received word", worked, worked_with(cor, "00000C000070030"), cor,
     "Неверно: не совпадают 3 символа из 15 — символы 2, 5 и 10 (нумерация с 1 справа, "
     "как у позиций). Это принятое слово без изменений.",
     "correction"},
    {"sixteen codes for the word", worked,
     worked_with(cor, "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), cor,
     "Неверно: в слове 15 символов, а введено 16 чисел (без ведущих нулей).",
     "correction"},
    {"the word's own type letter", worked, worked_with(cor, "000000000000000 C"), cor,
     "Верно.", "correction"},
    {"another type letter", worked, worked_with(cor, "000000000000000 d"), cor,
     "Не удалось прочитать. Символ 17: буква типа «d», а здесь может стоять только тип "
     "этого слова, C (или ничего).",
     "correction", 17},
    {"something after the type letter", worked, worked_with(cor, "000000000000000 C 1"),
     cor,
     "Не удалось прочитать. Символ 19: цифра «1», а здесь строка уже кончилась: после "
     "слова и буквы типа ничего не пишется.",
     "correction", 19},
    {"not a type letter", worked, worked_with(cor, "000000000000000 Ж"), cor,
     "Не удалось прочитать. Символ 17: русская буква «Ж», а здесь после 15 цифр слова "
     "может стоять только тип этого слова, C (или ничего).",
     "correction", 17},
    {"the word without errors links to the syndrome",
     no_errors,
     {"", "", "", "", "", "", "9C7733694CCA880"},
     cor,
     "Верно.",
     "syndrome"},
    {"a field the word without errors has not",
     no_errors,
     {"", "", "", "1", "", "", ""},
     roo,
     "Для этого слова не проверяется (см. пояснение).",
     "syndrome"},

    // A zero syndrome: the report ends there, and sigma = 1, omega = 0.
    {"no errors: sigma typed right links to the syndrome",
     zero_syndrome,
     {"", "1", "", "", "", "", ""},
     sig,
     "Верно.",
     "syndrome"},
    {"no errors: sigma of degree 3",
     zero_syndrome,
     {"", "15 7 8 1", "", "", "", "", ""},
     sig,
     "Неверно: степень вашей sigma — 3, а синдром этого слова равен нулю, поэтому sigma "
     "= 1.",
     "syndrome"},
    {"no errors: omega not zero",
     zero_syndrome,
     {"", "1", "9 5", "", "", "", ""},
     om,
     "Неверно: синдром этого слова равен нулю, поэтому omega = 0.",
     "syndrome"},
    {"no errors: omega 0 is not read as reversed",
     zero_syndrome,
     {"", "", "0", "", "", "", ""},
     om,
     "Верно.",
     "syndrome"},

    // More than three errors.
    {"past three errors: a real root of sigma",
     roots_6_13,
     {"", "", "", "13", "", "", ""},
     roo,
     "Неверно: нужно 2 корня, а введено 1 число.",
     "roots"},
    {"past three errors: a position from the enumeration's roots",
     roots_6_13,
     {"", "", "", "", "4 11", "", ""},
     pos,
     "Верно (порядок не важен).",
     "roots"},
    {"past three errors: no values",
     roots_6_13,
     {"", "", "", "", "", "1 2", ""},
     val,
     "Для этого слова не проверяется (см. пояснение): в нём больше трёх ошибок.",
     "values"},
    {"past three errors: no corrected word",
     roots_6_9,
     {"", "", "", "", "", "", "71D619CCF4AF601"},
     cor,
     "Для этого слова не проверяется (см. пояснение): в нём больше трёх ошибок.",
     "correction"},
    {"past three errors: the closed method's root 0",
     roots_6_9,
     {"", "", "", "0 0 0", "", "", ""},
     roo,
     "Неверно: нужно 2 корня, а введено 3 числа; повторяется 0; 0 — не корень sigma.",
     "roots"},

    // Lists right but for the zeros at their end.
    {"the syndrome without its trailing zero",
     "CBA7292BBCF3787 G",
     {"7 7 7 8 6", "", "", "", "", "", ""},
     syn,
     "Неверно: это правильная запись без нуля в конце. Опускать можно только ведущие "
     "нули: последнее число записи — компонента 1.",
     "syndrome"},
    {"the syndrome with a zero added", worked, worked_with(syn, "2 8 5 8 5 0"), syn,
     "Неверно: это правильная запись с лишним нулём в конце: последнее число записи — "
     "компонента 1.",
     "syndrome"},
    {"the syndrome with zeros added past its length", worked,
     worked_with(syn, "2 8 5 8 5 0 0"), syn,
     "Неверно: это правильная запись с 2 лишними нулями в конце: последнее число записи "
     "— компонента 1.",
     "syndrome"},
    // 11 takes the plural; 21 the singular, but the number is said.
    {"the syndrome with 11 zeros added", worked,
     worked_with(syn, "2 8 5 8 5 0 0 0 0 0 0 0 0 0 0 0"), syn,
     "Неверно: это правильная запись с 11 лишними нулями в конце: последнее число "
     "записи — компонента 1.",
     "syndrome"},
    {"the syndrome with 21 zeros added", worked,
     worked_with(syn, "2 8 5 8 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), syn,
     "Неверно: это правильная запись с 21 лишним нулём в конце: последнее число записи "
     "— компонента 1.",
     "syndrome"},
    {"omega without its two trailing zeros",
     omega_free_zero,
     {"", "", "8", "", "", "", ""},
     om,
     "Неверно: это правильная запись без 2 нулей в конце. Опускать можно только ведущие "
     "нули: последнее число записи — свободный член.",
     "sugiyama"},
    {"sigma with a zero added", worked, worked_with(sig, "15 7 8 1 0"), sig,
     "Неверно: это правильная запись с лишним нулём в конце: последнее число записи — "
     "свободный член.",
     "sugiyama"},
    {"the word in decimal without its trailing zero",
     one_error,
     {"", "", "", "", "", "", "9 12 7 7 3 3 6 9 4 12 12 10 8 8"},
     cor,
     "Неверно: это правильная запись без нуля в конце. Опускать можно только ведущие "
     "нули: последнее число записи — символ 1.",
     "correction"},

    // Positions that number no symbol: one sentence, whatever the number.
    {"position 0", worked, worked_with(pos, "2 5 0"), pos,
     "Неверно: 0 — не номер символа: позиции — номера символов от 1 до 15.", "positions"},
    {"position 16", worked, worked_with(pos, "2 5 16"), pos,
     "Неверно: 16 — не номер символа: позиции — номера символов от 1 до 15.",
     "positions"},
    {"positions far outside, each named once", worked,
     worked_with(pos, "0 16 4294967296 16"), pos,
     "Неверно: 0, 16 и 4294967296 — не номера символов: позиции — номера символов от 1 "
     "до 15.",
     "positions"},

    // omega without sigma: a multiple is no finding.
    {"omega scaled, sigma empty", worked,
     [] {
       // Takes sigma away, so there is nothing to compare the factor of omega with.
       student_answers a = worked_with(sig, "");
       // 14 9 5 times 2. With sigma empty the judgement can say that omega is right up to a
       // factor, but not whether the factor fits, so the message asks for sigma first.
       a[om] = "15 10 6";
       return a;
     }(),
     om,
     "Верно с точностью до множителя. omega проверяется вместе с sigma: введите sigma.",
     "sugiyama"},
    {"one error: any constant omega with sigma empty",
     one_error,
     {"", "", "5", "", "", "", ""},
     om,
     "Верно с точностью до множителя. omega проверяется вместе с sigma: введите sigma.",
     "sugiyama"},
    {"one error: a constant omega with sigma wrong",
     one_error,
     {"", "14 2", "5", "", "", "", ""},
     om,
     "Верно с точностью до множителя. omega проверяется вместе с sigma: исправьте sigma.",
     "sugiyama"},
    {"one error: a constant omega with sigma unreadable",
     one_error,
     {"", "1 x", "5", "", "", "", ""},
     om,
     "Верно с точностью до множителя. omega проверяется вместе с sigma: исправьте sigma.",
     "sugiyama"},
    {"values written as exponents", worked, worked_with(val, "2 6 11"), val,
     "Неверно: это показатели степени, а не коды: величина a^k пишется кодом k + 1, как "
     "в "
     "строке «e1=…» отчёта. Прибавьте к каждому числу 1.",
     "values"},

    // Before the solution is shown: nothing of the number of errors or the ending.
    {"hidden: the degree of sigma",
     four_errors,
     {"", "12 1", "", "", "", "", ""},
     sig,
     "Неверно: степень вашей sigma — 1, а у sigma этого слова она другая.",
     "sugiyama",
     0,
     solution_shown::no},
    {"hidden: the number of roots", worked, worked_with(roo, "15 12 7 5"), roo,
     "Неверно: у sigma другое число корней, не 4; 5 — не корень sigma.", "roots", 0,
     solution_shown::no},
    {"hidden: the number of values", worked, worked_with(val, "3 7"), val,
     "Неверно: нужно другое число величин, не 2.", "values", 0, solution_shown::no},
    {"hidden: values in the report's order", worked, worked_with(pos, ""), val,
     "Верно. Позиции не введены или неверны, поэтому величины сопоставлены с позициями "
     "отчёта в его порядке: e1 при m1 и так далее.",
     "values", 0, solution_shown::no},
    {"hidden: the received word", worked, worked_with(cor, "00000C000070030"), cor,
     "Неверно: это принятое слово без изменений.", "correction", 0, solution_shown::no},
    {"hidden: one symbol of the word", worked, worked_with(cor, "000000000000001"), cor,
     "Неверно: не совпадает 1 символ из 15.", "correction", 0, solution_shown::no},
    {"hidden: a field the word without errors has not",
     no_errors,
     {"", "", "", "1", "", "", ""},
     roo,
     "Неверно: для этого слова такого значения нет.",
     "syndrome",
     0,
     solution_shown::no},
    {"hidden: a zero syndrome's sigma",
     zero_syndrome,
     {"", "1", "0", "", "", "", ""},
     sig,
     "Верно.",
     "syndrome",
     0,
     solution_shown::no},
    {"hidden: a zero syndrome's sigma of degree 3",
     zero_syndrome,
     {"", "15 7 8 1", "", "", "", "", ""},
     sig,
     "Неверно: степень вашей sigma — 3, а у sigma этого слова она другая.",
     "syndrome",
     0,
     solution_shown::no},
    {"hidden: omega not zero",
     zero_syndrome,
     {"", "", "9 5", "", "", "", ""},
     om,
     "Неверно: степень вашей omega — 1, а у omega этого слова она другая.",
     "syndrome",
     0,
     solution_shown::no},
    {"hidden: no values past three errors, no reason given",
     roots_6_13,
     {"", "", "", "", "", "1 2", ""},
     val,
     "Для этого слова не проверяется.",
     "values",
     0,
     solution_shown::no},
    {"hidden: the received word with its type letter", worked,
     worked_with(cor, "00000C000070030 C"), cor,
     "Неверно: это принятое слово без изменений.", "correction", 0, solution_shown::no},
    {"hidden: omega's factor is not told", worked, worked_with(om, "15 10 6"), om,
     "Неверно: ваша omega — правильная, умноженная на множитель, а sigma — как в отчёте, "
     "без множителя. sigma и omega умножаются на один и тот же eps: с такой sigma omega "
     "пишется без множителя.",
     "sugiyama", 0, solution_shown::no},
    {"hidden: sigma's factor is the student's own free term", worked,
     [] {
       // The same pair as in the verdict table, sigma times 2 and omega times 3, here with the
       // solution hidden.
       student_answers a = worked_right;
       // The free term of the right sigma is 1, so the typed free term 2 is the factor itself.
       // Naming it reveals nothing that the student did not write.
       a[sig] = "1 8 9 2";
       // The factor 3 of this omega follows only from the right omega, so the hidden message
       // speaks of a factor without giving its number.
       a[om] = "1 11 7";
       return a;
     }(),
     om,
     "Неверно: ваша omega — правильная, умноженная на множитель, а sigma — на 2. sigma и "
     "omega умножаются на один и тот же eps: с такой sigma omega тоже умножается на 2.",
     "sugiyama", 0, solution_shown::no},
    {"hidden: exponents for positions give no position", worked,
     worked_with(pos, "1 4 9"), pos,
     "Неверно: это показатели степени, а не коды: позиция a^k пишется кодом k + 1 — "
     "номером символа, считая с 1, как в строке «m1=…» отчёта. Прибавьте к каждому числу "
     "1.",
     "positions", 0, solution_shown::no},
    {"hidden: exponents for values", worked, worked_with(val, "2 6 11"), val,
     "Неверно: это показатели степени, а не коды: величина a^k пишется кодом k + 1, как "
     "в "
     "строке «e1=…» отчёта. Прибавьте к каждому числу 1.",
     "values", 0, solution_shown::no},
    {"hidden: a position outside", worked, worked_with(pos, "2 5 16"), pos,
     "Неверно: 16 — не номер символа: позиции — номера символов от 1 до 15.", "positions",
     0, solution_shown::no},
    {"hidden: a constant omega with sigma empty",
     one_error,
     {"", "", "5", "", "", "", ""},
     om,
     "Верно с точностью до множителя. omega проверяется вместе с sigma: введите sigma.",
     "sugiyama",
     0,
     solution_shown::no},
    // Its report ends at the syndrome: no section after it to send to.
    {"hidden: the word without errors links to the syndrome",
     no_errors,
     {"", "", "", "", "", "", "9C7733694CCA880"},
     cor,
     "Верно.",
     "syndrome",
     0,
     solution_shown::no},
};

// Checks one judgement per case and leaves the other fields of the same answer sheet to the
// verdict tests. The default for shown is yes, as in the table of verdicts.
TEST(SelfCheck, WhatEachMessageSays) {
  for (const message_case& c : message_cases) {
    SCOPED_TRACE(c.what);
    const self_check s = judge(c.line, c.answers, c.shown);
    // A reference into s, which is why the judgement is kept in a named variable for the length of
    // the loop body.
    const checkpoint_judgement& j = s.points[c.k];
    EXPECT_EQ(j.message, c.message);
    EXPECT_STREQ(section_name(j.section), c.section);
    // Also checked for readable answers, where it has to be 0; a column left over there would
    // point at a character without a fault.
    EXPECT_EQ(j.column, c.column);
  }
}

// ---- How a field is read ------------------------------------------------------

// One field of the worked example typed as a student may type it: what the
// reader makes of it, whole message and column.
struct reader_case {
  // The description goes into the trace. For invisible or look-alike characters it is the part of
  // a failure that tells the cases apart on screen.
  const char* what;
  // The field decides how the text is read: the corrected word accepts fifteen hex digits and a
  // type letter besides a list of codes, the other fields only codes and powers.
  int k;
  std::string text;
  // Separates text that could not be read from text that was read and judged wrong, such as eleven
  // numbers for a syndrome of six components.
  verdict result;
  std::string message;
  int column = 0;
};

// The same rule as in element_rule but without the leading comma and words, because the cases here
// write that joint themselves before appending it.
const std::string element_code_rule =
    "должен стоять код элемента (число от 0 до 15) или степень вида a^k.";

// Most of the cases settle where reading stops and what is expected there. In the word field,
// eight hex digits make the text a word, since that is more than half of 15, while seven are still
// read as codes; a Russian look-alike or an invisible character next to a hex digit makes it a
// word sooner. A list of codes shorter than 15 is filled with zeros on the left, so ten codes
// starting with 1 put that 1 at symbol 10. Blanks, commas, semicolons and line ends separate
// codes.
const reader_case reader_cases[] = {
    {"semicolons separate", sig, "15;7;8;1", R, "Верно."},
    {"codes on lines of their own, with a Windows line end", sig, "15\n7\r\n8\n1", R,
     "Верно."},
    {"nothing but blanks", sig, " \t ", E, "Поле пусто — не проверяется."},
    {"a number past any integer type", sig, "4294967296 7 8 1", U,
     "Не удалось прочитать. Символ 1: число 4294967296 — не код элемента: коды от 0 до "
     "15, степени пишутся как a^k.",
     1},
    {"a letter glued to a number", sig, "15x 7 8 1", U,
     "Не удалось прочитать. Символ 3: строчная буква «x», а здесь должна стоять цифра "
     "или пробел.",
     3},
    {"a letter glued to the exponent of a power", roo, "a^2x 12 7", U,
     "Не удалось прочитать. Символ 4: строчная буква «x», а здесь должна стоять цифра "
     "или пробел.",
     4},
    {"a letter glued to a without ^", roo, "ax 12 7", U,
     "Не удалось прочитать. Символ 2: строчная буква «x», а здесь должен стоять знак ^ "
     "или пробел.",
     2},
    {"a power without its exponent", roo, "a^ 12 7", U,
     "Не удалось прочитать. Символ 3: пробел, а здесь должен стоять показатель степени: "
     "целое число.",
     3},
    {"a power cut off after ^", roo, "12 7 a^", U,
     "Не удалось прочитать. Символ 8: строка кончилась, а здесь должен стоять показатель "
     "степени: целое число.",
     8},
    {"a lone letter", sig, "x", U,
     "Не удалось прочитать. Символ 1: строчная буква «x», а здесь " + element_code_rule,
     1},
    {"the received word after a comma is judged, not refused", cor, ",00000C000070030", W,
     "Неверно: не совпадают 3 символа из 15 — символы 2, 5 и 10 (нумерация с 1 справа, "
     "как у позиций). Это принятое слово без изменений."},
    {"ten codes are a word with leading zeros left out", cor, "1 0 0 0 0 0 0 0 0 0", W,
     "Неверно: не совпадает 1 символ из 15 — символ 10 (нумерация с 1 справа, как у "
     "позиций)."},
    {"the word as powers, the first one a^0", cor, "a^0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", W,
     "Неверно: не совпадает 1 символ из 15 — символ 15 (нумерация с 1 справа, как у "
     "позиций)."},
    {"Russian letters drawn like hex digits, but no digit, are no word", cor, "ВСЕ", U,
     "Не удалось прочитать. Символ 1: русская буква «В», а здесь " + element_code_rule,
     1},
    // A word has more hex digits than half of its 15.
    {"seven hex digits and a letter are codes", cor, "0000000x", U,
     "Не удалось прочитать. Символ 8: строчная буква «x», а здесь должна стоять цифра "
     "или пробел.",
     8},
    {"eight hex digits and a letter are a word", cor, "00000000x", U,
     "Не удалось прочитать. Символ 9: строчная буква «x», а здесь должна стоять "
     "шестнадцатеричная цифра слова: 0–9 или A–F.",
     9},
    // A Russian twin of a hex digit or an invisible character is no odd one:
    // with a hex digit, however few, the text is still a word.
    {"a short word with a Russian letter", cor, "00С", U,
     "Не удалось прочитать. Символ 3: русская «С» — здесь нужна латинская C.", 3},
    {"a short word with an invisible character", cor, "00\u200B0", U,
     "Не удалось прочитать. Символ 3: невидимый символ U+200B, а здесь должна стоять "
     "цифра слова: невидимый символ надо стереть.",
     3},
    {"five symbols of the word differ", cor, "000000000011111", W,
     "Неверно: не совпадают 5 символов из 15."},
    {"a sixteenth hex digit", cor, "0000000000000001", U,
     "Не удалось прочитать. Символ 16: лишняя цифра «1», а здесь слово уже кончилось: в "
     "нём 15 шестнадцатеричных цифр, как в code.txt.",
     16},
    {"ten hex digits and a comma", cor, "0000000000 ,", U,
     "Не удалось прочитать. Символ 11: пробел, а здесь должна стоять ещё одна цифра: в "
     "слове их 15, как в code.txt.",
     11},
    {"a letter past J after the word", cor, "000000000000000 K", U,
     "Не удалось прочитать. Символ 17: заглавная буква «K», а здесь после 15 цифр слова "
     "может стоять только тип этого слова, C (или ничего).",
     17},
    {"the type letter and a comma", cor, "000000000000000 C,", R, "Верно."},
    {"a digit glued to the type letter", cor, "000000000000000 C1", U,
     "Не удалось прочитать. Символ 18: цифра «1», а здесь строка уже кончилась: после "
     "слова и буквы типа ничего не пишется.",
     18},
    {"eleven numbers", syn, "1 1 1 1 1 1 1 1 1 1 1", W,
     "Неверно: у синдрома 6 компонент, а введено 11 чисел (без ведущих нулей)."},
    {"seven numbers", syn, "1 2 8 5 8 5 0", W,
     "Неверно: у синдрома 6 компонент, а введено 7 чисел (без ведущих нулей)."},
    {"the syndrome with a leading zero and a zero added", syn, "0 2 8 5 8 5 0", W,
     "Неверно: это правильная запись с лишним нулём в конце: последнее число записи — "
     "компонента 1."},
    {"five components of six differ", syn, "3 2 1 1 1 1", W,
     "Неверно: не совпадают компоненты 1, 2, 3, 4 и 6 (строки «1:», «2:», «3:», «4:» и "
     "«6:» раздела синдрома; последнее число записи — компонента 1)."},
    {"three coefficients of sigma differ", sig, "1 1 1 1", W,
     "Неверно: не совпадают коэффициенты при x^3, x^2 и x^1."},
    {"no coefficient of sigma matches", sig, "14 6 9 2", W,
     "Неверно: не совпадает ни один коэффициент."},
    {"sigma zero", sig, "0", W, "Неверно: это нулевой многочлен, а sigma нулю не равна."},
    {"omega zero", om, "0 0", W,
     "Неверно: это нулевой многочлен, а omega нулю не равна."},
    {"omega lowest power first", om, "5 9 14", W,
     "Неверно: это перевернутая omega (omega_r из раздела величин ошибок). Отчёт пишет "
     "omega со старшей степени."},
    {"omega lowest power first, a zero for x^3 at its end", om, "5 9 14 0", W,
     "Неверно: это перевернутая omega (omega_r из раздела величин ошибок). Отчёт пишет "
     "omega со старшей степени."},
    {"sigma lowest power first, a zero for x^4 at its end", sig, "1 8 7 15 0", W,
     "Неверно: это перевернутая sigma (sigma_r из раздела величин ошибок). Отчёт пишет "
     "sigma со старшей степени, последним стоит свободный член."},
    {"the syndrome lowest power first", syn, "5 8 5 8 2", W,
     "Неверно: компоненты записаны в обратном порядке. Отчёт печатает синдром со "
     "старшей степени: первой идёт компонента 6, последней — компонента 1."},
    {"a root too few", roo, "15 12", W, "Неверно: нужно 3 корня, а введено 2 числа."},
    {"a Russian letter drawn like a hex digit", cor, "185F7310561А88F", U,
     "Не удалось прочитать. Символ 12: русская «А» — здесь нужна латинская A.", 12},
    {"a Russian small letter drawn like a hex digit", cor, "185f7310561a88fс", U,
     "Не удалось прочитать. Символ 16: русская «с» — здесь нужна латинская c.", 16},
    // Every other Russian letter drawn like a hex digit or a type letter.
    {"a Russian В for B", cor, "185F7310561В88F", U,
     "Не удалось прочитать. Символ 12: русская «В» — здесь нужна латинская B.", 12},
    {"a Russian Е for E", cor, "185F7310561Е88F", U,
     "Не удалось прочитать. Символ 12: русская «Е» — здесь нужна латинская E.", 12},
    {"a Russian small а for a", cor, "185f7310561а88f", U,
     "Не удалось прочитать. Символ 12: русская «а» — здесь нужна латинская a.", 12},
    {"a Russian small е for e", cor, "185f7310561е88f", U,
     "Не удалось прочитать. Символ 12: русская «е» — здесь нужна латинская e.", 12},
    {"a Russian Н as the type letter", cor, "000000000000000 Н", U,
     "Не удалось прочитать. Символ 17: русская «Н» — здесь нужна латинская H.", 17},
    {"a letter past F as the last digit of the word", cor, "00000C00007003G", U,
     "Не удалось прочитать. Символ 15: заглавная буква «G», а здесь должна стоять "
     "шестнадцатеричная цифра слова: 0–9 или A–F.",
     15},
    {"a lower-case g as the last digit of the word", cor, "00000c00007003g", U,
     "Не удалось прочитать. Символ 15: строчная буква «g», а здесь должна стоять "
     "шестнадцатеричная цифра слова: 0–9 или A–F.",
     15},
    {"Latin O for zero in the word", cor, "00000C0OOO7OO3O", U,
     "Не удалось прочитать. Символ 8: заглавная буква «O», а здесь должна стоять "
     "шестнадцатеричная цифра слова: 0–9 или A–F.",
     8},
    {"a Russian type letter", cor, "000000000000000 С", U,
     "Не удалось прочитать. Символ 17: русская «С» — здесь нужна латинская C.", 17},
    {"a byte order mark before the word", cor, "\uFEFF000000000000000", U,
     "Не удалось прочитать. Символ 1: метка порядка байтов (невидимый символ U+FEFF), а "
     "здесь должна стоять цифра слова: невидимый символ надо стереть.",
     1},
    {"a zero-width space inside the word", cor, "00000\u200B0000000000", U,
     "Не удалось прочитать. Символ 6: невидимый символ U+200B, а здесь должна стоять "
     "цифра слова: невидимый символ надо стереть.",
     6},
    {"a byte order mark after the word", cor, "000000000000000\uFEFF", U,
     "Не удалось прочитать. Символ 16: метка порядка байтов (невидимый символ U+FEFF), а "
     "здесь слово уже кончилось: невидимый символ надо стереть.",
     16},
    {"a no-break space inside the word", cor, "00000\u00A00000000000", U,
     "Не удалось прочитать. Символ 6: неразрывный пробел, а здесь должна стоять ещё одна "
     "цифра: в слове их 15, как в code.txt.",
     6},
    {"a zero-width space before the type letter", cor, "000000000000000 \u200BC", U,
     "Не удалось прочитать. Символ 17: невидимый символ U+200B, а здесь после 15 цифр "
     "слова может стоять только тип этого слова, C (или ничего).",
     17},
    {"a zero-width space between codes", sig, "15 7\u200B 8 1", U,
     "Не удалось прочитать. Символ 5: невидимый символ U+200B, а здесь должна стоять "
     "цифра или пробел.",
     5},
    {"the word «тип» after the word", cor, "000000000000000 тип C", U,
     "Не удалось прочитать. Символ 17: «тип», а здесь может стоять только тип этого "
     "слова, C (или ничего).",
     17},
    {"the word «тип» and a no-break space after the word", cor,
     "000000000000000 тип\u00A0C", U,
     "Не удалось прочитать. Символ 17: «тип», а здесь может стоять только тип этого "
     "слова, C (или ничего).",
     17},
    // Quoted, the byte would not be text: it is named where it stands.
    {"a byte that is no text in a word after the word", cor, "000000000000000 x\xC2y", U,
     "Не удалось прочитать. Символ 18: байт с кодом 194, а здесь после 15 цифр слова "
     "может стоять только тип этого слова, C (или ничего).",
     18},
    {"a word after the word that starts with a type letter", cor, "000000000000000 hex",
     U,
     "Не удалось прочитать. Символ 17: «hex», а здесь может стоять только тип этого "
     "слова, C (или ничего).",
     17},
    {"two letters after the word", cor, "000000000000000 ab", U,
     "Не удалось прочитать. Символ 17: «ab», а здесь может стоять только тип этого "
     "слова, C (или ничего).",
     17},
    {"two roots twice", roo, "15 15 12 12", W,
     "Неверно: нужно 3 корня, а введено 4 числа; повторяются 15 и 12."},
};

// Types one field and leaves six empty, so the message comes from reading and judging that field
// by itself.
TEST(SelfCheck, HowAFieldIsRead) {
  for (const reader_case& c : reader_cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case; text left from the previous case would bring a second typed field
    // into the judgement.
    student_answers a;
    a[c.k] = c.text;
    // Copies the one judgement out, because the self_check returned by judge is gone at the end of
    // this statement.
    const checkpoint_judgement j = judge(worked, a).points[c.k];
    // The verdict's name is streamed, as the enum itself says little when the comparison fails.
    EXPECT_EQ(j.result, c.result) << verdict_name(j.result);
    EXPECT_EQ(j.message, c.message);
    EXPECT_EQ(j.column, c.column);
  }
}

// A codeword's syndrome is zero: two components typed non-zero are those
// two, and no other type's syndrome.
TEST(SelfCheck, ComponentsOfAZeroSyndrome) {
  student_answers a;
  // The last number is component 1, so 8 is component 6 and 3 is component 5; the four zeros are
  // right. The message names them in ascending order, 5 before 6.
  a[syn] = "8 3 0 0 0 0";
  EXPECT_EQ(judge("000000001C28BFD C", a).points[syn].message,
            "Неверно: не совпадают компоненты 5 и 6 (строки «5:» и «6:» раздела "
            "синдрома; последнее число записи — компонента 1).");
}

// Sigma and omega have right answers for this word, 1 and 0, but its report ends before printing
// them. Their right_value therefore stays empty in both modes, not only while the solution is
// hidden.
TEST(SelfCheck, AWordWithoutErrorsHidesTheKeyEquation) {
  for (const solution_shown shown : {solution_shown::no, solution_shown::yes}) {
    const self_check s = judge(no_errors, {}, shown);
    EXPECT_EQ(s.points[sig].right_value, "");
    EXPECT_EQ(s.points[om].right_value, "");
  }
}

// ---- Before the solution is shown --------------------------------------------

// The page checks an exercise before its report or answer is shown: words
// with 0 to 3 errors then look alike but for what is typed.
TEST(SelfCheck, BeforeTheSolutionNothingIsSetAside) {
  // A fixed seed makes the sequence of raw numbers the same in each run, so a failing line can be
  // reproduced.
  std::mt19937 rng(17);
  // Starts at 0 on purpose: the word without errors is the one whose shorter report could give it
  // away before the solution is shown.
  for (int errors = 0; errors <= 3; ++errors) {
    const task_exercise e = *make_exercise(rng, -1, errors);
    // Goes through the text form of the exercise, so the word is parsed again by judge just like a
    // line from a table.
    const std::string line = task_code_line(e);
    SCOPED_TRACE(line);
    const self_check blank = judge(line, {}, solution_shown::no);
    // With the solution shown, an empty root, position or value of a word without errors would be
    // not applicable. Hidden, it has to be plainly empty, the same as for a word with errors.
    EXPECT_EQ(verdicts(blank), verdicts({E, E, E, E, E, E, E}));
    EXPECT_EQ(blank.explanation, "");
    // The algebra's sections, but that a report that ends at the zero
    // syndrome has no other.
    const char* const sections[] = {"syndrome",  "sugiyama", "sugiyama",  "roots",
                                    "positions", "values",   "correction"};
    // For no errors the expected section is the syndrome at each checkpoint, as the report has
    // nothing after it.
    for (int k = 0; k < checkpoint_count; ++k)
      EXPECT_STREQ(section_name(blank.points[k].section),
                   errors == 0 ? "syndrome" : sections[k]);

    // A single 1 can be read in each of the fields: as a code, as a constant polynomial, or as a
    // corrected word with its leading zeros left out. No verdict is then hidden behind unreadable
    // text.
    const self_check typed =
        judge(line, {"1", "1", "1", "1", "1", "1", "1"}, solution_shown::no);
    // A refusal to judge a typed value would reveal that the word has no such value, so for 0 to 3
    // errors the judgement has to give another verdict.
    for (const checkpoint_judgement& j : typed.points)
      EXPECT_NE(j.result, verdict::not_applicable) << checkpoint_name(j.point);
    EXPECT_EQ(typed.explanation, "");
  }
}

// ---- Generated words, answered from the textbook formulas ------------------

// What a student computes by hand for a word with errors: S_j is the
// received word at alpha^(type + j - 1); sigma is the product of (1 + X x)
// over the locators X (code = symbol number); omega = sigma S mod x^6; the
// roots are 1/X; the values are the generator's, at ascending positions.
struct hand_work {
  // Coefficient i belongs to x^i, so syndrome[0] is component 1, which is printed last.
  gf_poly syndrome, sigma, omega;
  // Three parallel lists: index i in each belongs to the same error, and the values are right only
  // together with the positions in this order.
  gf_list roots, positions, values;
};

// Computes the expected answers from the generator's own positions and values instead of the
// decoder's results, so an error in the decoder cannot confirm itself. It expects at most three
// errors, the number for which the formulas and the report agree.
hand_work by_hand(const task_exercise& e) {
  hand_work h;
  // Component j + 1 is the received word at a^(type + j), with a = gf_c2. For type C, which is 2,
  // the points run from a^2 to a^7; the worked word gives 5 at a^2, the last number of "2 8 5 8
  // 5".
  for (int j = 0; j < 6; ++j)
    h.syndrome[j] = e.received.eval(gf_pow(gf_c2, e.g_type + j));
  // The empty product is 1. Without errors the loop below does not run and sigma stays 1, the
  // answer expected for a zero syndrome.
  h.sigma[0] = gf_c1;
  // Multiplies in one factor 1 + X x per error. For the positions 2, 5 and 10 the leading
  // coefficient is a^1 * a^4 * a^9 = a^14, code 15, as in sigma "15 7 8 1".
  for (int i = 0; i < e.error_count(); ++i) {
    gf_poly factor;
    factor[0] = gf_c1;
    // A position needs no conversion to its locator: symbol number c is the coefficient of
    // x^(c-1), its locator is a^(c-1), and the code of that element is c.
    factor[1] = e.positions[i];
    h.sigma = h.sigma * factor;
    // The factor 1 + X x is zero at x = 1/X, because addition and subtraction are the same in this
    // field. Positions are symbol numbers from 1, so the division is not by zero.
    h.roots.push_back(gf_div(gf_c1, e.positions[i]));
  }
  // The full product still has terms from x^6 upwards. Since sigma's free term is 1, omega's free
  // term equals component 1: 5 in both for the worked example.
  h.omega = h.sigma * h.syndrome;
  // Taking the product mod x^6 means clearing the coefficients from 6 on; left in, they would be
  // written out as leading numbers and give omega a wrong degree.
  for (int i = 6; i < gf_poly::capacity; ++i) h.omega[i] = gf_c0;
  h.positions = e.positions;
  h.values = e.values;
  return h;
}

// Writes the computed values in the order of the fields, polynomials from the highest power down.
// The last field is the codeword that was sent, in hex, not the received word.
student_answers hand_answers(const task_exercise& e) {
  const hand_work h = by_hand(e);
  return {codes_text(h.syndrome), codes_text(h.sigma),     codes_text(h.omega),
          codes_text(h.roots),    codes_text(h.positions), codes_text(h.values),
          word_to_hex(e.codeword)};
}

// The exercise whose received word is `received`, sent as `codeword`.
task_exercise exercise_of(const std::string& received, const std::string& codeword) {
  // Filled by hand from two code lines, so words picked for these tests can use by_hand in the
  // same way as generated ones.
  task_exercise e;
  const code_line r = *parse_code_line(received).line;
  // The type is taken from the received line; the letter on the codeword's line is not used, so
  // both have to be of the same type.
  e.g_type = r.g_type;
  e.received = r.word;
  e.codeword = parse_code_line(codeword).line->word;
  // Recovers the errors by comparing the words symbol by symbol. From no_errors to one_error there
  // is one change, symbol 14 with the value 2.
  for (const symbol_change& c : changed_symbols(e.codeword, e.received)) {
    // A symbol number is also the code of its locator, so it goes into the positions unchanged.
    // Position and value are appended together to keep the two lists parallel.
    e.positions.push_back(gf_elem::from_int(c.symbol));
    e.values.push_back(c.value);
  }
  return e;
}

// Words with one and two errors, where the lists are shorter than the usual three. It pins the
// singular and dual forms of the count messages and the hint about the order of values.
TEST(SelfCheck, ListsAsLongAsTheErrorsAreMany) {
  struct count_case {
    std::string line;
    student_answers answers;  // syndrome sigma omega roots positions values corrected
    std::array<verdict, checkpoint_count> expected;
    // Braces left empty make these null pointers, which skips the message checks for the whole
    // case.
    std::array<const char*, checkpoint_count> messages;  // null: not pinned
  };
  const task_exercise one = exercise_of(one_error, no_errors);
  // The value 9 belongs to position 14 and 13 to position 15. The case that types the positions as
  // 15 14 with two.values expects both values to be found in each other's place, so the list has
  // to read 9 13.
  const task_exercise two = exercise_of(two_errors, no_errors);
  const count_case cases[] = {
      {one_error, hand_answers(one), {R, R, R, R, R, R, R}, {}},
      {two_errors, hand_answers(two), {R, R, R, R, R, R, R}, {}},
      {one_error,
       {"", "14 1 1", "", "3 5", "", "2 2", ""},
       {E, W, E, W, E, W, E},
       {nullptr, "Неверно: степень вашей sigma — 2, а у sigma отчёта — 1.", nullptr,
        "Неверно: нужен 1 корень, а введено 2 числа; 5 — не корень sigma.", nullptr,
        "Неверно: нужна 1 величина, а введено 2 числа. Позиции не введены или неверны, "
        "поэтому величины сопоставлены с позициями отчёта в его порядке: e1 при m1.",
        nullptr}},
      // The positions typed in another order, the values left in the report's.
      {two_errors,
       {"", "", "", "", "15 14", codes_text(two.values), ""},
       {E, E, E, E, R, W, E},
       {nullptr, nullptr, nullptr, nullptr, "Верно (порядок не важен).",
        "Неверно: не совпадают величины при позиции 15 и при позиции 14. Сами величины "
        "верны, но стоят не при своих позициях: каждая пишется в том же порядке, что и "
        "позиции.",
        nullptr}},
      {two_errors,
       {"", "", "", "", "", "5 6 7", ""},
       {E, E, E, E, E, W, E},
       {nullptr, nullptr, nullptr, nullptr, nullptr,
        "Неверно: нужно 2 величины, а введено 3 числа. Позиции не введены или неверны, "
        "поэтому величины сопоставлены с позициями отчёта в его порядке: e1 при m1 и e2 "
        "при m2.",
        nullptr}},
  };
  for (const count_case& c : cases) {
    // Several cases use the same word, so the trace adds sigma and the values to tell them apart.
    SCOPED_TRACE(c.line + " " + c.answers[sig] + " / " + c.answers[val]);
    const self_check s = judge(c.line, c.answers);
    EXPECT_EQ(verdicts(s), verdicts(c.expected));
    for (int k = 0; k < checkpoint_count; ++k)
      if (c.messages[k]) {
        EXPECT_EQ(s.points[k].message, c.messages[k]) << k;
      }
  }
}

// Compares the judgement with answers worked out from the formulas, then checks that a single
// changed value is noticed and located.
TEST(SelfCheck, GeneratedWordsAnsweredByHand) {
  std::mt19937 rng(15);
  for (int n = 0; n < 30; ++n) {
    // n % 10 picks the type and 1 + n % 3 the number of errors. As 10 and 3 have no common factor,
    // the 30 rounds meet each pair of type A to J and 1 to 3 errors exactly once; another number
    // of rounds would lose that.
    const task_exercise e = *make_exercise(rng, n % 10, 1 + n % 3);
    const std::string line = task_code_line(e);
    SCOPED_TRACE(line);
    const student_answers right = hand_answers(e);
    const self_check s = judge(line, right);
    // Up to three errors the seven fields apply, so any empty or inapplicable verdict here is a
    // failure too.
    EXPECT_EQ(verdicts(s), verdicts({R, R, R, R, R, R, R}));
    EXPECT_EQ(s.first_wrong, std::nullopt);
    EXPECT_EQ(s.explanation, "");

    // One value changed: that one is wrong, and it is the first wrong.
    student_answers changed = right;
    gf_list values = e.values;
    // Goes to the next non-zero code: 7 becomes 8 and 15 becomes 1. The result is never 0 and
    // never the old value, so the changed answer is certain to be wrong.
    values[0] = gf_elem::from_int(values[0].code() % 15 + 1);
    changed[val] = codes_text(values);
    const self_check c = judge(line, changed);
    // The positions remain right, so the fault may not spread to any field besides the values.
    EXPECT_EQ(verdicts(c), verdicts({R, R, R, R, R, W, R}));
    EXPECT_EQ(c.first_wrong, checkpoint::values);
    // Values are matched with the typed positions, so the message has to name the first typed one.
    // The text searched for includes the words before the number, as a bare digit could occur
    // elsewhere in the message.
    EXPECT_NE(c.points[val].message.find("при позиции " +
                                         std::to_string(e.positions[0].code())),
              std::string::npos)
        << c.points[val].message;
  }
}

// Random words, most of them past three errors. Whatever the closed
// method makes of sigma, a root the enumeration lists is never called no
// root, its inverse never no position, and 0 is never a position.
TEST(SelfCheck, RandomWordsJudgeSigmasOwnRoots) {
  // Fixed for repeatable words. The count of words past three errors checked at the end depends on
  // this sequence.
  std::mt19937 rng(18);
  int past_three = 0;
  for (int n = 0; n < 300; ++n) {
    gf_poly word;
    // The 15 symbols are drawn independently, so the word is not built from a codeword and its
    // number of errors is unknown beforehand.
    for (int i = 0; i < code_length; ++i)
      word[i] = gf_elem::from_int(static_cast<int>(rng() % field_size));
    const int g_type = static_cast<int>(rng() % type_count);
    const decoding d = decode(word, g_type);
    // A report that ended at the syndrome or where the methods disagree has no root finding, and
    // so no enumerated roots to judge.
    if (!d.root_finding) continue;
    // The two endings without a corrected word that still have roots: too few roots found, or a
    // search that found nothing.
    const bool beyond =
        d.ending == run_ending::roots_failed || d.ending == run_ending::search_failed;
    // Adds 1 for true and 0 for false.
    past_three += beyond;
    SCOPED_TRACE(word_to_hex(word) + " " + type_letter(g_type));
    gf_list enumerated;
    // Zeros are dropped: 0 is no root of sigma, whose free term is not zero, and it has no inverse
    // to serve as a position.
    for (const gf_elem x : d.root_finding->enumerated)
      if (x != gf_c0) enumerated.push_back(x);
    for (const solution_shown shown : {solution_shown::no, solution_shown::yes}) {
      // Types one root and its inverse alone. The number of roots may then be wrong, as with 13
      // for the roots 6 and 13, so the verdict is not checked; the message just may not call the
      // number itself a stranger.
      for (const gf_elem x : enumerated) {
        student_answers a;
        a[roo] = std::to_string(x.code());
        // The typed position is the inverse computed here, not one read from the closed method,
        // whose result can differ past three errors.
        a[pos] = std::to_string(gf_div(gf_c1, x).code());
        const self_check s = judge_solution(d, a, shown);
        EXPECT_EQ(s.points[roo].message.find("не корень"), std::string::npos)
            << s.points[roo].message;
        // The search text stops inside the word, so it covers both the singular and the plural
        // form of "not a position".
        EXPECT_EQ(s.points[pos].message.find("не позиц"), std::string::npos)
            << s.points[pos].message;
      }
      student_answers zeros;
      // Repeats what the closed method can produce when it divides by a zero coefficient: three
      // roots and three positions equal to 0.
      zeros[roo] = zeros[pos] = zeros[val] = "0 0 0";
      const self_check z = judge_solution(d, zeros, shown);
      EXPECT_NE(z.points[pos].result, verdict::right);
      // The rest holds only past three errors. A word that was decoded has values and a corrected
      // word, and these are judged as usual.
      if (!beyond) continue;
      student_answers listed;
      // The complete list of roots, which has to be accepted even when the closed method arrived
      // at others.
      listed[roo] = codes_text(enumerated);
      listed[val] = "1";
      // The received word itself. It is typed so that the field is not empty, and it still may not
      // be judged, since there is no corrected word to compare it with.
      listed[cor] = word_to_hex(word);
      const self_check s = judge_solution(d, listed, shown);
      // No roots give an empty text in the field, and an empty field is judged as empty, not as a
      // right answer of length zero.
      EXPECT_EQ(s.points[roo].result,
                enumerated.empty() ? verdict::empty : verdict::right);
      EXPECT_EQ(s.points[val].result, verdict::not_applicable);
      EXPECT_EQ(s.points[cor].result, verdict::not_applicable);
    }
  }
  // Guards against a test that passes without testing: if the random words stopped reaching this
  // branch, the checks inside it would silently not run.
  EXPECT_GT(past_three, 20);
}

// Every checkpoint, typed or not, shown or not, names a section its word's
// report has: the page sends the student there.
TEST(SelfCheck, SectionsAreThoseOfTheReport) {
  // One generator serves both the exercises and the random words, so adding a draw in the first
  // loop changes the words of the second.
  std::mt19937 rng(19);
  std::vector<decoding> words;
  // Ensures that words with 0 to max_errors errors are present, since random symbols rarely form a
  // word that close to a codeword.
  for (int errors = 0; errors <= max_errors; ++errors) {
    const task_exercise e = *make_exercise(rng, -1, errors);
    words.push_back(decode(e.received, e.g_type));
  }
  // Adds words of unknown distance, which bring in the reports that end early or go as far as the
  // search.
  for (int n = 0; n < 100; ++n) {
    gf_poly word;
    for (int i = 0; i < code_length; ++i)
      word[i] = gf_elem::from_int(static_cast<int>(rng() % field_size));
    words.push_back(decode(word, static_cast<int>(rng() % type_count)));
  }
  for (const decoding& d : words) {
    SCOPED_TRACE(word_to_hex(d.received) + " " + type_letter(d.g_type));
    // The sections of this word's own report. A zero syndrome or an early end makes the list
    // shorter, and this is what a fixed table of sections could not cover.
    std::vector<section_id> present;
    for (const report_section& r : report_sections(d)) present.push_back(r.id);
    // Four combinations per word: hidden or shown, with no field or every field filled. A section
    // chosen in one of them but missing from the report would leave a link without a target.
    for (const solution_shown shown : {solution_shown::no, solution_shown::yes})
      for (const student_answers& a :
           {student_answers{}, student_answers{"1", "1", "1", "1", "1", "1", "1"}})
        for (const checkpoint_judgement& j : judge_solution(d, a, shown).points)
          EXPECT_NE(std::find(present.begin(), present.end(), j.section), present.end())
              << checkpoint_name(j.point) << " " << section_name(j.section);
  }
}

// Checks the zero-syndrome rules on generated words, with answers from the formulas and not from a
// fixed line.
TEST(SelfCheck, GeneratedWordsWithoutErrors) {
  std::mt19937 rng(16);
  for (int n = 0; n < 10; ++n) {
    const task_exercise e = *make_exercise(rng, -1, 0);
    const std::string line = task_code_line(e);
    SCOPED_TRACE(line);
    // With no errors the formulas give a zero syndrome, sigma = 1 and omega = 0. These are typed
    // here, so they are judged and have to be right instead of being set aside.
    student_answers a = hand_answers(e);
    // Replaces the three lists, which are empty without errors. Once the solution is shown, typed
    // numbers are no more judged there than an empty field.
    a[roo] = a[pos] = a[val] = "1 2 3";
    const self_check s = judge(line, a);
    EXPECT_EQ(verdicts(s), verdicts({R, R, R, NA, NA, NA, R}));
    // Only its presence is checked, because the exact text for a zero syndrome is pinned in the
    // test of the explanations.
    EXPECT_NE(s.explanation, "");
  }
}

}  // namespace
