// The checker's view of one test on the HTML page, from what its
// describing build reported (protocols/describe/front_end.cpp): the figures
// as a table, and a drawing for the lists the checkers gather: the points
// and the route around the origin, the polygon at the start and at the end
// with the target point, the graph with its orientation and bridges, and
// the rows of expected and given lines.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "test_view.h"

namespace batchjudge {

// The HTML of the view; `id` makes the names inside its drawings (the
// arrowheads) unique on the page; the input's head gives each row of a list
// of phrases its line of the input.
std::string describedView(const nlohmann::json& description, const std::string& id, const FileGlimpse& input);

}  // namespace batchjudge
