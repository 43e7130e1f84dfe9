#include "graph_view.h"

#ifdef CHECKERS_DESCRIBE

#include <string>

namespace orient {

namespace {

using describe::Style;

// The vertices reached from `from` along the arcs, or against them.
VertexSet reached(const AdjMatrix& arcs, int from, bool forward) {
    VertexSet seen;
    int queue[MaxVertex + 1];
    int head = 0;
    int tail = 0;
    seen.add(from);
    queue[tail++] = from;
    while (head < tail) {
        int u = queue[head++];
        for (int v = 1; v <= vertexCount; ++v) {
            if (!seen.contains(v) && (forward ? arcs.has(u, v) : arcs.has(v, u))) {
                seen.add(v);
                queue[tail++] = v;
            }
        }
    }
    return seen;
}

// The test's edges, split as the contestant's arcs left them.
void describeArcs(const AdjMatrix& arcs) {
    for (int u = 1; u <= vertexCount; ++u) {
        for (int v = 1; v <= vertexCount; ++v) {
            if (!testGraph.has(u, v)) continue;
            bool there = arcs.has(u, v);
            bool back = arcs.has(v, u);
            if (there && back && u < v) describe::edge("left usable both ways (bridges)", u, v, Style::Jury);
            if (there && !back) describe::arc("the contestant's arcs", u, v);
            if (!there && !back && u < v) describe::edge("edges of the test not oriented", u, v, Style::Test);
        }
    }
}

// Where a graph that is not strongly connected fails: the first vertex
// that vertex 1 does not reach (or that does not reach it), and the arcs
// across that cut, which all point the same way.
void describeCut(const AdjMatrix& arcs) {
    if (vertexCount < 2) return;
    for (bool forward : {true, false}) {
        VertexSet side = reached(arcs, 1, forward);
        int missing = 0;
        for (int v = vertexCount; v >= 1; --v) {
            if (!side.contains(v)) missing = v;
        }
        if (missing == 0) continue;
        describe::mark("vertices", missing, forward ? "not reached from 1" : "does not reach 1");
        for (int u = 1; u <= vertexCount; ++u) {
            for (int v = 1; v <= vertexCount; ++v) {
                bool across = forward ? !side.contains(u) && side.contains(v) : side.contains(u) && !side.contains(v);
                if (across && testGraph.has(u, v) && arcs.has(u, v) && !arcs.has(v, u))
                    describe::arc("arcs across the cut, all one way", u, v, Style::Fault);
            }
        }
        return;
    }
}

void orientationAtVerdict(const void* context) {
    const AdjMatrix& arcs = *static_cast<const AdjMatrix*>(context);
    describe::vertices(vertexCount);
    describeArcs(arcs);
    describeCut(arcs);
    describe::caption("The test's graph of " + std::to_string(vertexCount) + " vertices and " +
                      std::to_string(edgeCount) + " edges with the contestant's orientation");
}

bool slotEdge(const AdjMatrix& slots, int u, int v) { return slots.has(u, v) || slots.has(v, u); }

// Whether v is reached from u in the graph of the slots without the edge {a, b}.
bool connectedWithout(const AdjMatrix& slots, int u, int v, int a, int b) {
    AdjMatrix arcs;
    for (int x = 1; x <= vertexCount; ++x) {
        for (int y = 1; y <= vertexCount; ++y) {
            bool removed = (x == a && y == b) || (x == b && y == a);
            if (slotEdge(slots, x, y) && !removed) arcs.set(x, y);
        }
    }
    return reached(arcs, u, true).contains(v);
}

void augmentationAtVerdict(const void* context) {
    const AdjMatrix& slots = *static_cast<const AdjMatrix*>(context);
    describe::vertices(vertexCount);
    for (int u = 1; u <= vertexCount; ++u) {
        for (int v = u + 1; v <= vertexCount; ++v) {
            // Item 5 keeps each edge of the test as it was given.
            bool ofTest = testGraph.has(u, v) || testGraph.has(v, u);
            if (ofTest) describe::edge("edges of the test", u, v, Style::Test);
            bool doubled = slots.has(u, v) && slots.has(v, u);
            if (slotEdge(slots, u, v) && (!ofTest || doubled))
                describe::edge("edges the contestant added", u, v, Style::Added);
        }
    }
    // The bridges of the graph with the added edges: none may be left.
    for (int u = 1; u <= vertexCount; ++u) {
        for (int v = u + 1; v <= vertexCount; ++v) {
            bool single = slots.has(u, v) != slots.has(v, u);
            if (single && !connectedWithout(slots, u, v, u, v))
                describe::edge("bridges left after the additions", u, v, Style::Fault);
        }
    }
    describe::caption("The test's graph of " + std::to_string(vertexCount) +
                      " vertices with the edges the contestant added");
}

void bridgesAtVerdict(const void*) {
    describe::vertices(vertexCount);
    describe::caption("The " + std::to_string(vertexCount) + " vertices with the jury's bridges and the contestant's");
}

}  // namespace

void describeOrientation(const AdjMatrix* arcs) {
    describe::drawing("The test's graph with the contestant's orientation");
    describe::atVerdict(orientationAtVerdict, arcs);
}

void describeAugmentation(const AdjMatrix* slots) {
    describe::drawing("The test's graph with the edges the contestant added");
    describe::atVerdict(augmentationAtVerdict, slots);
}

void describeBridges() {
    describe::drawing("The vertices with the jury's bridges and the contestant's");
    describe::atVerdict(bridgesAtVerdict);
}

}  // namespace orient

#endif
