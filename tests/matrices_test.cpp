// The transform matrix and the check matrix cut out of it, with their printed
// lines.
#include "syndrome/matrices.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "field/text_out.h"

namespace {

// Builds the 15 by 15 table of powers of alpha and the 15 by 6 check matrix taken from it, then
// checks entries and printed rows. Both live in shared globals, fms_matrix and h_matrix, so a
// check-matrix test first fills the transform matrix. Type g takes the columns g to g+5. Printed
// text is split into lines without their line ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// alpha^n as a code, with the exponent reduced by hand.
int alpha_code(int n) { return n % 15 + 1; }

TEST(TransformMatrix, EntriesArePowersOfAlpha) {
  // The null stream swallows the printout when only the matrix entries matter.
  build_fms_matrix(&null_stream());
  EXPECT_EQ(fms_matrix[14][14].code(), 2);  // alpha^196 = alpha^1
  EXPECT_EQ(fms_matrix[2][3].code(), 7);
  EXPECT_EQ(fms_matrix[5][3].code(), 1);
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 15; ++j)
      ASSERT_EQ(fms_matrix[i][j].code(), alpha_code(i * j)) << i << "," << j;
}

TEST(TransformMatrix, PrintsFifteenLinesOf45Characters) {
  std::ostringstream out;
  build_fms_matrix(&out);
  const std::string text = out.str();
  ASSERT_FALSE(text.empty());
  // Checked apart from the lines, because getline yields the same last line whether or not a line
  // end follows it.
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1 ");
  EXPECT_EQ(lines[1], " 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 ");
  // Row 14 holds alpha^(14j) = alpha^(-j), so after the first 1 the codes run down from 15 to 2.
  EXPECT_EQ(lines[14], " 1 15 14 13 12 11 10  9  8  7  6  5  4  3  2 ");
  // Each entry takes a two-character number and a blank: 15 * 3 = 45.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 45u) << line;
}

TEST(TransformMatrix, MissingStreamMeansStandardOutput) {
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  build_fms_matrix();
  // The old buffer goes back before captured is destroyed; otherwise std::cout would keep a
  // dangling pointer.
  std::cout.rdbuf(old);
  std::ostringstream direct;
  build_fms_matrix(&direct);
  EXPECT_EQ(captured.str(), direct.str());
}

TEST(CheckMatrix, TypeZeroTakesColumnsZeroToFive) {
  build_fms_matrix(&null_stream());
  std::ostringstream out;
  build_h_matrix(0, &out);
  const std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], " 1  1  1  1  1  1 ");
  EXPECT_EQ(lines[2], " 1  3  5  7  9 11 ");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 18u) << line;
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(h_matrix[i][0].code(), 1) << i;
    for (int j = 0; j < 6; ++j) EXPECT_EQ(h_matrix[i][j], fms_matrix[i][j]);
  }
}

TEST(CheckMatrix, TypeNineTakesColumnsNineToFourteen) {
  build_fms_matrix(&null_stream());
  std::ostringstream out;
  build_h_matrix(9, &out);
  const std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], "10 11 12 13 14 15 ");
  // Column 9 of row 14 is alpha^126 = alpha^6, because 126 = 8*15 + 6, and prints as code 7.
  EXPECT_EQ(lines[14], " 7  6  5  4  3  2 ");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 18u) << line;
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(h_matrix[i][j].code(), alpha_code(i * (9 + j))) << i << "," << j;
}

}  // namespace
