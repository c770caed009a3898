// The transform matrix and the check matrix cut out of it, with their printed
// lines.
#include "syndrome/matrices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/values.h"
#include "support/written.h"
#include "syndrome/write_syndrome.h"

namespace {

// alpha^n as a code, with the exponent reduced by hand.
int alpha_code(int n) { return n % 15 + 1; }

TEST(TransformMatrix, EntriesArePowersOfAlpha) {
  const transform_matrix fms = make_fms_matrix();
  EXPECT_EQ(fms.at[14][14].code(), 2);  // alpha^196 = alpha^1
  // 2 * 3 = 6, and alpha^6 has code 7.
  EXPECT_EQ(fms.at[2][3].code(), 7);
  // 5 * 3 = 15 wraps to alpha^0, code 1.
  EXPECT_EQ(fms.at[5][3].code(), 1);
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 15; ++j)
      ASSERT_EQ(fms.at[i][j].code(), alpha_code(i * j)) << i << "," << j;
}

TEST(TransformMatrix, PrintsItsHeadingAndFifteenLinesOf45Characters) {
  const transform_matrix fms = make_fms_matrix();
  const std::string heading = "\nФМС матрица\n";
  const std::string text = written(write_fms_matrix, fms);
  // Stops here on a wrong heading, since substr below throws if the text is shorter than the
  // heading.
  ASSERT_EQ(text.substr(0, heading.size()), heading);
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = lines_of(text.substr(heading.size()));
  // The fixed indices below, up to 14, rely on this count.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1 ");
  EXPECT_EQ(lines[1], " 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 ");
  // 14 is -1 modulo 15, so after the leading 1 each step lowers the exponent by one: codes 15 down
  // to 2.
  EXPECT_EQ(lines[14], " 1 15 14 13 12 11 10  9  8  7  6  5  4  3  2 ");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 45u) << line;
  EXPECT_EQ(fms.at, make_fms_matrix().at);
}

// Column j of type g_type holds alpha^(i * (g_type + j)) in row i. Types 0 and 9 are the two ends:
// 9 + 5 = 14 is the transform matrix's last column.
TEST(CheckMatrix, TypeTakesSixColumnsFromItsOwn) {
  struct column_case {
    int g_type;
    int line;
    const char* text;
  };
  const column_case cases[] = {
      {0, 0, " 1  1  1  1  1  1 "},
      {0, 2, " 1  3  5  7  9 11 "},
      {9, 1, "10 11 12 13 14 15 "},
      {9, 14, " 7  6  5  4  3  2 "},
  };
  const std::string heading = "\nМатрица H - вырезка из ФМС матрицы\n";
  for (const column_case& c : cases) {
    const check_matrix h = make_h_matrix(make_fms_matrix(), c.g_type);
    const std::string text = written(write_h_matrix, h);
    ASSERT_EQ(text.substr(0, heading.size()), heading);
    const std::vector<std::string> lines = lines_of(text.substr(heading.size()));
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[c.line], c.text) << "type " << c.g_type;
    // Six fields of three characters, the closing blank included.
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 18u) << line;
    for (int i = 0; i < 15; ++i)
      for (int j = 0; j < 6; ++j)
        EXPECT_EQ(h.at[i][j].code(), alpha_code(i * (c.g_type + j))) << i << "," << j;
    // The overload that takes only the type must agree with cutting from a given transform matrix.
    EXPECT_EQ(h.at, make_h_matrix(c.g_type).at);
  }
}

}  // namespace
