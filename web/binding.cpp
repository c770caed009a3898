// The web edition's one door into the stages: a whole run on the content of
// code.txt, and an exercise from the generator. Everything is decided by the
// stages; this file only turns their results into JavaScript values.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/code_line.h"
#include "app/decoding.h"
#include "app/line_run.h"
#include "app/write_report.h"
#include "exercise/answers_file.h"
#include "exercise/exercise.h"
#include "field/rs_code.h"
#include "report/section.h"
#include "selfcheck/self_check.h"
#include "selfcheck/symbol_change.h"

using emscripten::val;

namespace {

// A copy of the bytes, so that the array outlives the string.
val byte_array(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(), data));
}

val hex_or_null(const std::optional<gf_poly>& word) {
  return word ? val(word_to_hex(*word)) : val::null();
}

val list_or_null(const std::optional<gf_list>& l) {
  if (!l) return val::null();
  val codes = val::array();
  for (int i = 0; i < l->size(); ++i) codes.set(i, (*l)[i].code());
  return codes;
}

const char* expected_name(code_refusal::want w) {
  switch (w) {
    case code_refusal::want::hex_digit:
      return "hex_digit";
    case code_refusal::want::blank:
      return "blank";
    case code_refusal::want::type_letter:
      return "type_letter";
  }
  return "";
}

// content: what the refusal was found in, for the columns of the page's table.
// An empty field is refused as a line that ended at once; the student only
// has to be told what to type.
val refusal_object(const code_refusal& r, const std::string& content) {
  val out = val::object();
  out.set("column", r.column);
  out.set("found", r.found);
  out.set("expected", std::string(expected_name(r.expected)));
  out.set("byteOrderMark", r.byte_order_mark);
  out.set("source", std::string(r.source == code_source::typed ? "typed" : "file"));
  out.set("text", r.source == code_source::typed && content.empty()
                      ? std::string("Введите строку из code.txt.")
                      : explain_refusal(r));
  val columns = val::array();
  const std::vector<std::string> cells = line_columns(content, r.source);
  for (std::size_t i = 0; i < cells.size(); ++i) columns.set(i, cells[i]);
  out.set("columns", columns);
  return out;
}

// The word's symbols, x^14 first, as "C (12)".
val symbol_texts(const gf_poly& word) {
  val texts = val::array();
  for (int i = 0; i < code_length; ++i)
    texts.set(i, symbol_text(word[code_length - 1 - i]));
  return texts;
}

val change_list(const std::vector<symbol_change>& changes) {
  val list = val::array();
  for (std::size_t n = 0; n < changes.size(); ++n) {
    val change = val::object();
    change.set("symbol", changes[n].symbol);
    change.set("value", changes[n].value.code());
    list.set(n, change);
  }
  return list;
}

// The changes' symbols as "C (12)", in the order of change_list: the symbol
// before and after, and the value (their sum). from: the word the changes
// start from, the received word of a decoding or the codeword of an
// exercise.
val change_texts(const std::vector<symbol_change>& changes, const gf_poly& from) {
  val list = val::array();
  for (std::size_t n = 0; n < changes.size(); ++n) {
    const symbol_change& c = changes[n];
    const gf_elem before = from[c.symbol - 1];
    val texts = val::object();
    texts.set("from", symbol_text(before));
    texts.set("to", symbol_text(before + c.value));
    texts.set("value", symbol_text(c.value));
    list.set(n, texts);
  }
  return list;
}

// The report's sections in order, as {name, text}: the page's spans and
// its outline, found by name and never by a heading.
val section_list(const std::vector<report_section>& sections) {
  val list = val::array();
  for (std::size_t n = 0; n < sections.size(); ++n) {
    val section = val::object();
    section.set("name", std::string(section_name(sections[n].id)));
    section.set("text", sections[n].text);
    list.set(n, section);
  }
  return list;
}

// What the self-check found, section by section as the page shows it. The
// right values only once the solution is shown: until then the page holds
// none of them, not even hidden.
val self_check_object(const self_check& judged, solution_shown shown) {
  val points = val::array();
  for (int k = 0; k < checkpoint_count; ++k) {
    const checkpoint_judgement& j = judged.points[k];
    val point = val::object();
    point.set("checkpoint", std::string(checkpoint_name(j.point)));
    point.set("verdict", std::string(verdict_name(j.result)));
    point.set("message", j.message);
    point.set("column", j.column);
    point.set("rightValue", shown == solution_shown::yes ? j.right_value : std::string());
    point.set("section", std::string(section_name(j.section)));
    points.set(k, point);
  }
  val out = val::object();
  out.set("points", points);
  out.set("firstWrong", judged.first_wrong
                            ? val(std::string(checkpoint_name(*judged.first_wrong)))
                            : val::null());
  out.set("explanation", judged.explanation);
  return out;
}

