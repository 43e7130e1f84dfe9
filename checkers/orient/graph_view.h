// What the describing build draws of the graph: the test's edges, the
// contestant's arcs, the edges left usable both ways, the edges added, the
// bridges, and where the contestant's answer fails (a vertex not reached,
// the arcs that all point one way across the cut, the bridges left). In
// every other build these are empty.
#pragma once

#include "checkbase/describe.h"
#include "graph_state.h"

namespace orient {

#ifdef CHECKERS_DESCRIBE
// Items 3 and 4: the test's graph and the arcs, read when the verdict falls
// (`arcs` must live until then).
void describeOrientation(const AdjMatrix* arcs);
// Item 5: the test's graph and the graph with the added edges.
void describeAugmentation(const AdjMatrix* slots);
// Item 2: the vertices with the jury's and the contestant's bridges.
void describeBridges();
#else
inline void describeOrientation(const AdjMatrix*) {}
inline void describeAugmentation(const AdjMatrix*) {}
inline void describeBridges() {}
#endif

// The layers of item 2's drawing.
inline constexpr const char* JuryBridgesLayer = "the jury's bridges";
inline constexpr const char* NamedBridgesLayer = "the bridges the contestant named";

}  // namespace orient
