// The routines that read a graph or an edge list from a file into a table,
// checking every vertex number before it is used as an index.
#pragma once

#include <cstdint>

#include "graph_state.h"

namespace orient {

// vertexCount := the next number of the test input; a count outside
// 0..MaxVertex is a fault of the test.
void readVertexCount();

// Reads the whole test input: n, then vertex pairs up to the end. For items
// 1..4 an edge sets both cells of the pair; for item 5 it fills the slot
// [a][b] only, and a loop or the reverse of an earlier pair is refused. A
// repeated pair and a vertex outside 1..n are faults of the test.
void readTestGraph(AdjMatrix& graph);

// Reads `count` arcs u v from the output into arcs, then checks them
// against testGraph row by row: on item 3 every edge must carry an arc, on
// item 4 an edge with no arc becomes usable both ways; an arc where the test
// has no edge is refused.
void readOrientation(std::int32_t count, AdjMatrix& arcs);

// Reads `count` added edges from the output into the edge slots, at most two
// per pair, then puts every edge of the item-5 graph into a free slot of its
// pair. The graph given is not changed; it may be the same table as slots.
void buildAugmentedGraph(std::int32_t count, const AdjMatrix& graph, AdjMatrix& slots);

}  // namespace orient
