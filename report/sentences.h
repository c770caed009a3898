// The report's sentences that are quoted elsewhere, each written here once:
// the writers put them into the report, and the teacher's cards, the
// self-check and the web page quote them from here.
#pragma once

// The last sentence of the report of each ending that has one.
inline constexpr const char* no_errors_sentence = "Синдром равен 0, значит ошибок нет.";
inline constexpr const char* decoded_sentence =
    "Ура! Синдром равен 0, значит декодировали верно.";
inline constexpr const char* searched_sentence = "Правильное решение, получено перебором";
inline constexpr const char* search_failed_sentence =
    "Перебором не найдено слово, отличающееся от принятого не более чем в трех "
    "символах.";

// What the report says of a result that only a fault of the program gives
// (the two methods disagree, the re-check fails) ...
inline constexpr const char* program_fault_words = "ошибка в программе";
// ... and, without its full stop, what it asks when the root finder fails.
inline constexpr const char* check_input_advice =
    "Проверьте исходные данные либо обратитесь к разработчику";
