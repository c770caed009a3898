/*
 * Runs one line through the decoder in memory and checks status and report.
 */
#include <gtest/gtest.h>

#include "test_support.h"

TEST(Smoke, WorkedExampleEndsCorrected) {
  const run_result r = run_in_memory("00000C000070030 C\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.report.find("Ура! Синдром равен 0, значит декодировали верно.\n"),
            std::string::npos);
}
