// What the web page's «Декодировать» asks of the stages, natively: the whole
// run of the worst-case word (both passes of the search, in vain) and the
// self-check's judgement of it, as the binding calls them. The browser test
// sets the page's repeat decoding of the same word beside this figure.
#include <benchmark/benchmark.h>

#include "app/line_run.h"
#include "selfcheck/self_check.h"

namespace {

// The browser test's worst case.
const char* const page_worst_line = "0DD24CA5C3E6BC8 D";

void BM_PageDecodeWorstCase(benchmark::State& state) {
  for (auto _ : state) {
    const line_run run = run_line(page_worst_line);
    if (!run.result) {
      state.SkipWithError("the line was refused");
      break;
    }
    const self_check check = judge_solution(*run.result, {}, solution_shown::yes);
    benchmark::DoNotOptimize(run);
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_PageDecodeWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
