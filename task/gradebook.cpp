/*
 * Turns the grades into a two-column table for Moodle's import. moodle_csv first looks at all the
 * contacts, because the one header must fit every row, and then adds a row per graded student who
 * has a contact. moodle_written knows such a file by the same header.
 */
#include "task/gradebook.h"

#include "task/starts_with.h"
#include "task/table.h"

namespace {

bool email(const std::string& contact) { return contact.find('@') != std::string::npos; }

// Moodle's own names of the two fields it matches a student by.
const char* contact_header(bool by_email) {
  return by_email ? "Email address" : "ID number";
}

}  // namespace

// For 6 of 7 this is (1200 + 7) / 14 = 86, where 600 / 7 would cut 85.7 down to 85.
int gradebook_grade(int score, int judged) {
  // Half up, in whole numbers.
  return judged ? (200 * score + judged) / (2 * judged) : 0;
}

bool moodle_csv(const class_grades& grades, std::string& bytes, std::string& message,
                std::vector<std::string>& left_out) {
  int emails = 0, numbers = 0;
  for (const exercise_grade& g : grades.exercises) {
    if (g.contact.empty()) continue;
    ++(email(g.contact) ? emails : numbers);
  }
  if (emails + numbers == 0) {
    message =
        "--moodle needs each student's e-mail address or ID number: give them in the "
        "roster after a semicolon ('Иванов Иван; ivanov@example.edu') when the set is "
        "made";
    return false;
  }
  if (emails && numbers) {
    message =
        "--moodle: the roster gives e-mail addresses for some students and ID numbers "
        "for others; the gradebook matches by one of them";
    return false;
  }
  const bool by_email = emails > 0;
  text_table t;
  t.header = {contact_header(by_email), gradebook_column};
  for (const exercise_grade& g : grades.exercises) {
    // Ungraded exercises are left out too, contact or not; an entry of 0 would read as a real
    // grade.
    if (g.contact.empty() || g.state == answers_state::not_graded) {
      left_out.push_back(g.who());
      continue;
    }
    t.rows.push_back({g.contact, std::to_string(gradebook_grade(g.score, g.judged))});
  }
  bytes = csv_text(t, false);
  return true;
}

bool moodle_written(const std::string& bytes) {
  for (const bool by_email : {true, false}) {
    // Compared up to the CR LF, so a header with a further column doesn't match.
    const std::string header =
        std::string(contact_header(by_email)) + "," + gradebook_column + "\r\n";
    if (starts_with(bytes, header)) return true;
  }
  return false;
}
