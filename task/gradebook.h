// --moodle: the grades as a file for Moodle's gradebook import (Grades →
// Import → CSV file), one row per student, matched by the e-mail address or
// ID number that the roster gave after a semicolon.
#pragma once

#include <string>
#include <vector>

#include "task/grade_result.h"

// The grade column's header, which the teacher maps to a grade item.
inline constexpr char gradebook_column[] = "Talmivo";

// A student's grade: round(100 · score / judged); judged 0 gives 0.
int gradebook_grade(int score, int judged);

// The file: "Email address" (or "ID number") and the grade, CR LF. False,
// with message, when no student has a contact, or the contacts mix e-mail
// addresses and ID numbers. left_out: the students without one.
bool moodle_csv(const class_grades& grades, std::string& bytes, std::string& message,
                std::vector<std::string>& left_out);

// Whether the bytes are such a file, by its header line.
bool moodle_written(const std::string& bytes);
