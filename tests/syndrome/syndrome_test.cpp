// The syndrome with its trace, and the codewords that give the zero syndrome.
#include "syndrome/syndrome.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/codewords.h"
#include "support/values.h"
#include "support/written.h"
#include "syndrome/matrices.h"
#include "syndrome/write_syndrome.h"

namespace {

gf_elem alpha_pow(int n) { return gf_elem::from_int(n % 15 + 1); }

// The only non-zero symbol is code 5 in the coefficient of x^2.
gf_poly single_five_at_x2() {
  gf_poly word;
  word[2] = gf_c5;
  return word;
}

std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

TEST(Syndrome, SingleSymbolExampleTrace) {
  const check_matrix h = make_h_matrix(0);
  const syndrome_trace t = compute_syndrome(single_five_at_x2(), h);
  const gf_poly& s = t.syndrome;
  const int expected[6] = {5, 7, 9, 11, 13, 15};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(s[j].code(), expected[j]) << j;
  for (int j = 6; j < 15; ++j) EXPECT_EQ(s[j], gf_c0) << j;

  const std::string block1 =
      "\n 1: 0*1+0*1+5*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1+0*1 =\n"
      "    =0+0+5+0+0+0+0+0+0+0+0+0+0+0+0 = 5\n";
  // The word symbol comes first in each pair: 5*3, not 3*5.
  const std::string block2 =
      "\n 2: 0*1+0*2+5*3+0*4+0*5+0*6+0*7+0*8+0*9+0*10+0*11+0*12+0*13+0*14+0*15 =\n"
      "    =0+0+7+0+0+0+0+0+0+0+0+0+0+0+0 = 7\n";
  const std::string trace = written(write_syndrome_lines, t);
  EXPECT_EQ(trace.substr(0, block1.size() + block2.size()), block1 + block2);
  EXPECT_EQ(count_of(trace, " =\n    ="), 6u);
  EXPECT_NE(trace.find("\n 6: "), std::string::npos);
  // The last block's sum, then the empty line after the last block.
  EXPECT_EQ(trace.substr(trace.size() - 7), " = 15\n\n");
}

TEST(Syndrome, ZeroWordTracesSixBlocksOfZeros) {
  const check_matrix h = make_h_matrix(4);
  const syndrome_trace t = compute_syndrome(gf_poly(), h);
  EXPECT_EQ(t.syndrome, gf_poly());
  EXPECT_EQ(count_of(written(write_syndrome_lines, t),
                     "    =0+0+0+0+0+0+0+0+0+0+0+0+0+0+0 = 0\n"),
            6u);
}

TEST(Syndrome, SingleSymbolIsItsValueTimesAPowerOfAlpha) {
  for (int g_type = 0; g_type < 10; ++g_type) {
    const check_matrix h = make_h_matrix(g_type);
    for (int p = 0; p < 15; ++p)
      for (int c = 1; c < 16; c += 7) {
        gf_poly word;
        word[p] = gf_elem::from_int(c);
        const gf_poly s = syndrome_of(word, h);
        for (int j = 0; j < 6; ++j)
          ASSERT_EQ(s[j], gf_elem::from_int(c) * alpha_pow(p * (g_type + j)))
              << "g_type " << g_type << " p " << p << " c " << c << " j " << j;
      }
  }
}

TEST(Syndrome, CodewordsOfEveryTypeGiveZero) {
  std::mt19937 rng(2024);
  for (int g_type = 0; g_type < 10; ++g_type) {
    bool other_type_nonzero = false;
    for (int n = 0; n < 20; ++n) {
      const gf_poly word = random_codeword(rng, g_type);
      ASSERT_EQ(compute_syndrome(word, make_h_matrix(g_type)).syndrome, gf_poly())
          << word_line(word, g_type);
      // The codeword is one of the type, not of every type.
      if (syndrome_of(word, make_h_matrix((g_type + 1) % 10)) != gf_poly())
        other_type_nonzero = true;
    }
    EXPECT_TRUE(other_type_nonzero) << g_type;
  }
}

// The section: heading, trace, the syndrome line with its empty line, and
// for a zero syndrome the line that ends the run.
TEST(Syndrome, SectionHeadingTraceAndVerdict) {
  const std::string heading =
      "\n" + std::string(77, '=') +
      "\nВычисление синдрома (умножаем кодовое слово на матрицу H)\n";
  struct section_case {
    gf_poly word;
    std::string tail;
  };
  const section_case cases[] = {
      {single_five_at_x2(), " 15 13 11  9  7  5  синдром\n\n"},
      {gf_poly(), "  0  синдром\n\nСиндром равен 0, значит ошибок нет.\n"},
  };
  const check_matrix h = make_h_matrix(0);
  for (const section_case& c : cases) {
    const syndrome_trace t = compute_syndrome(c.word, h);
    EXPECT_EQ(t.syndrome, syndrome_of(c.word, h));
    EXPECT_EQ(written(write_syndrome_section, t),
              heading + written(write_syndrome_lines, t) + c.tail);
  }
}

}  // namespace
