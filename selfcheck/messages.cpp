/*
 * Turns the finding of one checkpoint into the sentence the student reads. message_of answers at
 * once the kinds whose wording does not depend on the checkpoint, then passes the others to the
 * function of that checkpoint. sigma and omega share polynomial_message for what is not special to
 * them, while roots and positions share set_message and differ only in a table of words. The
 * solution_shown argument travels down with the finding, because before the solution is shown a
 * sentence must not give away the right degree or the number of roots or errors. explanation_of
 * stands apart: it depends only on how the run ended, not on what was typed.
 */
#include "selfcheck/messages.h"

#include <cstdlib>

#include "field/rs_code.h"
#include "report/sentences.h"
#include "selfcheck/word_forms.h"

namespace {

// The element as the student types it, so that a factor quoted in a message can be used directly:
// a^3 is printed as 4.
std::string code_of(gf_elem e) { return std::to_string(e.code()); }

// How the messages of roots and positions speak of them.
struct set_words {
  noun item;             // "корень", "корня", "корней"
  // It has to agree in gender with the item («нужен корень», «нужна позиция»); where the number
  // does not take the singular, count_finding uses «нужно» instead.
  const char* need_one;  // "нужен": the verb before one item
  const char* not_one;   // "не корень sigma"
  const char* not_many;  // "не корни sigma"
  const char* other_count;  // before the solution is shown: "у sigma другое число корней"
  const char* other_set;  // the inverses: "это позиции m = 1/x, ..."
  const char* exponents;  // the exponents k written instead of the codes of a^k
  const char* none;       // once shown, when sigma has no roots at all
};

// The table is filled by position and nearly all its fields are plain strings, so two swapped
// lines would still compile and give wrong sentences. The texts for inverses and exponents are
// whole sentences, returned as they are; the others are fragments, which set_message joins and
// ends with a full stop.
const set_words root_words = {
    {"корень", "корня", "корней"},
    "нужен",
    "не корень sigma",
    "не корни sigma",
    "у sigma другое число корней",
    "Неверно: это позиции m = 1/x, а корни — обратные к ним.",
    "Неверно: это показатели степени, а не коды: корень a^k пишется кодом k + 1, как в "
    "строке «x1=…» отчёта. Прибавьте к каждому числу 1.",
    "у sigma нет корней"};

// Same order of fields as root_words. An example of the exponents slip: the position a^4 has code
// 5, so a student who typed 4 must add 1.
const set_words position_words = {
    {"позиция", "позиции", "позиций"},
    "нужна",
    "не позиция ошибки",
    "не позиции ошибок",
    "у этого слова другое число позиций ошибок",
    "Неверно: это корни x; позиции — обратные к ним, m = 1/x.",
    "Неверно: это показатели степени, а не коды: позиция a^k пишется кодом k + 1 — "
    "номером символа, считая с 1, как в строке «m1=…» отчёта. Прибавьте к каждому числу "
    "1.",
    "у sigma нет корней, а значит, и позиций"};

constexpr noun value_nouns = {"величина", "величины", "величин"};

// "нужно 3 корня, а введено 4 числа", or before the solution is shown, which
// must not tell how many there are, "у sigma другое число корней, не 4".
std::string count_finding(const finding& f, const noun& item, const char* need_one,
                          const char* other_count, solution_shown shown,
                          const char* none = nullptr) {
  // This comes before any look at f.needed, so a needed count of zero is not betrayed either. The
  // number quoted is only the student's own count.
  if (shown == solution_shown::no)
    return std::string(other_count) + ", не " + std::to_string(f.typed);
  // Only a caller with a sentence for an empty answer passes none; values leave it null and go on
  // to the general wording.
  if (f.needed == 0 && none) return none;
  // The verb follows the needed count, not the typed one: for needed 1 and typed 2 the roots give
  // "нужен 1 корень, а введено 2 числа".
  return std::string(takes_singular(f.needed) ? need_one : "нужно") + " " +
         counted(f.needed, item) + ", а введено " + counted(f.typed, numbers_typed);
}

// The right list but for zeros at its end. last: what the last number of
// the list is.
std::string trailing_zeros_message(const finding& f, const char* last) {
  // f.zeros is the typed length minus the right one, so its sign tells missing from extra and its
  // size tells how many. If the right list is 5 0 0 and the student typed 5, it is -2.
  const std::size_t n = static_cast<std::size_t>(std::abs(f.zeros));
  // "без нуля", but "без 21 нуля": the number is left out only for one zero.
  const std::string count = n == 1 ? "" : std::to_string(n) + " ";
  // The two branches need separate noun forms, since «без» and «с» take different cases.
  if (f.zeros < 0)
    return "Неверно: это правильная запись без " + count +
           (takes_singular(n) ? "нуля" : "нулей") +
           " в конце. Опускать можно только ведущие нули: последнее число записи — " +
           last + ".";
  return "Неверно: это правильная запись с " + count +
         (takes_singular(n) ? "лишним нулём" : "лишними нулями") +
         " в конце: последнее число записи — " + last + ".";
}

// No solution_shown here: the number of components is the same for any word, and the mismatch
// sentence names places, not the right values.
std::string syndrome_message(const finding& f) {
  switch (f.kind) {
    case finding_kind::trailing_zeros:
      return trailing_zeros_message(f, "компонента 1");
    case finding_kind::too_many:
      return "Неверно: у синдрома 6 компонент, а введено " +
             counted(f.typed, numbers_typed) + " (без ведущих нулей).";
    case finding_kind::reversed:
      return "Неверно: компоненты записаны в обратном порядке. Отчёт печатает синдром со "
             "старшей степени: первой идёт компонента 6, последней — компонента 1.";
    // Both types arrive as indices and are printed as letters. The judge fills them in only for
    // this kind; elsewhere both stay 0, which is itself an index of a type.
    case finding_kind::other_type:
      return std::string("Неверно: это синдром этого слова для типа ") +
             type_letter(f.other_type) + ", а слово — типа " + type_letter(f.own_type) +
             " (буква после слова): матрица H берётся для типа " +
             type_letter(f.own_type) + ".";
    case finding_kind::none_match:
      return "Неверно: не совпадает ни одна компонента.";
    // What is left is differ, with one to five component numbers in rising order, since six are
    // reported as none_match. The same numbers are listed twice: as components, then as the labels
    // of the report's rows, so 2 becomes «2:».
    default: {
      const bool one = f.items.size() == 1;
      return std::string("Неверно: не ") +
             (one ? "совпадает компонента " : "совпадают компоненты ") +
             list_text(f.items) + " (" + (one ? "строка " : "строки ") +
             list_text(f.items, "«", ":»") +
             " раздела синдрома; последнее число записи — компонента 1).";
    }
  }
}

// What sigma and omega share when they are neither right nor scaled.
std::string polynomial_message(const char* name, const finding& f, solution_shown shown) {
  // Reached from the default branches of sigma_message and omega_message, so their own kinds
  // (scaled, reversed) must be handled there: here they would fall into the list of coefficients
  // with nothing to list.
  switch (f.kind) {
    case finding_kind::zero_polynomial:
      return std::string("Неверно: это нулевой многочлен, а ") + name + " нулю не равна.";
    case finding_kind::trailing_zeros:
      return trailing_zeros_message(f, "свободный член");
    // Only omega gets this kind. f.typed is a degree here, not a count: a single non-zero constant
    // gives 0.
    case finding_kind::not_zero:
      if (shown == solution_shown::yes)
        return std::string("Неверно: синдром этого слова равен нулю, поэтому ") + name +
               " = 0.";
      // Word for word the sentence of a wrong degree below, so before the solution is shown the
      // student cannot tell from it that the right omega is zero. A change to one must be made to
      // the other.
      return std::string("Неверно: степень вашей ") + name + " — " +
             std::to_string(f.typed) + ", а у " + name + " этого слова она другая.";
    case finding_kind::degree:
      // Only the sigma of a zero syndrome is a constant.
      if (shown == solution_shown::yes && f.needed == 0)
        return std::string("Неверно: степень вашей ") + name + " — " +
               std::to_string(f.typed) + ", а синдром этого слова равен нулю, поэтому " +
               name + " = 1.";
      // Leading zeros were dropped before the degrees were taken: 0 0 7 1 is of degree 1.
      return std::string("Неверно: степень вашей ") + name + " — " +
             std::to_string(f.typed) + ", а у " + name +
             (shown == solution_shown::yes ? " отчёта — " + std::to_string(f.needed)
                                           : std::string(" этого слова она другая")) +
             ".";
    case finding_kind::none_match:
      return "Неверно: не совпадает ни один коэффициент.";
    // The powers come highest first, the order in which the student wrote the coefficients. Items
    // 2 and 0 become "x^2" and "x^0 (свободный член)".
    default: {
      std::vector<std::string> powers;
      for (int i : f.items)
        powers.push_back("x^" + std::to_string(i) + (i == 0 ? " (свободный член)" : ""));
      return std::string("Неверно: не ") +
             (powers.size() == 1 ? "совпадает коэффициент при "
                                 : "совпадают коэффициенты при ") +
             list_text(powers) + ".";
    }
  }
}

std::string sigma_message(const finding& f, solution_shown shown) {
  switch (f.kind) {
    // The scale is the typed sigma divided by the right one, so the way back is its inverse. For
    // scale 2, which is a, the student is told to multiply by 15, which is a^14. The judge sets
    // the scale whenever it gives this kind, so it can be dereferenced.
    case finding_kind::scaled:
      return "Верно с точностью до множителя: это правильная sigma, умноженная на " +
             code_of(*f.scale) +
             ". Отчёт нормирует sigma так, чтобы её свободный член был равен 1 "
             "(умножает на eps); умножьте свою на " +
             code_of(gf_div(gf_c1, *f.scale)) + ".";
    case finding_kind::reversed:
      return "Неверно: это перевернутая sigma (sigma_r из раздела величин ошибок). Отчёт "
             "пишет sigma со старшей степени, последним стоит свободный член.";
    default:
      return polynomial_message("sigma", f, shown);
  }
}

std::string omega_message(const finding& f, solution_shown shown) {
  switch (f.kind) {
    case finding_kind::scaled:
      // Without sigma's factor any multiple passes (for one error, any
      // constant): the factor is then no finding.
      if (!f.sigma_scale)
        return std::string(
                   "Верно с точностью до множителя. omega проверяется вместе с "
                   "sigma: ") +
               (f.sigma_typed ? "исправьте sigma." : "введите sigma.");
      // With sigma's factor known, the judge gives this kind only when the two factors are equal.
      // That makes «как и ваша sigma» true, and the number quoted is one the student's own sigma
      // already shows.
      return "Верно с точностью до множителя: это правильная omega, умноженная на " +
             code_of(*f.scale) + ", как и ваша sigma" +
             ". Отчёт умножает omega на тот же eps, что и sigma, чтобы свободный член "
             "sigma был равен 1.";
    // The judge gives this kind only when both factors are set and differ, so both can be
    // dereferenced and at most one of them is 1.
    case finding_kind::scaled_otherwise: {
      // sigma's factor is the student's own free term; omega's, before the
      // solution is shown, would give the right omega away.
      const bool omega_plain = f.scale == gf_c1, sigma_plain = f.sigma_scale == gf_c1;
      // The part on sigma needs its own verb only when the part on omega has none. With omega's
      // factor 1 and sigma's 3 it reads «а sigma умножена на 3», and the end tells the student to
      // multiply omega by 3 too.
      return std::string("Неверно: ваша omega — ") +
             (omega_plain ? "как в отчёте, без множителя"
              : shown == solution_shown::no
                  ? std::string("правильная, умноженная на множитель")
                  : "правильная, умноженная на " + code_of(*f.scale)) +
             (sigma_plain ? ", а sigma — как в отчёте, без множителя"
              : omega_plain ? ", а sigma умножена на " + code_of(*f.sigma_scale)
                            : ", а sigma — на " + code_of(*f.sigma_scale)) +
             ". sigma и omega умножаются на один и тот же eps: с такой sigma omega " +
             (sigma_plain ? "пишется без множителя."
                          : "тоже умножается на " + code_of(*f.sigma_scale) + ".");
    }
    case finding_kind::reversed:
      return "Неверно: это перевернутая omega (omega_r из раздела величин ошибок). Отчёт "
             "пишет omega со старшей степени.";
    default:
      return polynomial_message("omega", f, shown);
  }
}

std::string set_message(const set_words& w, const finding& f, solution_shown shown) {
  // The whole-sentence kinds return here; set_mismatch goes on to be put together from its parts.
  switch (f.kind) {
    case finding_kind::right_in_any_order:
      return "Верно (порядок не важен).";
    case finding_kind::inverses:
      return w.other_set;
    case finding_kind::exponents:
      return w.exponents;
    default:
      break;
  }
  // One sentence: what is wrong, each finding after a semicolon.
  std::vector<std::string> findings;
  // At least one of the three findings applies to a mismatch: if the counts agree and the right
  // elements are distinct, some typed code must be repeated or foreign. So the message does not
  // end at «Неверно:».
  if (f.typed != f.needed)
    findings.push_back(
        count_finding(f, w.item, w.need_one, w.other_count, shown, w.none));
  if (!f.repeated.empty())
    findings.push_back((f.repeated.size() == 1 ? "повторяется " : "повторяются ") +
                       list_text(f.repeated));
  // For roots 2 5 9 and typed 2 2 7 the counts agree, and the result is "Неверно: повторяется 2; 7
  // — не корень sigma." The right elements that were left out are not named.
  if (!f.items.empty())
    findings.push_back(list_text(f.items) + " — " +
                       (f.items.size() == 1 ? w.not_one : w.not_many));
  std::string msg = "Неверно:";
  for (std::size_t i = 0; i < findings.size(); ++i)
    msg += (i == 0 ? " " : "; ") + findings[i];
  return msg + ".";
}

// Called for a right answer too, because the note on pairing has to follow any verdict reached
// without the student's positions.
std::string values_message(const finding& f, solution_shown shown) {
  std::string pairing;
  if (!f.student_positions) {
    std::vector<std::string> pairs;
    // Listing every pair would show how many errors there are, so the full list is used only once
    // the solution is shown.
    for (std::size_t i = 1; i <= f.needed; ++i)
      pairs.push_back("e" + std::to_string(i) + " при m" + std::to_string(i));
    pairing =
        " Позиции не введены или неверны, поэтому величины сопоставлены с позициями "
        "отчёта в его порядке: " +
        (shown == solution_shown::yes ? list_text(pairs) + "."
                                      : std::string("e1 при m1 и так далее."));
  }
  switch (f.kind) {
    case finding_kind::right:
      return "Верно." + pairing;
    // No sentence for an empty answer is passed, so this count is worded in the general way. With
    // needed 2 and typed 3, once shown: "нужно 2 величины, а введено 3 числа".
    case finding_kind::count:
      return "Неверно: " +
             count_finding(f, value_nouns, "нужна", "нужно другое число величин", shown) +
             "." + pairing;
    case finding_kind::exponents:
      return "Неверно: это показатели степени, а не коды: величина a^k пишется кодом k + "
             "1, как в строке «e1=…» отчёта. Прибавьте к каждому числу 1." +
             pairing;
    default:
      break;
  }
  std::vector<std::string> where;
  // Places count from 1, hence the minus one. With the student's positions 12 and 3, a wrong
  // second value is named "при позиции 3"; without them it is "e2".
  for (int place : f.items)
    where.push_back(f.student_positions
                        ? "при позиции " +
                              std::to_string((*f.student_positions)[place - 1])
                        : "e" + std::to_string(place));
  std::string msg = std::string("Неверно: не ") +
                    (where.size() == 1 ? "совпадает величина " : "совпадают величины ") +
                    list_text(where) + ".";
  // Set when the typed values are the expected ones in another order, such as 9 4 for 4 9, so the
  // student need not compute them again.
  if (f.same_values)
    msg +=
        " Сами величины верны, но стоят не при своих позициях: каждая пишется в том же "
        "порядке, что и позиции.";
  return msg + pairing;
}

std::string word_message(const finding& f, solution_shown shown) {
  if (f.kind == finding_kind::trailing_zeros)
    return trailing_zeros_message(f, "символ 1");
  if (f.kind == finding_kind::too_many)
    return "Неверно: в слове 15 символов, а введено " + counted(f.typed, numbers_typed) +
           " (без ведущих нулей).";
  // How far the received word is from the right one is the number of
  // errors: before the solution is shown that is not told.
  if (f.received && shown == solution_shown::no)
    return "Неверно: это принятое слово без изменений.";
  // The count of differing symbols is told in either state. It is safe to count here only because
  // the unchanged received word has already returned when the solution is hidden.
  const std::size_t n = f.items.size();
  std::string msg = std::string("Неверно: не ") + (n == 1 ? "совпадает " : "совпадают ") +
                    counted(n, {"символ", "символа", "символов"}) + " из 15";
  // Which symbols differ is told only after the solution is shown, and only up to max_errors of
  // them; beyond that the count stands alone.
  if (shown == solution_shown::yes && n <= static_cast<std::size_t>(max_errors))
    msg += std::string(" — ") + (n == 1 ? "символ " : "символы ") + list_text(f.items) +
           " (нумерация с 1 справа, как у позиций)";
  msg += ".";
  // Reached only with the solution shown.
  if (f.received) msg += " Это принятое слово без изменений.";
  return msg;
}

}  // namespace

