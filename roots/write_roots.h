// The report's section of the locator's roots.
#pragma once

#include "report/text_sink.h"
#include "roots/sigma_roots.h"

// The coordinate table of the normal basis and the solution of w^2 + w + D.
void write_quadratic(const quadratic_trace& t, text_sink& out);
// The closed method for y^3 + a y + b with a != 0, up to the roots x = y + A
// or to the failure's message.
void write_cubic(const cubic_trace& t, text_sink& out);

// The section with its heading: the enumeration, then the roots it found
// for one or two errors, or the closed method up to the three roots or to
// the failure's message.
void write_roots(const root_trace& t, text_sink& out);
