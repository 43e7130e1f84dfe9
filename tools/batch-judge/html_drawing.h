// The checker's view of one test on the HTML page, from what its
// describing build reported (protocols/describe/front_end.cpp): the numbers
// and texts as a table of figures, each drawing the checker declared (its
// layers in their styles, its marks, its caption as the text alternative)
// and its tables. Nothing here knows any checker.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace batchjudge {

// The HTML of the view; `id` makes the names inside its drawings (the
// arrowheads, the titles) unique on the page.
std::string describedView(const nlohmann::json& description, const std::string& id);

}  // namespace batchjudge
