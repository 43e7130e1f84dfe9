#include "bridge_components.h"

namespace orient {

namespace {

// The working state of one condensation.
struct MergeState {
    AdjMatrix workGraph;
    // The class of each vertex; it starts as the vertex itself.
    std::int16_t label[MaxVertex + 1] = {};
    // The vertices on the current depth-first path, root first, in
    // entries 1..pathDepth.
    std::int16_t pathStack[MaxVertex + 1] = {};
    std::int16_t pathDepth = 0;
    VertexSet visited;
};

// Gives every vertex of class oldLabel the class newLabel.
void relabel(MergeState& state, std::int16_t oldLabel, std::int16_t newLabel) {
    if (newLabel == oldLabel) return;
    for (int w = 1; w <= vertexCount; ++w)
        if (state.label[w] == oldLabel) state.label[w] = newLabel;
}

// Depth-first search from v (parent 0 for a root) that merges into one class
// every vertex on a cycle it closes.
void mergeVisit(MergeState& state, int v, int parent) {
    ++state.pathDepth;
    state.pathStack[state.pathDepth] = static_cast<std::int16_t>(v);
    state.visited.add(v);
    for (int i = 1; i <= vertexCount; ++i) {
        bool out = state.workGraph.has(v, i);
        bool in = state.workGraph.has(i, v);
        if (!out && !in) continue;
        // The single edge back to the parent is the tree edge itself; two
        // parallel edges to the parent close a cycle.
        if (i == parent && !(out && in)) continue;
        if (!state.visited.contains(i)) {
            mergeVisit(state, i, v);
        } else if (state.label[i] != state.label[v]) {
            // i lies on the path below v: everything from i up to v joins
            // v's class. The bound only keeps the walk inside the table.
            for (int s = state.pathDepth - 1; s >= 1; --s) {
                relabel(state, state.label[state.pathStack[s]], state.label[v]);
                if (state.pathStack[s] == i) break;
            }
        }
    }
    --state.pathDepth;
}

}  // namespace

void condenseBridgeComponents(const AdjMatrix& graph, std::int16_t& componentCount, AdjMatrix& condensed) {
    MergeState state;
    state.workGraph = graph;
    for (int v = 1; v <= vertexCount; ++v) state.label[v] = static_cast<std::int16_t>(v);
    for (int v = 1; v <= vertexCount; ++v) {
        if (state.visited.contains(v)) continue;
        state.pathDepth = 0;
        mergeVisit(state, v, 0);
    }

    // Indexed by a label.
    std::int16_t componentNumber[MaxVertex + 1] = {};
    componentCount = 0;
    condensed.clear();
    for (int v = 1; v <= vertexCount; ++v) {
        std::int16_t& number = componentNumber[state.label[v]];
        if (number == 0) number = ++componentCount;
    }
    for (int i = 1; i <= vertexCount; ++i) {
        for (int j = 1; j <= vertexCount; ++j) {
            if (!state.workGraph.has(i, j)) continue;
            int a = componentNumber[state.label[i]];
            int b = componentNumber[state.label[j]];
            condensed.set(a, b);
            condensed.set(b, a);
        }
    }
}

std::uint8_t edgesToAdd(const AdjMatrix& condensed, std::int16_t componentCount) {
    if (componentCount == 1) return 0;
    int ends = 0;
    for (int c = 1; c <= componentCount; ++c) {
        int degree = 0;
        for (int d = 1; d <= componentCount; ++d)
            if (d != c && (condensed.has(c, d) || condensed.has(d, c))) ++degree;
        if (degree == 0) ends += 2;
        if (degree == 1) ends += 1;
    }
    return static_cast<std::uint8_t>((ends + 1) / 2);
}

}  // namespace orient
