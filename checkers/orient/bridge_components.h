// Two-edge-connected components of an edge-slot graph on the vertices 1..n
// (n = vertexCount), and the fewest edges whose addition leaves no bridge.
#pragma once

#include <cstdint>

#include "graph_state.h"

namespace orient {

// From an edge-slot graph ([u][v] and [v][u] are two separate edges of the
// pair {u, v}) computes the components that remain once every bridge is
// removed, numbered 1..componentCount in the order of their smallest vertex,
// and the condensed graph over those numbers: condensed[a][b] and [b][a]
// are set when an edge joins components a and b (a == b for an edge inside
// one). An isolated vertex is a component of its own. The graph given is
// not changed; it may be the same table as condensed.
void condenseBridgeComponents(const AdjMatrix& graph, std::int16_t& componentCount, AdjMatrix& condensed);

// The least number of edges whose addition makes the graph connected and
// free of bridges: half the leaf ends of the bridge forest, rounded up, where
// a component with no neighbour counts as two ends; 0 for a single component
// and for none.
std::uint8_t edgesToAdd(const AdjMatrix& condensed, std::int16_t componentCount);

}  // namespace orient
