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

// Every candidate in order, each a fresh copy of the word with three symbols
// replaced and its full syndrome: what the search would cost done plainly.
bool plain_search(const gf_poly& code, bool allow_zero, int& triples) {
  const int low = allow_zero ? 0 : 1;
  for (int p1 = 0; p1 < 15; ++p1)
    for (int p2 = p1 + 1; p2 < 15; ++p2)
      for (int p3 = p2 + 1; p3 < 15; ++p3) {
        ++triples;
        for (int v1 = low; v1 <= 15; ++v1)
          for (int v2 = low; v2 <= 15; ++v2)
            for (int v3 = low; v3 <= 15; ++v3) {
              gf_poly t = code;
              t[p1] = gf_elem::from_int(v1);
              t[p2] = gf_elem::from_int(v2);
              t[p3] = gf_elem::from_int(v3);
              if (compute_syndrome(t) == gf_poly()) return true;
            }
      }
  return false;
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
    int triples = 0;
    const bool found =
        plain_search(word, false, triples) || plain_search(word, true, triples);
    benchmark::DoNotOptimize(triples);
    if (found || triples != 910) state.SkipWithError("the word was decoded");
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
