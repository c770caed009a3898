// The exhaustive search: where each pass stops, its dots and report lines, and
// agreement with the plain enumeration of every candidate.
#include "correction/search.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "selfcheck/symbol_change.h"
#include "syndrome/encoder.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

// A codeword with many zero symbols: each information symbol is zero half
// the time, so that triples through zeros of the codeword are common.
gf_poly sparse_codeword(std::mt19937& rng, int g_type) {
  std::uniform_int_distribution<int> symbol(1, 15);
  std::bernoulli_distribution zero(0.5);
  gf_poly info;
  for (int k = 0; k < 9; ++k) info[k] = gf_elem::from_int(zero(rng) ? 0 : symbol(rng));
  return encode_systematic(info, g_type);
}

// Where a pass must stop, found without searching. No two codewords are
// closer than 7 symbols, so a word within three symbols of the codeword c has
// no other codeword that close, and a pass stops at the first triple that
// holds every symbol in which the word differs from c and, in the pass
// without zero values, where c has no zero symbol. Returns the place of that
// triple in the order (1..455), or 0 when there is none.
int first_triple_reaching(const gf_poly& c, const gf_poly& word, bool allow_zero) {
  int place = 0;
  for (int p1 = 0; p1 < 15; ++p1)
    for (int p2 = p1 + 1; p2 < 15; ++p2)
      for (int p3 = p2 + 1; p3 < 15; ++p3) {
        ++place;
        bool reaches = true;
        for (int i = 0; i < 15; ++i) {
          const bool inside = i == p1 || i == p2 || i == p3;
          if (!inside && word[i] != c[i]) reaches = false;
          if (inside && !allow_zero && c[i] == gf_c0) reaches = false;
        }
        if (reaches) return place;
      }
  return 0;
}

// got must have found c at the given place, or nothing after all 455 triples
// when place is 0.
void expect_stop(const search_result& got, const gf_poly& c, int place,
                 const std::string& what) {
  if (place == 0) {
    EXPECT_FALSE(got.found) << what;
    EXPECT_EQ(got.triples_tried, 455) << what;
    return;
  }
  EXPECT_EQ(got.found, c) << what;
  EXPECT_EQ(got.triples_tried, place) << what;
}

// Both passes as the search runs them (the second only after a first that
// found nothing) agree with the plain enumeration.
void expect_same_as_plain(const gf_poly& word, const check_matrix& h,
                          const std::string& what) {
  for (const bool allow_zero : {false, true}) {
    const plain_search_result want = plain_search(word, h, allow_zero);
    const search_result got = search_triples(word, h, allow_zero);
    const std::string pass = what + (allow_zero ? ", second pass" : ", first pass");
    EXPECT_EQ(got.found.has_value(), want.found) << pass;
    EXPECT_EQ(got.triples_tried, want.triples_tried) << pass;
    if (want.found) {
      EXPECT_EQ(got.found, want.code_t) << pass;
      return;
    }
  }
}

// 82EFEB644971EFB E was drawn as a codeword with four or more errors; the
// plain enumeration finds no word within three symbols of it in either pass.
const char* const far_line = "82EFEB644971EFB E";

struct known_word {
  const char* line;
  int first_place;  // 0: the first pass finds nothing
  int second_place;
  const char* found;  // the line of the word found, "" when none
};

TEST(Search, KnownWords) {
  const known_word cases[] = {
      // Its last symbol is 13 instead of 7: found at (0, 1, 2) with 7, 10, 7.
      {"000000001BF57AD B", 1, 1, "000000001BF57A7 B"},
      // The zero codeword with one error: only the value 0 reaches it.
      {"000000000000005 A", 0, 1, "000000000000000 A"},
      {far_line, 0, 0, ""},
  };
  for (const known_word& c : cases) {
    const check_matrix h = make_h_matrix(c.line[16] - 'A');
    const gf_poly word = word_of(c.line);
    const gf_poly found = *c.found ? word_of(c.found) : gf_poly();
    expect_stop(search_triples(word, h, false), found, c.first_place, c.line);
    expect_stop(search_triples(word, h, true), found, c.second_place, c.line);
  }
}

TEST(Search, LastTripleWithTheHighestValues) {
  // A codeword with 15, 15, 15 in its three highest symbols, all three changed:
  // only the last triple (12, 13, 14) covers them.
  const int g_type = 3;
  const check_matrix h = make_h_matrix(g_type);
  gf_poly info;
  for (int k = 0; k < 9; ++k) info[k] = gf_elem::from_int(k < 6 ? k + 2 : 15);
  const gf_poly c = encode_systematic(info, g_type);
  gf_poly word = c;
  word[12] = gf_c1;
  word[13] = gf_c0;
  word[14] = gf_c9;
  expect_stop(search_triples(word, h, false), c, 455, "first pass");
  expect_stop(search_triples(word, h, true), c, 455, "second pass");
}

struct search_output {
  const char* line;
  bool found;
  int dots;
  std::string report;
};

