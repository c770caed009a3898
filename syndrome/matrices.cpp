#include "syndrome/matrices.h"

#include <iostream>

#include "field/text_out.h"

gf_elem fms_matrix[15][15];
gf_elem h_matrix[15][6];

void build_fms_matrix(std::ostream* os) {
  std::ostream& out = os ? *os : std::cout;
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 15; ++j) fms_matrix[i][j] = gf_pow(gf_c2, i * j);
  for (int i = 0; i < 15; ++i) {
    for (int j = 0; j < 15; ++j) out_fmt(out, "%2d ", fms_matrix[i][j].code());
    out << "\n";
  }
}

void build_h_matrix(int offset, std::ostream* os) {
  std::ostream& out = os ? *os : std::cout;
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 6; ++j) h_matrix[i][j] = fms_matrix[i][offset + j];
  for (int i = 0; i < 15; ++i) {
    for (int j = 0; j < 6; ++j)
      out_fmt(out, "%2u ", static_cast<unsigned>(h_matrix[i][j].code()));
    out << "\n";
  }
}
