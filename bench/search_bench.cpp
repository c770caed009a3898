// The exhaustive search in its worst case, a word within three symbols of no
// codeword, so that both passes go through all 455 triples: the search as
// the program runs it beside the plain enumeration of every candidate, and
// the whole decoding of that word beside that of a word the algebra corrects.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "correction/search.h"
#include "field/text_out.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

// No word within three symbols of this one has a zero syndrome.
const char* const worst_line = "82EFEB644971EFB E";
// Three errors, corrected by the algebra with no search.
const char* const worked_line = "00000C000070030 C";

gf_poly word_of(const char* line) {
  gf_poly w;
  for (int p = 0; p < 15; ++p) {
    const char c = line[p];
    w[14 - p] = gf_elem::from_int(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return w;
}

int type_of(const char* line) { return line[16] - 'A'; }

void prepare(const char* line) {
  build_fms_matrix(&null_stream());
  build_h_matrix(type_of(line), &null_stream());
}

void BM_SearchWorstCase(benchmark::State& state) {
  prepare(worst_line);
  const gf_poly word = word_of(worst_line);
  for (auto _ : state) {
    const search_result first = search_triples(word, false);
    const search_result second = search_triples(word, true);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
    if (first.found || second.found) state.SkipWithError("the word was decoded");
  }
}
BENCHMARK(BM_SearchWorstCase)->Unit(benchmark::kMicrosecond);

void BM_PlainSearchWorstCase(benchmark::State& state) {
  prepare(worst_line);
  const gf_poly word = word_of(worst_line);
  for (auto _ : state) {
    const plain_search_result first = plain_search(word, false);
    const plain_search_result second = plain_search(word, true);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
    if (first.found || second.found) state.SkipWithError("the word was decoded");
  }
}
BENCHMARK(BM_PlainSearchWorstCase)->Unit(benchmark::kMicrosecond);

void decode(benchmark::State& state, const char* line, run_ending expected) {
  const gf_poly word = word_of(line);
  for (auto _ : state) {
    std::ostringstream report;
    const run_ending ending = decode_word(word, type_of(line), report, null_stream());
    benchmark::DoNotOptimize(report.str().data());
    if (ending != expected) state.SkipWithError("unexpected ending");
  }
}

void BM_DecodeWorstCase(benchmark::State& state) {
  decode(state, worst_line, run_ending::search_failed);
}
BENCHMARK(BM_DecodeWorstCase)->Unit(benchmark::kMicrosecond);

void BM_DecodeWorkedExample(benchmark::State& state) {
  decode(state, worked_line, run_ending::corrected);
}
BENCHMARK(BM_DecodeWorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