// The order matters: the kinds answered in the first switch have no case in the functions below,
// whose default branches would describe them as a mismatch.
std::string message_of(checkpoint c, const finding& f, solution_shown shown) {
  switch (f.kind) {
    case finding_kind::empty:
      return "Поле пусто — не проверяется.";
    case finding_kind::unreadable:
      // The reader's sentence already names the character and ends with a full stop, so the column
      // is not added again.
      return "Не удалось прочитать. " + f.why;
    case finding_kind::set_aside:
      if (!f.beyond_three) return "Для этого слова не проверяется (см. пояснение).";
      // Before the solution is shown there is no explanation to point at.
      return shown == solution_shown::yes
                 ? "Для этого слова не проверяется (см. пояснение): в нём больше трёх "
                   "ошибок."
                 : "Для этого слова не проверяется.";
    case finding_kind::not_a_symbol:
      // The numbers are quoted from the typed text, not from the value read, which stops growing
      // at a cap: a typed 250 is shown as 250.
      return "Неверно: " + list_text(f.outside) +
             (f.outside.size() == 1 ? " — не номер символа" : " — не номера символов") +
             ": позиции — номера символов от 1 до " + std::to_string(code_length) + ".";
    case finding_kind::no_such_value:
      return "Неверно: для этого слова такого значения нет.";
    case finding_kind::right:
      // Values go on to values_message even when right, to get the note on pairing.
      if (c != checkpoint::values) return "Верно.";
      break;
    default:
      break;
  }
  switch (c) {
    case checkpoint::syndrome:
      return syndrome_message(f);
    case checkpoint::sigma:
      return sigma_message(f, shown);
    case checkpoint::omega:
      return omega_message(f, shown);
    case checkpoint::roots:
      return set_message(root_words, f, shown);
    case checkpoint::positions:
      return set_message(position_words, f, shown);
    case checkpoint::values:
      return values_message(f, shown);
    case checkpoint::corrected:
      break;
  }
  // The last one here, so that no return is left that no checkpoint reaches.
  return word_message(f, shown);
}

