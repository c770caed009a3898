// The exhaustive search in its worst case, a word within three symbols of no
// codeword, so that both passes go through all 455 triples: the search as
// the program runs it beside the plain enumeration of every candidate, and
// the whole decoding of that word beside that of a word the algebra corrects.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/code_line.h"
#include "app/decoding.h"
#include "correction/search.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

// No word within three symbols of this one has a zero syndrome.
const char* const worst_line = "82EFEB644971EFB E";
// Three errors, corrected by the algebra with no search.
const char* const worked_line = "00000C000070030 C";

gf_poly word_of(const char* line) { return parse_code_line(line).line->word; }

int type_of(const char* line) { return line[16] - 'A'; }

void BM_SearchWorstCase(benchmark::State& state) {
  const check_matrix h = make_h_matrix(type_of(worst_line));
  const gf_poly word = word_of(worst_line);
  for (auto _ : state) {
    const search_result first = search_triples(word, h, false);
    const search_result second = search_triples(word, h, true);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
    if (first.found || second.found) state.SkipWithError("the word was decoded");
  }
}
BENCHMARK(BM_SearchWorstCase)->Unit(benchmark::kMicrosecond);

void BM_PlainSearchWorstCase(benchmark::State& state) {
  const check_matrix h = make_h_matrix(type_of(worst_line));
  const gf_poly word = word_of(worst_line);
  for (auto _ : state) {
    const plain_search_result first = plain_search(word, h, false);
    const plain_search_result second = plain_search(word, h, true);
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
    const decoding d = decode_into(word, type_of(line), report);
    benchmark::DoNotOptimize(report.str().data());
    if (d.ending != expected) state.SkipWithError("unexpected ending");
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
