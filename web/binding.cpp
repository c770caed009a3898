// The web edition's one door into the stages: a whole run on the content of
// code.txt, and an exercise from the generator. Everything is decided by the
// stages; this file only turns their results into JavaScript values.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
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

// UTF-8 as a JavaScript string, decoded by the browser straight from the
// module's memory, by the one decoder of the module's life.
val utf8_text(std::string_view text) {
  static const val decoder = val::global("TextDecoder").new_();
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  return decoder.call<val>("decode", emscripten::typed_memory_view(text.size(), data));
}

// The results are written as one JSON text and handed over in one piece:
// JavaScript turns it into objects far faster than it takes one call per
// property and one conversion per string, which cost a decoding about as
// much as the stages' own work.
class json_text {
 public:
  json_text& begin_object() { return open('{'); }
  json_text& end_object() { return close('}'); }
  json_text& begin_array() { return open('['); }
  json_text& end_array() { return close(']'); }
  // The name of the value that follows.
  json_text& key(const char* name) {
    string(name);
    text_ += ':';
    comma_ = false;
    return *this;
  }
  // UTF-8 as it stands: only quotes, backslashes and control characters are
  // escaped.
  json_text& string(std::string_view s) {
    separate();
    text_ += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      text_.append(s.data() + plain, i - plain);
      plain = i + 1;
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += static_cast<char>(c);
      } else if (c == '\n') {
        text_ += "\\n";
      } else {
        static constexpr char hex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += hex[c >> 4];
        text_ += hex[c & 15];
      }
    }
    text_.append(s.data() + plain, s.size() - plain);
    text_ += '"';
    return *this;
  }
  // Written here: fewer bytes of the module than std::to_string.
  json_text& number(int n) {
    separate();
    if (n < 0) text_ += '-';
    unsigned magnitude = n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) text_ += digits[--count];
    return *this;
  }
  json_text& boolean(bool b) {
    separate();
    text_ += b ? "true" : "false";
    return *this;
  }
  json_text& null() {
    separate();
    text_ += "null";
    return *this;
  }
  // The text as JavaScript values.
  val value() const { return val::global("JSON").call<val>("parse", utf8_text(text_)); }

 private:
  void separate() {
    if (comma_) text_ += ',';
    comma_ = true;
  }
  json_text& open(char c) {
    separate();
    text_ += c;
    comma_ = false;
    return *this;
  }
  json_text& close(char c) {
    text_ += c;
    comma_ = true;
    return *this;
  }
  std::string text_;
  bool comma_ = false;
};

// A copy of the bytes, so that the array outlives the string.
val byte_array(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(), data));
}

void hex_or_null(json_text& out, const std::optional<gf_poly>& word) {
  if (word)
    out.string(word_to_hex(*word));
  else
    out.null();
}

