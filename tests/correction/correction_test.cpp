// The corrected word and its re-check by a second, traced syndrome.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "correction/correct.h"
#include "correction/write_correction.h"
#include "support/values.h"
#include "support/written.h"
#include "syndrome/syndrome.h"
#include "syndrome/write_syndrome.h"

namespace {

struct correction_case {
  const char* name;
  gf_poly code;
  gf_list positions, values;
  gf_poly code_t;
  std::string lines;
};

TEST(Correction, StoresValuesAtTheirPositions) {
  const correction_case cases[] = {
      // The worked example: symbols 2, 5, 10 get 3, 7, 12 and the word becomes zero.
      {"worked example", low_first({0, 3, 0, 0, 7, 0, 0, 0, 0, 12}), list_of({2, 5, 10}),
       list_of({3, 7, 12}), gf_poly(),
       "\ncode      0  0  0  0  0 12  0  0  0  0  7  0  0  3  0  слово с ошиками\n"
       "error  +  0  0  0  0  0 12  0  0  0  0  7  0  0  3  0  полином ошибок\n"
       "code_t =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  слово без ошибок\n"},
      // Positions 0 name no symbol: nothing changes (one or two errors).
      {"positions 0", low_first({13, 10, 7, 5, 15, 11, 1}), list_of({0, 0, 0}),
       list_of({4, 5, 6}), low_first({13, 10, 7, 5, 15, 11, 1}),
       "\ncode      0  0  0  0  0  0  0  0  1 11 15  5  7 10 13  слово с ошиками\n"
       "error  +  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  полином ошибок\n"
       "code_t =  0  0  0  0  0  0  0  0  1 11 15  5  7 10 13  слово без ошибок\n"},
      // The same position twice: the later value is stored, not their sum;
      // the third position, 0, is dropped. Position 15 is the highest symbol:
      // 15 + 9 = 7 there (6 + 9 would give 5, and 15 + 5 = 10).
      {"repeated position",
       low_first({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
       list_of({15, 15, 0}), list_of({6, 9, 13}),
       low_first({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 7}),
       "\ncode     15 14 13 12 11 10  9  8  7  6  5  4  3  2  1  слово с ошиками\n"
       "error  +  9  0  0  0  0  0  0  0  0  0  0  0  0  0  0  полином ошибок\n"
       "code_t =  7 14 13 12 11 10  9  8  7  6  5  4  3  2  1  слово без ошибок\n"},
  };
  for (const correction_case& c : cases) {
    const correction_trace t = correct_word(c.code, c.positions, c.values);
    EXPECT_EQ(t.code_t, c.code_t) << c.name;
    EXPECT_EQ(written(write_correction, t), c.lines) << c.name;
  }
}

TEST(Correction, RecheckWritesTheSyndromeAgainAndItsVerdict) {
  struct recheck_case {
    const char* name;
    int g_type;
    gf_poly word;
    bool passes;
    std::string tail;
  };
  const recheck_case cases[] = {
      {"zero word", 2, gf_poly(), true,
       "s=  0 \nУра! Синдром равен 0, значит декодировали верно.\n"},
      // 000000001BF57AD B: a codeword of type B with its last symbol changed by 5.
      {"changed codeword", 1, low_first({13, 10, 7, 5, 15, 11, 1}), false,
       "s=  5  5  5  5  5  5 \n"
       "Ой! Синдром не равен 0, значит ошибка в программе.\n"
       "Обратитесь к разработчику\n"},
  };
  for (const recheck_case& c : cases) {
    const check_matrix h = make_h_matrix(c.g_type);
    const recheck_trace t = recheck_word(c.word, h);
    EXPECT_EQ(t.passed(), c.passes) << c.name;
    EXPECT_EQ(written(write_recheck, t),
              "\nПроверим правильность декодирования, опять посчитаем синдром.\n" +
                  written(write_syndrome_lines, compute_syndrome(c.word, h)) + c.tail)
        << c.name;
  }
}

}  // namespace
