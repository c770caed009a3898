#include "selfcheck/self_check.h"

#include <algorithm>

#include "app/code_line.h"
#include "correction/forney.h"
#include "report/poly_text.h"
#include "selfcheck/field_reader.h"
#include "selfcheck/judges.h"
#include "selfcheck/messages.h"

const char* checkpoint_name(checkpoint c) {
  switch (c) {
    case checkpoint::syndrome:
      return "syndrome";
    case checkpoint::sigma:
      return "sigma";
    case checkpoint::omega:
      return "omega";
    case checkpoint::roots:
      return "roots";
    case checkpoint::positions:
      return "positions";
    case checkpoint::values:
      return "values";
    case checkpoint::corrected:
      break;
  }
  // The last one here, so that no return is left that no checkpoint reaches.
  return "corrected";
}

const char* verdict_name(verdict v) {
  switch (v) {
    case verdict::right:
      return "right";
    case verdict::factor:
      return "factor";
    case verdict::wrong:
      return "wrong";
    case verdict::empty:
      return "empty";
    case verdict::unreadable:
      return "unreadable";
    case verdict::not_applicable:
      break;
  }
  return "not_applicable";
}

namespace {

// What the report computed at each checkpoint that is judged for this
// word; nothing at the others.
struct report_values {
  gf_poly syndrome;
  std::optional<gf_poly> sigma, omega;
  std::optional<gf_list> roots, positions, values;
  std::optional<gf_poly> word;
  // A zero syndrome: sigma = 1 and omega = 0 follow from it, but the report
  // writes neither, so once the solution is shown they are judged only when
  // typed.
  bool key_implied = false;
  // More than three errors: the roots are those the report's enumeration
  // lists, and there are no values nor corrected word.
  bool beyond_three = false;
};

// Every value the report computes is judged, but the key equation's when
// the two methods disagree: the report then has two of them.
report_values judged_values(const decoding& d) {
  report_values r;
  r.syndrome = d.syndrome_value();
  if (d.key() && d.ending != run_ending::key_mismatch) {
    r.sigma = d.key()->sigma;
    r.omega = d.key()->omega;
  }
  r.roots = d.roots();
  r.positions = d.positions;
  r.values = d.values();
  r.word = d.decoded_word();
  if (d.ending == run_ending::no_errors) {
    r.key_implied = true;
    r.sigma = gf_poly();
    (*r.sigma)[0] = gf_c1;
    r.omega = gf_poly();
  }
  // Past three errors the closed method's roots may repeat or be no roots
  // at all (x1=x2=x3, or 0 with position 1/0); sigma's own roots are those
  // the enumeration finds. 0 is never one: sigma(0) is its free term, 1.
  if ((d.ending == run_ending::roots_failed || d.ending == run_ending::search_failed) &&
      d.root_finding) {
    r.beyond_three = true;
    gf_list roots;
    for (const gf_elem x : d.root_finding->enumerated) roots.push_back(x);
    r.roots = roots;
    r.positions = find_error_positions(roots);
    // The values and the word are set aside: the closed method's are no
    // answer.
  }
  return r;
}

bool in_report(const decoding& d, section_id s) {
  switch (s) {
    case section_id::title:
    case section_id::matrices:
    case section_id::syndrome:
      return true;
    case section_id::sugiyama:
      return d.sugiyama.has_value();
    case section_id::tbm:
    case section_id::crosscheck:
      return d.tbm.has_value();
    case section_id::roots:
      return d.root_finding.has_value();
    case section_id::positions:
      return d.positions.has_value();
    case section_id::values:
      return d.forney.has_value();
    case section_id::correction:
      return d.correction.has_value();
    case section_id::recheck:
      return d.recheck.has_value();
    case section_id::search:
      break;
  }
  // The last one here, so that no return is left that no section reaches.
  return d.search.has_value();
}

// The section, or when this word's report has none such, the last one
// before it that it has: a message never sends the student to a section
// that is not there. sigma = 1 of a zero syndrome follows from the
// syndrome section, the roots of a word past three errors from the roots.
section_id present_section(const decoding& d, section_id s) {
  while (!in_report(d, s)) s = static_cast<section_id>(static_cast<int>(s) - 1);
  return s;
}

// The report section that computes the corrected word. Before the solution
// is shown, the algebra's, which tells nothing of this word.
section_id word_section(const decoding& d, solution_shown shown) {
  if (shown == solution_shown::yes && d.ending == run_ending::searched)
    return section_id::search;
  return present_section(d, section_id::correction);
}

// ---- The seven checkpoints ---------------------------------------------------
// Each is judged by its own call, in the order of the report, from the value
// the report computed there (none: the checkpoint does not apply) and the
// student's field; what a later one needs of an earlier one (sigma's factor,
// the positions) is in the earlier one's finding.

struct judged_point {
  checkpoint point;
  section_id section;
  std::string right_value;
  finding found;
};

// What every field shares: unreadable or empty before any judging, and a
// position that numbers no symbol.
std::optional<finding> before_judging(const field_text& f) {
  finding out;
  if (f.column) {
    out.result = verdict::unreadable;
    out.kind = finding_kind::unreadable;
    out.column = f.column;
    out.why = f.why;
    return out;
  }
  if (!f.outside.empty()) {
    out.result = verdict::wrong;
    out.kind = finding_kind::not_a_symbol;
    for (const std::string& n : f.outside)
      if (std::find(out.outside.begin(), out.outside.end(), n) == out.outside.end())
        out.outside.push_back(n);
    return out;
  }
  if (f.empty()) return out;
  return std::nullopt;
}

// A checkpoint whose value the report does not compute for this word. Once
// the solution is shown it is set aside; before, what is typed there is
// wrong, with no word on why. beyond_three: the values and the word of a
// word past three errors, set aside either way: a student cannot be right
// there.
finding without_value(const field_text& f, solution_shown shown,
                      bool beyond_three = false) {
  finding out;
  if (shown == solution_shown::yes || beyond_three) {
    out.result = verdict::not_applicable;
    out.kind = finding_kind::set_aside;
    out.beyond_three = beyond_three;
    return out;
  }
  if (std::optional<finding> early = before_judging(f)) return *early;
  out.result = verdict::wrong;
  out.kind = finding_kind::no_such_value;
  return out;
}

// The field judged against the report's value, when there is one.
// only_typed: the report writes no such value, so an empty field is set
// aside once the solution is shown.
template <class Value, class Judge>
finding judged(const std::optional<Value>& value, const field_text& f,
               solution_shown shown, const Judge& judge, bool only_typed = false) {
  if (!value || (only_typed && f.empty())) return without_value(f, shown);
  if (std::optional<finding> early = before_judging(f)) return *early;
  return judge(*value, f.written);
}

}  // namespace

