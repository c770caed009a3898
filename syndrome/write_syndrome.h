// The report's sections of the matrices and the syndrome.
#pragma once

#include "report/text_sink.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

// The transform matrix with its heading and its rows of "%2d " entries.
void write_fms_matrix(const transform_matrix& m, text_sink& out);
// The check matrix with its heading and its rows of "%2u " entries.
void write_h_matrix(const check_matrix& h, text_sink& out);

// The two lines of every component, then a blank line: the syndrome's own
// section and the re-check both show the sum this way.
void write_syndrome_lines(const syndrome_trace& t, text_sink& out);

// The syndrome section: its heading, the lines and the syndrome; for a zero
// syndrome also the line that there are no errors.
void write_syndrome_section(const syndrome_trace& t, text_sink& out);
