// Text put into the HTML that talmivo-task writes (sheets, cards, the class
// overview): what would be markup made plain characters.
#pragma once

#include <string>

// &, <, > and " as entities; the rest as it is.
std::string html_escaped(const std::string& text);
