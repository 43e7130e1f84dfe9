#include "graph_state.h"

namespace orient {

std::int16_t itemNumber = 0;
std::int16_t vertexCount = 0;
std::int16_t edgeCount = 0;
AdjMatrix testGraph;
std::int16_t juryComponents = 0;
std::int16_t contestantComponents = 0;
std::int16_t juryBridgeCount = 0;
std::int16_t contestantBridgeCount = 0;
std::int16_t orientedCount = 0;

void AdjMatrix::clear() {
    for (auto& row : cells)
        for (bool& cell : row) cell = false;
}

void VertexSet::clear() {
    for (bool& member : members) member = false;
}

bool VertexSet::isFirstVertices(int n) const {
    for (int v = 1; v <= MaxVertex; ++v)
        if (members[v] != (v <= n)) return false;
    return true;
}

bool isVertex(std::int32_t v) { return v >= 1 && v <= vertexCount; }

}  // namespace orient
