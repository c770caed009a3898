#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "roots/sigma_roots.h"
#include "test_support.h"

namespace {

const std::string kHeading =
    "\n\n==============================================================================\n"
    "Определение позиций ошибок\n";

// The zero codeword with errors 3, 7, 12 at x^1, x^4, x^9: the run reaches the
// locator 15x^3 + 7x^2 + 8x + 1 and its section is the one the root finder
// writes for it alone.
TEST(RootsPipeline, WorkedExampleSection) {
  const run_result r = run_in_memory("00000C000070030 C\n");
  ASSERT_EQ(r.status, 0);

  gf_poly sigma;
  sigma[0] = gf_c1;
  sigma[1] = gf_c8;
  sigma[2] = gf_c7;
  sigma[3] = gf_c15;
  std::ostringstream alone;
  ASSERT_TRUE(roots_into(sigma, alone).roots);
  const std::string section = alone.str();

  const auto at = r.report.find(kHeading);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(r.report.find(kHeading, at + 1), std::string::npos);
  EXPECT_EQ(r.report.substr(at, section.size()), section);

  for (const char* line :
       {"Методом перебора должны получиться следующие корни: 7 12 15 \n",
        "E=b/(sqrt(a)^3)=5/(sqrt(7)^3)=5/10=11\n",
        "Таким образом корни уравнения w1=3 и w2=9\n",
        "x1=15 x2=12 x3=7 - корни полинома sigma\n"})
    EXPECT_NE(section.find(line), std::string::npos) << line;
  EXPECT_EQ(r.console.find("ERROR"), std::string::npos);
  EXPECT_EQ(r.console.find("Error"), std::string::npos);
}

// Real input lines whose locator the closed method cannot solve: the worked
// example with a fourth error in the last symbol. The section ends with the
// failure lines, the report ends there, and the console shows the stage's
// line before the run's own.
struct failing_line {
  const char* name;
  const char* code;
  const char* echo;
  std::string report_end;
};

void PrintTo(const failing_line& c, std::ostream* os) { *os << c.code; }

class RootsPipelineFailure : public ::testing::TestWithParam<failing_line> {};

TEST_P(RootsPipelineFailure, EndsTheRunAfterTheFailureLines) {
  const failing_line& c = GetParam();
  memory_env env(std::string(c.code) + "\n");
  EXPECT_EQ(run_decoder(env), -1);
  EXPECT_TRUE(env.report_closed);
  EXPECT_EQ(mask_build_date(env.console_text()),
            std::string("Talmivo\nbuild: DATE\n\ncode=") + c.echo +
                "\ng_type=3\n"
                "\nERROR\n"
                "\nError\npress enter to exit ...\n");

  const std::string report = env.report_text();
  EXPECT_NE(report.find(kHeading), std::string::npos);
  EXPECT_TRUE(ends_with(report, c.report_end)) << report.substr(report.rfind(kHeading));
  // The last line reached the file whole, with its CR LF.
  EXPECT_TRUE(ends_with(env.report_bytes(), ".\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    RealInputs, RootsPipelineFailure,
    ::testing::Values(
        failing_line{
            "ThreeRootTestFails", "00000C000070031 C", " 12  0  0  0  0  7  0  0  3  1 ",
            "P3(E)=P2(E)+E^(2^(3-3))*P1=5+5^(2^0)*5=6\n"
            "P4(E)=P3(E)+E^(2^(4-3))*P2=6+5^(2^1)*5=15\n"
            "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не "
            "должно быть.\n"
            "Проверьте исходные данные либо обратитесь к разработчику.\n"},
        failing_line{"NoCubeRootOfB", "00000C000070033 C",
                     " 12  0  0  0  0  7  0  0  3  3 ",
                     "a=B+A^2=13+7*7=0\n"
                     "b=C+A*B=6+7*13=12\n"
                     "Ура! a=0, значит y^3=b=12\n"
                     "ОШИБКА: Невозможно в данном поле извлеч корень 3 степени из 12.\n"
                     "Проверьте исходные данные либо обратитесь к разработчику.\n"}),
    [](const ::testing::TestParamInfo<failing_line>& info) {
      return std::string(info.param.name);
    });

}  // namespace
