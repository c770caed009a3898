// The encoder of the exercise generator: generator polynomials and
// systematic codewords of every type.
#include "syndrome/encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/values.h"
#include "syndrome/syndrome.h"

namespace {

TEST(Encoder, GeneratorHasExactlyTheSixRootsOfItsType) {
  for (int g_type = 0; g_type <= 9; ++g_type) {
    SCOPED_TRACE("g_type " + std::to_string(g_type));
    const gf_poly g = generator_polynomial(g_type);
    EXPECT_EQ(g.length(), 7);
    EXPECT_EQ(g[6], gf_c1);
    for (int k = 0; k < 15; ++k) {
      const bool root = g.eval(gf_pow(gf_c2, k)) == gf_c0;
      EXPECT_EQ(root, k >= g_type && k < g_type + 6) << "alpha^" << k;
    }
  }
}

TEST(Encoder, CodewordsKeepTheInformationAndHaveZeroSyndrome) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> symbol(0, 15);
  const auto random_info = [&] {
    gf_poly info;
    for (int k = 0; k < 9; ++k) info[k] = gf_elem::from_int(symbol(rng));
    return info;
  };
  for (int g_type = 0; g_type <= 9; ++g_type) {
    SCOPED_TRACE("g_type " + std::to_string(g_type));
    const check_matrix h = make_h_matrix(g_type);
    // The nine unit words span the code; with linearity (checked below) a
    // zero syndrome for them means a zero syndrome for every codeword.
    std::vector<gf_poly> infos;
    for (int k = 0; k < 9; ++k) {
      gf_poly unit;
      unit[k] = gf_c1;
      infos.push_back(unit);
    }
    for (int n = 0; n < 30; ++n) infos.push_back(random_info());
    for (std::size_t n = 0; n < infos.size(); ++n) {
      const gf_poly word = encode_systematic(infos[n], g_type);
      for (int k = 0; k < 9; ++k) ASSERT_EQ(word[k + 6], infos[n][k]);
      ASSERT_EQ(syndrome_of(word, h), gf_poly()) << word_line(word, g_type);
      // One changed symbol must show, or the check above proves nothing.
      gf_poly hit = word;
      hit[static_cast<int>(n % 15)] += gf_c5;
      ASSERT_NE(syndrome_of(hit, h), gf_poly());
    }
    for (int n = 0; n < 10; ++n) {
      const gf_poly a = random_info(), b = random_info();
      ASSERT_EQ(encode_systematic(a + b, g_type),
                encode_systematic(a, g_type) + encode_systematic(b, g_type));
    }
  }
}

}  // namespace
