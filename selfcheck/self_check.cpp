#include "selfcheck/self_check.h"

#include "app/code_line.h"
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
      return "corrected";
  }
  return "";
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
      return "not_applicable";
  }
  return "";
}

namespace {

// What the report computed at each checkpoint that is judged for this
// word; nothing at the others.
struct report_values {
  gf_poly syndrome;
  std::optional<gf_poly> sigma, omega;
  std::optional<gf_list> roots, positions, values;
  std::optional<gf_poly> word;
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
  return r;
}

// The report section that computes the corrected word. Before the solution
// is shown, the algebra's, which tells nothing of this word.
section_id word_section(run_ending ending, solution_shown shown) {
  if (shown == solution_shown::no) return section_id::correction;
  return ending == run_ending::searched    ? section_id::search
         : ending == run_ending::no_errors ? section_id::syndrome
                                           : section_id::correction;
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

// What every field shares: unreadable or empty before any judging.
std::optional<finding> before_judging(const field_text& f) {
  finding out;
  if (f.column) {
    out.result = verdict::unreadable;
    out.kind = finding_kind::unreadable;
    out.column = f.column;
    out.why = f.why;
    return out;
  }
  if (f.empty()) return out;
  return std::nullopt;
}

// A checkpoint whose value the report does not compute for this word. Once
// the solution is shown it is set aside; before, what is typed there is
// wrong, with no word on why.
finding without_value(const field_text& f, solution_shown shown) {
  finding out;
  if (shown == solution_shown::yes) {
    out.result = verdict::not_applicable;
    out.kind = finding_kind::set_aside;
    return out;
  }
  if (std::optional<finding> early = before_judging(f)) return *early;
  out.result = verdict::wrong;
  out.kind = finding_kind::no_such_value;
  return out;
}

// The field judged against the report's value, when there is one.
template <class Value, class Judge>
finding judged(const std::optional<Value>& value, const field_text& f,
               solution_shown shown, const Judge& judge) {
  if (!value) return without_value(f, shown);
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
  const field_text positions_typed = field(checkpoint::positions);

  const finding syndrome =
      judged(std::optional<gf_poly>(right.syndrome), field(checkpoint::syndrome), shown,
             [&](const gf_poly& v, const codes& c) {
               return judge_syndrome(c, v, d.received, d.g_type);
             });
  const finding sigma =
      judged(right.sigma, field(checkpoint::sigma), shown,
             [](const gf_poly& v, const codes& c) { return judge_sigma(c, v); });
  const finding omega = judged(
      right.omega, field(checkpoint::omega), shown,
      [&](const gf_poly& v, const codes& c) { return judge_omega(c, v, sigma.scale); });
  const finding roots = judged(
      right.roots, field(checkpoint::roots), shown,
      [](const gf_list& v, const codes& c) { return judge_set(c, list_codes(v)); });
  const finding positions = judged(
      right.positions, positions_typed, shown,
      [](const gf_list& v, const codes& c) { return judge_set(c, list_codes(v)); });
  const std::optional<codes> student_positions =
      positions.result == verdict::right ? std::optional<codes>(positions_typed.written)
                                         : std::nullopt;
  const finding values =
      judged(right.positions && right.values ? right.values : std::nullopt,
             field(checkpoint::values), shown, [&](const gf_list& v, const codes& c) {
               return judge_values(c, list_codes(*right.positions), list_codes(v),
                                   student_positions);
             });
  const finding corrected = judged(
      right.word,
      read_word_field(answers[static_cast<int>(checkpoint::corrected)], d.g_type), shown,
      [&](const gf_poly& v, const codes& c) { return judge_word(c, v, d.received); });

  const auto listed = [](const std::optional<gf_list>& l) {
    return l ? codes_text(*l) : std::string();
  };
  const judged_point points[checkpoint_count] = {
      {checkpoint::syndrome, section_id::syndrome, codes_text(right.syndrome), syndrome},
      {checkpoint::sigma, section_id::sugiyama,
       right.sigma ? codes_text(*right.sigma) : "", sigma},
      {checkpoint::omega, section_id::sugiyama,
       right.omega ? codes_text(*right.omega) : "", omega},
      {checkpoint::roots, section_id::roots, listed(right.roots), roots},
      {checkpoint::positions, section_id::positions, listed(right.positions), positions},
      {checkpoint::values, section_id::values,
       right.positions ? listed(right.values) : "", values},
      {checkpoint::corrected, word_section(d.ending, shown),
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
    // A value set aside has none to show.
    if (p.found.kind != finding_kind::set_aside) j.right_value = p.right_value;
  }
  if (shown == solution_shown::yes) out.explanation = explanation_of(d.ending);

  for (const checkpoint_judgement& j : out.points)
    if (j.result == verdict::wrong || j.result == verdict::unreadable) {
      out.first_wrong = j.point;
      break;
    }
  return out;
}
