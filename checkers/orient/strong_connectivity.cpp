#include "strong_connectivity.h"

namespace orient {

namespace {

enum class Direction { Forward, Backward };

// Depth-first search in increasing vertex order; at most n deep.
void visit(const AdjMatrix& arcs, Direction direction, VertexSet& visited, int v) {
    visited.add(v);
    for (int i = 1; i <= vertexCount; ++i) {
        bool arc = direction == Direction::Forward ? arcs.has(v, i) : arcs.has(i, v);
        if (arc && !visited.contains(i)) visit(arcs, direction, visited, i);
    }
}

}  // namespace

bool isStronglyConnected(const AdjMatrix& arcs) {
    VertexSet visited;
    visit(arcs, Direction::Forward, visited, 1);
    if (!visited.isFirstVertices(vertexCount)) return false;
    visited.clear();
    visit(arcs, Direction::Backward, visited, 1);
    return visited.isFirstVertices(vertexCount);
}

}  // namespace orient
