// The printable pages of a set, one per exercise, A4, in Russian: the
// sheets that students get (the word and a box for each checkpoint, no
// answers) and the answer cards that stay with the teacher. Each is one
// self-contained HTML file, to open in a browser and print.
#pragma once

#include <string>
#include <vector>

#include "app/decoding.h"
#include "exercise/exercise.h"

// names[n] goes with exercise n; fewer names: the rest have none.
std::string sheets_html(const std::vector<task_exercise>& exercises,
                        const std::vector<std::string>& names);
// decoded[n] is the decoding of exercise n's code.txt.
std::string cards_html(const std::vector<task_exercise>& exercises,
                       const std::vector<decoding>& decoded,
                       const std::vector<std::string>& names);
