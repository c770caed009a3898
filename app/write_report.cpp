/*
 * Writes the report of one decoding in a fixed order, from the title and matrices through the key
 * equation to the correction and search. Optional stages are written only when present, so the
 * sections show the path the decoding took.
 */
#include "app/decoding.h"
#include "correction/write_correction.h"
#include "field/rs_code.h"
#include "keyeq/write_keyeq.h"
#include "report/poly_text.h"
#include "report/text_out.h"
#include "roots/write_roots.h"
#include "syndrome/write_syndrome.h"

void write_report(const decoding& d, text_sink& out) {
  // Title block: what was received, and its type.
  out << "Декодирование кода Рида-Соломона (1.9)\nполе из 16 элементов\n";
  write_named(out, d.received, "кодовое слово");
  out_fmt(out, "тип кодирующего полинома %c\n", type_letter(d.g_type));

  write_fms_matrix(d.fms, out);
  write_h_matrix(d.h, out);
  write_syndrome_section(d.syndrome, out);
  // The two solvers are tested independently, while the agreement section is written in either
  // case.
  if (d.sugiyama) write_sugiyama(*d.sugiyama, out);
  if (d.tbm) write_tbm(*d.tbm, out);
  write_key_check(d.agreement, out);
  if (d.root_finding) write_roots(*d.root_finding, out);
  if (d.positions) write_positions(*d.positions, out);
  if (d.forney) write_values(*d.forney, out);
  if (d.correction) write_correction(*d.correction, out);
  if (d.recheck) write_recheck(*d.recheck, out);
  if (d.search) write_search(*d.search, out);
}