void list_or_null(json_text& out, const std::optional<gf_list>& l) {
  if (!l) {
    out.null();
    return;
  }
  out.begin_array();
  for (int i = 0; i < l->size(); ++i) out.number((*l)[i].code());
  out.end_array();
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
void refusal_object(json_text& out, const code_refusal& r, const std::string& content) {
  out.begin_object();
  out.key("column").number(r.column);
  out.key("found").number(r.found);
  out.key("expected").string(expected_name(r.expected));
  out.key("byteOrderMark").boolean(r.byte_order_mark);
  out.key("source").string(r.source == code_source::typed ? "typed" : "file");
  out.key("text").string(r.source == code_source::typed && content.empty()
                             ? std::string("Введите строку из code.txt.")
                             : explain_refusal(r));
  out.key("columns").begin_array();
  for (const std::string& cell : line_columns(content, r.source)) out.string(cell);
  out.end_array();
  out.end_object();
}

// The word's symbols, x^14 first, as "C (12)".
void symbol_texts(json_text& out, const gf_poly& word) {
  out.begin_array();
  for (int i = 0; i < code_length; ++i)
    out.string(symbol_text(word[code_length - 1 - i]));
  out.end_array();
}

void change_list(json_text& out, const std::vector<symbol_change>& changes) {
  out.begin_array();
  for (const symbol_change& c : changes) {
    out.begin_object();
    out.key("symbol").number(c.symbol);
    out.key("value").number(c.value.code());
    out.end_object();
  }
  out.end_array();
}

// The changes' symbols as "C (12)", in the order of change_list: the symbol
// before and after, and the value (their sum). from: the word the changes
// start from, the received word of a decoding or the codeword of an
// exercise.
void change_texts(json_text& out, const std::vector<symbol_change>& changes,
                  const gf_poly& from) {
  out.begin_array();
  for (const symbol_change& c : changes) {
    const gf_elem before = from[c.symbol - 1];
    out.begin_object();
    out.key("from").string(symbol_text(before));
    out.key("to").string(symbol_text(before + c.value));
    out.key("value").string(symbol_text(c.value));
    out.end_object();
  }
  out.end_array();
}

// The report's sections in order, as {name, text}: the page's spans and
// its outline, found by name and never by a heading. Through the JSON with
// the rest: one hand-over costs less than a call per section.
void section_list(json_text& out, const std::vector<report_section>& sections) {
  out.begin_array();
  for (const report_section& section : sections) {
    out.begin_object();
    out.key("name").string(section_name(section.id));
    out.key("text").string(section.text);
    out.end_object();
  }
  out.end_array();
}

// What the self-check found, section by section as the page shows it. The
// right values only once the solution is shown: until then the page holds
// none of them, not even hidden.
void self_check_object(json_text& out, const self_check& judged, solution_shown shown) {
  out.begin_object();
  out.key("points").begin_array();
  for (int k = 0; k < checkpoint_count; ++k) {
    const checkpoint_judgement& j = judged.points[k];
    out.begin_object();
    out.key("checkpoint").string(checkpoint_name(j.point));
    out.key("verdict").string(verdict_name(j.result));
    out.key("message").string(j.message);
    out.key("column").number(j.column);
    out.key("rightValue")
        .string(shown == solution_shown::yes ? j.right_value : std::string());
    out.key("section").string(section_name(j.section));
    out.end_object();
  }
  out.end_array();
  out.key("firstWrong");
  if (judged.first_wrong)
    out.string(checkpoint_name(*judged.first_wrong));
  else
    out.null();
  out.key("explanation").string(judged.explanation);
  out.end_object();
}

// One run on the whole content of code.txt: the bytes of a file, or the
// line typed into the field (typed), which the refusal then names as
// characters.
val decode_line(const std::string& content, bool typed) {
  // Refused alike either way; the source decides only how it is told.
  const line_run run = run_line(content, typed ? code_source::typed : code_source::file);
  json_text out;
  out.begin_object();
  out.key("status").number(run.status);
  out.key("refusal");
  if (run.input.refusal)
    refusal_object(out, *run.input.refusal, content);
  else
    out.null();
  if (!run.input.line || !run.result) {
    out.key("ending").string("rejected");
    return out.end_object().value();
  }
  const code_line& line = *run.input.line;
  const decoding& d = *run.result;
  out.key("ending").string(ending_name(d.ending));
  out.key("received").string(word_to_hex(line.word));
  out.key("receivedSymbols");
  symbol_texts(out, line.word);
  out.key("type").string(std::string(1, type_letter(line.g_type)));
  out.key("roots");
  list_or_null(out, d.roots());
  out.key("positions");
  list_or_null(out, d.positions);
  out.key("values");
  list_or_null(out, d.values());
  out.key("corrected");
  hex_or_null(out, d.corrected());
  out.key("found");
  hex_or_null(out, d.found());
  const std::optional<gf_poly> decoded = d.decoded_word();
  out.key("decoded");
  hex_or_null(out, decoded);
  out.key("decodedSymbols");
  if (decoded)
    symbol_texts(out, *decoded);
  else
    out.null();
  if (decoded) {
    const std::vector<symbol_change> changes = changed_symbols(line.word, *decoded);
    out.key("changes");
    change_list(out, changes);
    out.key("changeTexts");
    change_texts(out, changes, line.word);
  } else {
    out.key("changes").null();
    out.key("changeTexts").null();
  }
  // Which checkpoints apply, and why: the report is on screen with it.
  out.key("selfCheck");
  self_check_object(out, judge_solution(d, {}, solution_shown::yes), solution_shown::yes);
  out.key("sections");
  section_list(out, run.report.sections);
  // What the page's explanation of the ending quotes of the report.
  out.key("reportQuote").string(report_quote(d.ending));
  // The bytes go into the place the JSON holds for them: filling a property
  // is quicker than adding one.
  out.key("reportBytes").null();
  val result = out.end_object().value();
  result.set("reportBytes", byte_array(run.report.bytes));
  return result;
}

val decode_file(const std::string& content) { return decode_line(content, false); }

// An exercise of g_type 0..9 (-1: random) with errors 0..3 (-1: random),
// from the given seed, with its answer.
val exercise(int g_type, int errors, std::uint32_t seed) {
  std::mt19937 rng(seed);
  const std::optional<task_exercise> made = make_exercise(rng, g_type, errors);
  if (!made) return val::null();
  const task_exercise& e = *made;
  json_text out;
  out.begin_object();
  out.key("line").string(task_code_line(e));
  out.key("type").string(std::string(1, type_letter(e.g_type)));
  out.key("received").string(word_to_hex(e.received));
  out.key("codeword").string(word_to_hex(e.codeword));
  out.key("errorCount").number(e.error_count());
  std::vector<symbol_change> changes;
  for (int i = 0; i < e.error_count(); ++i)
    changes.push_back({e.positions[i].code(), e.values[i]});
  out.key("changes");
  change_list(out, changes);
  out.key("changeTexts");
  change_texts(out, changes, e.codeword);
  return out.end_object().value();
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
  json_text out;
  self_check_object(out, judge_solution(d, answers_of(answers), shown), shown);
  return out.value();
}

// «Решать самостоятельно» and a teacher's ?task= link: the line as an
// exercise, {line} as code.txt holds it, or {ending: "rejected", refusal} as
// decode() refuses it. Nothing of the word's decoding is handed over.
val open_task(const std::string& content, bool typed) {
  const code_source source = typed ? code_source::typed : code_source::file;
  const parsed_code_line input = parse_code_line(content, source);
  json_text out;
  out.begin_object();
  if (!input.line) {
    out.key("ending").string("rejected");
    out.key("refusal");
    refusal_object(out, *input.refusal, content);
  } else {
    out.key("line").string(code_line_text(input.line->word, input.line->g_type));
  }
  return out.end_object().value();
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
  json_text out;
  out.begin_object();
  out.key("answers").begin_object();
  for (int k = 0; k < checkpoint_count; ++k)
    out.key(checkpoint_name(static_cast<checkpoint>(k))).string(r.answers[k]);
  out.end_object();
  out.key("code");
  if (r.code_line)
    out.string(*r.code_line);
  else
    out.null();
  out.key("problemLine").number(r.problem_line);
  out.key("problem").string(r.problem);
  return out.end_object().value();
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