TEST(Search, DotsAndReportLines) {
  const search_output cases[] = {
      {"000000001BF57AD B", true, 1,
       "\nПравильное решение, получено перебором\n"
       "code    1 11 15  5  7 10 13 \n"
       "error   5 \n"
       "code_t  1 11 15  5  7 10  7 \n"},
      {"000000000000005 A", true, 455 + 1,
       "\nПравильное решение, получено перебором\n"
       "code    5 \n"
       "error   5 \n"
       "code_t  0 \n"},
      {far_line, false, 455 + 455,
       "Перебором не найдено слово, отличающееся от принятого не более чем в трех "
       "символах.\n"},
  };
  for (const search_output& c : cases) {
    const check_matrix h = make_h_matrix(c.line[16] - 'A');
    std::ostringstream report;
    const search_trace outcome = search_into(word_of(c.line), h, report);
    EXPECT_EQ(outcome.found.has_value(), c.found) << c.line;
    int dots = 0;
    for (const search_result& pass : outcome.passes) dots += pass.triples_tried;
    EXPECT_EQ(dots, c.dots) << c.line;
    EXPECT_EQ(report.str(), c.report) << c.line;
  }
}

// Words of every type with 0 to 5 errors, half of them on codewords rich in
// zero symbols. Whenever the second pass finds a word, that word is a
// codeword within three symbols, and both passes must stop exactly where it
// is first reached; a word drawn with at most three errors must give back its
// codeword. (Words that no pass decodes are compared with the plain
// enumeration below.)
TEST(Search, StopsWhereTheNearestCodewordIsFirstReached) {
  std::mt19937 rng(20240611);
  int second_pass_only = 0, other_codeword = 0, far = 0;
  for (int g_type = 0; g_type < 10; ++g_type) {
    const check_matrix h = make_h_matrix(g_type);
    for (int n = 0; n < 600; ++n) {
      const int errors = n % 6;
      const gf_poly c =
          n % 12 < 6 ? random_codeword(rng, g_type) : sparse_codeword(rng, g_type);
      const gf_poly word = add_random_errors(rng, c, errors);
      const std::string what = code_line_text(word, g_type);
      const search_result first = search_triples(word, h, false);
      const search_result second = search_triples(word, h, true);
      gf_poly nearest = c;
      if (errors > 3) {
        if (!second.found) {
          ++far;
          expect_stop(first, c, 0, what);
          expect_stop(second, c, 0, what);
          continue;
        }
        nearest = *second.found;
        ASSERT_EQ(syndrome_of(nearest, h), gf_poly()) << what;
        ASSERT_LE(changed_symbols(nearest, word).size(), 3u) << what;
        ++other_codeword;
      }
      expect_stop(first, nearest, first_triple_reaching(nearest, word, false), what);
      expect_stop(second, nearest, first_triple_reaching(nearest, word, true), what);
      if (!first.found) ++second_pass_only;
    }
  }
  // The draw must reach every way a search can end.
  EXPECT_GT(second_pass_only, 0);
  EXPECT_GT(other_codeword, 0);
  EXPECT_GT(far, 0);
}

// Against the plain enumeration, which costs up to 3375 syndromes per triple:
// words within three symbols of a codeword of every type that the first pass
// reaches within its first 40 triples.
TEST(Search, MatchesPlainEnumerationNearCodewords) {
  std::mt19937 rng(77);
  for (int g_type = 0; g_type < 10; ++g_type) {
    const check_matrix h = make_h_matrix(g_type);
    for (int errors = 0; errors <= 3; ++errors) {
      gf_poly word;
      int place = 0;
      do {
        const gf_poly c = random_codeword(rng, g_type);
        word = add_random_errors(rng, c, errors);
        place = first_triple_reaching(c, word, false);
      } while (place == 0 || place > 40);
      expect_same_as_plain(word, h, code_line_text(word, g_type));
    }
  }
}

TEST(Search, MatchesPlainEnumerationWhenOnlyTheValueZeroReaches) {
  // Two errors on zero symbols of a codeword: the first pass runs through.
  std::mt19937 rng(3);
  const int g_type = 6;
  const check_matrix h = make_h_matrix(g_type);
  gf_poly c;
  do c = sparse_codeword(rng, g_type);
  while (c[3] != gf_c0 || c[11] != gf_c0);
  gf_poly word = c;
  word[3] = gf_c4;
  word[11] = gf_c13;
  ASSERT_EQ(first_triple_reaching(c, word, false), 0);
  expect_same_as_plain(word, h, code_line_text(word, g_type));
}

TEST(Search, MatchesPlainEnumerationFarFromCodewords) {
  // Both passes run through all 455 triples here: the slowest case by far.
  expect_same_as_plain(word_of(far_line), make_h_matrix(far_line[16] - 'A'), far_line);
  std::mt19937 rng(11);
  const int g_type = 9;
  const check_matrix h = make_h_matrix(g_type);
  const gf_poly word = add_random_errors(rng, random_codeword(rng, g_type), 5);
  expect_same_as_plain(word, h, code_line_text(word, g_type));
}

}  // namespace
