// Strong connectivity of a partly oriented graph on the vertices 1..n
// (n = vertexCount).
#pragma once

#include "graph_state.h"

namespace orient {

// Whether every vertex reaches vertex 1 and vertex 1 reaches every vertex
// along the arcs ([u][v] set: an arc from u to v). Vertex 1 is always
// entered, so with n < 1 the result is false.
bool isStronglyConnected(const AdjMatrix& arcs);

}  // namespace orient
