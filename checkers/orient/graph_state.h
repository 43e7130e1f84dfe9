// The graph state one run of the orientation checker shares between its
// items, and the two table types every graph routine works on.
#pragma once

#include <cstdint>

namespace orient {

// Vertices are numbered 1..MaxVertex.
inline constexpr int MaxVertex = 100;

// 100 x 100 one-byte flags with rows and columns numbered 1..MaxVertex; row
// and column 0 are never used. The routine that fills a matrix fixes what a
// cell means: an undirected edge (both [u][v] and [v][u] set), an arc from
// u to v, or one of the two edge slots of the pair {u, v}.
struct AdjMatrix {
    bool cells[MaxVertex + 1][MaxVertex + 1] = {};

    bool has(int u, int v) const { return cells[u][v]; }
    void set(int u, int v) { cells[u][v] = true; }
    void unset(int u, int v) { cells[u][v] = false; }
    void clear();
};

// A set of vertex numbers 1..MaxVertex.
struct VertexSet {
    bool members[MaxVertex + 1] = {};

    bool contains(int v) const { return members[v]; }
    void add(int v) { members[v] = true; }
    void clear();
    // Whether the set is exactly {1, ..., n}.
    bool isFirstVertices(int n) const;
};

// The item the test is about (1..5), from the jury's answer.
extern std::int16_t itemNumber;
// n, the first number of the test input; 0..MaxVertex once read.
extern std::int16_t vertexCount;
// m, the number of vertex pairs that followed n in the test input.
extern std::int16_t edgeCount;
extern AdjMatrix testGraph;
// The first number of the answer and of the output; 1 means connected.
extern std::int16_t juryComponents;
extern std::int16_t contestantComponents;
// The counts of the bridge sections of the answer and of the output.
extern std::int16_t juryBridgeCount;
extern std::int16_t contestantBridgeCount;
// Item 4: the number of arcs the contestant printed.
extern std::int16_t orientedCount;

// Whether a number read from a file names a vertex of this test (1..n).
bool isVertex(std::int32_t v);

}  // namespace orient
