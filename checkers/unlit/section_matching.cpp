#include "section_matching.h"

namespace unlit {

namespace {

// Depth-first search for an augmenting path from contestant section c:
// visits each jury section at most once.
bool findPath(SectionMatching& matching, int c, bool (&visited)[MaxSections + 1]) {
    for (int j = 1; j <= matching.juryCount; ++j) {
        if (!matching.agrees[c][j] || visited[j]) continue;
        visited[j] = true;
        int holder = matching.partnerOfJury[j];
        if (holder == 0 || findPath(matching, holder, visited)) {
            matching.partnerOfJury[j] = c;
            return true;
        }
    }
    return false;
}

}  // namespace

void startMatching(SectionMatching& matching, int count) {
    matching.juryCount = count < 0 ? 0 : (count > MaxSections ? MaxSections : count);
    matching.pairedCount = 0;
    for (int j = 0; j <= MaxSections; ++j) matching.partnerOfJury[j] = 0;
}

bool addCandidate(SectionMatching& matching, const Section& candidate) {
    if (matching.pairedCount >= matching.juryCount) return false;
    int c = matching.pairedCount + 1;
    for (int j = 1; j <= matching.juryCount; ++j)
        matching.agrees[c][j] = sectionsAgree(matching.jurySections[j], candidate);

    // The first free jury section that agrees, in the jury's order.
    for (int j = 1; j <= matching.juryCount; ++j) {
        if (matching.agrees[c][j] && matching.partnerOfJury[j] == 0) {
            matching.partnerOfJury[j] = c;
            matching.pairedCount = c;
            return true;
        }
    }

    // A failed search changes nothing: partners move only along a path found.
    bool visited[MaxSections + 1] = {};
    if (!findPath(matching, c, visited)) return false;
    matching.pairedCount = c;
    return true;
}

}  // namespace unlit