// One run on the whole content of code.txt: the bytes of a file, or the
// line typed into the field (typed), which the refusal then names as
// characters.
val decode_line(const std::string& content, bool typed) {
  // Refused alike either way; the source decides only how it is told.
  const line_run run = run_line(content, typed ? code_source::typed : code_source::file);
  val out = val::object();
  out.set("status", run.status);
  out.set("refusal",
          run.input.refusal ? refusal_object(*run.input.refusal, content) : val::null());
  if (!run.input.line || !run.result) {
    out.set("ending", std::string("rejected"));
    return out;
  }
  const code_line& line = *run.input.line;
  const decoding& d = *run.result;
  out.set("ending", std::string(ending_name(d.ending)));
  out.set("received", word_to_hex(line.word));
  out.set("receivedSymbols", symbol_texts(line.word));
  out.set("type", std::string(1, type_letter(line.g_type)));
  out.set("roots", list_or_null(d.roots()));
  out.set("positions", list_or_null(d.positions));
  out.set("values", list_or_null(d.values()));
  out.set("corrected", hex_or_null(d.corrected()));
  out.set("found", hex_or_null(d.found()));
  const std::optional<gf_poly> decoded = d.decoded_word();
  out.set("decoded", hex_or_null(decoded));
  out.set("decodedSymbols", decoded ? symbol_texts(*decoded) : val::null());
  const std::vector<symbol_change> changes =
      decoded ? changed_symbols(line.word, *decoded) : std::vector<symbol_change>();
  out.set("changes", decoded ? change_list(changes) : val::null());
  out.set("changeTexts", decoded ? change_texts(changes, line.word) : val::null());
  // Which checkpoints apply, and why: the report is on screen with it.
  out.set("selfCheck", self_check_object(judge_solution(d, {}, solution_shown::yes),
                                         solution_shown::yes));
  out.set("reportText", run.report.text);
  out.set("sections", section_list(run.report.sections));
  // What the page's explanation of the ending quotes of the report.
  out.set("reportQuote", std::string(report_quote(d.ending)));
  out.set("reportBytes", byte_array(run.report.bytes));
  return out;
}

val decode_file(const std::string& content) { return decode_line(content, false); }

// An exercise of g_type 0..9 (-1: random) with errors 0..3 (-1: random),
// from the given seed, with its answer.
val exercise(int g_type, int errors, std::uint32_t seed) {
  std::mt19937 rng(seed);
  const std::optional<task_exercise> made = make_exercise(rng, g_type, errors);
  if (!made) return val::null();
  const task_exercise& e = *made;
  val out = val::object();
  out.set("line", task_code_line(e));
  out.set("type", std::string(1, type_letter(e.g_type)));
  out.set("received", word_to_hex(e.received));
  out.set("codeword", word_to_hex(e.codeword));
  out.set("errorCount", e.error_count());
  std::vector<symbol_change> changes;
  for (int i = 0; i < e.error_count(); ++i)
    changes.push_back({e.positions[i].code(), e.values[i]});
  out.set("changes", change_list(changes));
  out.set("changeTexts", change_texts(changes, e.codeword));
  return out;
}

// The typed values as the judge takes them; a missing one is empty.
student_answers answers_of(const val& answers) {
  student_answers texts;
  for (int k = 0; k < checkpoint_count; ++k) {
    const val text = answers[checkpoint_name(static_cast<checkpoint>(k))];
    if (text.isString()) texts[k] = text.as<std::string>();
  }
  return texts;
}

// The self-check of a student's values for the word of this code.txt.
// answers: {syndrome, sigma, ..., corrected} as typed; a missing one is
// empty. solutionShown: the report or the exercise's answer is on screen;
// until it is, the judgement tells nothing of the word's errors or ending.
// Null for a refused line.
val check_shown(const std::string& code_file_content, const val& answers,
                bool solution_is_shown) {
  const parsed_code_line input = parse_code_line(code_file_content);
  if (!input.line) return val::null();
  const decoding d = decode(input.line->word, input.line->g_type);
  const solution_shown shown =
      solution_is_shown ? solution_shown::yes : solution_shown::no;
  return self_check_object(judge_solution(d, answers_of(answers), shown), shown);
}

// «Решать самостоятельно» and a teacher's ?task= link: the line as an
// exercise, {line} as code.txt holds it, or {ending: "rejected", refusal} as
// decode() refuses it. Nothing of the word's decoding is handed over.
val open_task(const std::string& content, bool typed) {
  const code_source source = typed ? code_source::typed : code_source::file;
  const parsed_code_line input = parse_code_line(content, source);
  val out = val::object();
  if (!input.line) {
    out.set("ending", std::string("rejected"));
    out.set("refusal", refusal_object(*input.refusal, content));
    return out;
  }
  out.set("line", code_line_text(input.line->word, input.line->g_type));
  return out;
}

val check(const std::string& code_file_content, const val& answers) {
  return check_shown(code_file_content, answers, true);
}

// «Сохранить ответы»: the bytes of answers.txt, as talmivo-task's folders
// have it, with the exercise's code.txt line.
val answers_file(const std::string& code_line, const val& answers) {
  return byte_array(answers_file_text(answers_of(answers), code_line));
}

// «Загрузить ответы»: the fields of such a file, its code: line (null when
// it has none), and when it is not in the format, the line at fault and why.
val read_answers(const std::string& bytes) {
  const answers_reading r = read_answers_file(bytes);
  val fields = val::object();
  for (int k = 0; k < checkpoint_count; ++k)
    fields.set(checkpoint_name(static_cast<checkpoint>(k)), r.answers[k]);
  val out = val::object();
  out.set("answers", fields);
  out.set("code", r.code_line ? val(*r.code_line) : val::null());
  out.set("problemLine", r.problem_line);
  out.set("problem", r.problem);
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(talmivo) {
  // decode(content) is a file's bytes; decode(content, typed) says which.
  emscripten::function("decode", &decode_file);
  emscripten::function("decode", &decode_line);
  emscripten::function("exercise", &exercise);
  // task(content, typed): the line to solve by hand, or its refusal.
  emscripten::function("task", &open_task);
  // check(content, answers) judges as with the report shown.
  emscripten::function("check", &check);
  emscripten::function("check", &check_shown);
  // The most bytes of a code.txt that decode() reads: the page hands over no
  // more of a file.
  emscripten::constant("codeFilePrefix", code_file_prefix);
  emscripten::function("answersFile", &answers_file);
  emscripten::function("readAnswers", &read_answers);
}