self_check judge_solution(const decoding& d, const student_answers& answers,
                          solution_shown shown) {
  const report_values right = judged_values(d);
  const auto field = [&](checkpoint c) {
    return read_field(answers[static_cast<int>(c)]);
  };
  const field_text sigma_typed = field(checkpoint::sigma);
  const field_text positions_typed =
      read_position_field(answers[static_cast<int>(checkpoint::positions)]);

  const finding syndrome =
      judged(std::optional<gf_poly>(right.syndrome), field(checkpoint::syndrome), shown,
             [&](const gf_poly& v, const codes& c) {
               return judge_syndrome(c, v, d.received, d.g_type);
             });
  const finding sigma = judged(
      right.sigma, sigma_typed, shown,
      [](const gf_poly& v, const codes& c) { return judge_sigma(c, v); },
      right.key_implied);
  const finding omega = judged(
      right.omega, field(checkpoint::omega), shown,
      [&](const gf_poly& v, const codes& c) {
        return judge_omega(c, v, sigma.scale, !sigma_typed.empty());
      },
      right.key_implied);
  const finding roots = judged(
      right.roots, field(checkpoint::roots), shown,
      [](const gf_list& v, const codes& c) { return judge_set(c, list_codes(v)); });
  const finding positions = judged(
      right.positions, positions_typed, shown,
      [](const gf_list& v, const codes& c) { return judge_set(c, list_codes(v)); });
  const std::optional<codes> student_positions =
      positions.result == verdict::right ? std::optional<codes>(positions_typed.written)
                                         : std::nullopt;
  const field_text values_typed = field(checkpoint::values);
  const finding values =
      right.beyond_three
          ? without_value(values_typed, shown, true)
          : judged(right.positions && right.values ? right.values : std::nullopt,
                   values_typed, shown, [&](const gf_list& v, const codes& c) {
                     return judge_values(c, list_codes(*right.positions), list_codes(v),
                                         student_positions);
                   });
  const field_text word_typed =
      read_word_field(answers[static_cast<int>(checkpoint::corrected)], d.g_type);
  const finding corrected =
      right.beyond_three
          ? without_value(word_typed, shown, true)
          : judged(right.word, word_typed, shown, [&](const gf_poly& v, const codes& c) {
              return judge_word(c, v, d.received);
            });

  const auto listed = [](const std::optional<gf_list>& l) {
    return l ? codes_text(*l) : std::string();
  };
  // A word past three errors has no positions section of its own that
  // holds the judged ones: they are the inverses of the roots listed there.
  const section_id positions_section =
      right.beyond_three ? section_id::roots : section_id::positions;
  const auto section = [&](section_id s) { return present_section(d, s); };
  const judged_point points[checkpoint_count] = {
      {checkpoint::syndrome, section_id::syndrome, codes_text(right.syndrome), syndrome},
      {checkpoint::sigma, section(section_id::sugiyama),
       right.sigma ? codes_text(*right.sigma) : "", sigma},
      {checkpoint::omega, section(section_id::sugiyama),
       right.omega ? codes_text(*right.omega) : "", omega},
      {checkpoint::roots, section(section_id::roots), listed(right.roots), roots},
      {checkpoint::positions, section(positions_section), listed(right.positions),
       positions},
      {checkpoint::values, section(section_id::values),
       right.positions ? listed(right.values) : "", values},
      {checkpoint::corrected, word_section(d, shown),
       right.word ? word_codes(*right.word) : "", corrected},
  };

  self_check out;
  for (int k = 0; k < checkpoint_count; ++k) {
    const judged_point& p = points[k];
    checkpoint_judgement& j = out.points[k];
    j.point = p.point;
    j.section = p.section;
    j.result = p.found.result;
    j.column = p.found.column;
    j.message = message_of(p.point, p.found, shown);
    // A value set aside has none to show, nor has a key equation the report
    // does not write while nothing is typed for it.
    const bool implied = right.key_implied &&
                         (p.point == checkpoint::sigma || p.point == checkpoint::omega);
    if (p.found.kind != finding_kind::set_aside &&
        !(implied && p.found.kind == finding_kind::empty))
      j.right_value = p.right_value;
  }
  if (shown == solution_shown::yes) out.explanation = explanation_of(d.ending);

  for (const checkpoint_judgement& j : out.points)
    if (j.result == verdict::wrong || j.result == verdict::unreadable) {
      out.first_wrong = j.point;
      break;
    }
  return out;
}
