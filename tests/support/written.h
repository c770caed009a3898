// What a section writer writes for a trace, for the tests of the writers.
#pragma once

#include <string>

#include "report/text_sink.h"

template <class Trace>
std::string written(void (*write)(const Trace&, text_sink&), const Trace& trace) {
  string_sink out;
  write(trace, out);
  return out.text();
}