// What is judged of a word with more than three errors.
constexpr char beyond_three_checked[] =
    "Проверяются синдром, sigma, omega, корни sigma, найденные перебором в разделе "
    "корней, и обратные к ним позиции; величин ошибок и исправленного слова нет.";

// Tells which checkpoints are judged for a word that did not decode in the ordinary way, and
// against what. An empty string means there is nothing to explain.
std::string explanation_of(run_ending ending) {
  switch (ending) {
    // The roots, positions and values here may not lead to the corrected word, since they come
    // from the algebra and the word from the search; the text warns of that.
    case run_ending::searched:
      return std::string(
                 "Исправленное алгеброй слово не проходит проверку синдромом, и "
                 "отчёт находит слово полным перебором («") +
             searched_sentence +
             "»): кодовое слово, отличающееся от принятого не более чем в трёх "
             "символах. Корни, позиции и величины проверяются такими, какими их получает "
             "алгебра, а исправленное слово — то, которое нашёл перебор.";
    case run_ending::no_errors:
      return "Синдром этого слова равен нулю: ошибок нет, и отчёт на этом заканчивается. "
             "Проверяются синдром (все его компоненты — 0), исправленное слово (оно "
             "совпадает с принятым) и, если они введены, sigma = 1 и omega = 0.";
    // The two methods disagree on sigma or omega, so there is no single right value for them or
    // for what follows from them; the syndrome comes before that step.
    case run_ending::key_mismatch:
      return "Для этого слова методы Сугиямы и ТБМ дают разные sigma или omega, и отчёт "
             "дальше не идёт: слово не декодируется. Проверяется только синдром.";
    case run_ending::roots_failed:
      return "Отчёт не находит у sigma столько различных корней, какова её степень, и "
             "дальше не идёт: слово не декодируется (в нём больше трёх ошибок). " +
             std::string(beyond_three_checked);
    // Unlike roots_failed, the algebra got as far as a word here, but what is judged is the same,
    // so both endings add the same list.
    case run_ending::search_failed:
      return "Исправленное алгеброй слово не проходит проверку синдромом, а перебор не "
             "находит кодового слова: это слово не декодируется (в нём больше трёх "
             "ошибок). " +
             std::string(beyond_three_checked);
    case run_ending::corrected:
      break;
  }
  return "";
}
