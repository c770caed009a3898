// --report: the class overview, one page to print on A4 (landscape): a bar
// per checkpoint (right / up to a factor / wrong / empty, inline SVG), where
// the students first went wrong, and a row per student with a mark per
// checkpoint, the score and the message.
#pragma once

#include <string>

#include "task/grade_result.h"

std::string overview_html(const class_grades& grades);

// The page's generator line, by which --force knows a page a grading wrote.
inline constexpr char overview_generator[] =
    "<meta name=\"generator\" content=\"talmivo-task --grade\">";
bool overview_written(const std::string& bytes);
