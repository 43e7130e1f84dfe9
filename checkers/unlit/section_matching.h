// Pairs the contestant's sections with the jury's, one contestant section
// at a time, so that every section added so far has a jury section of its
// own within the tolerance.
//
// A new section first takes the first free jury section that agrees with it,
// in the jury's order. When none is free, an augmenting path may move
// earlier sections to other jury sections they also agree with; the new
// section is refused only when no pairing of all sections added so far
// exists. So a set is never refused for an unlucky earlier choice.
#pragma once

#include "section.h"

namespace unlit {

inline constexpr int MaxSections = 100;

struct SectionMatching {
    // Jury sections 1..juryCount; index 0 is unused.
    Section jurySections[MaxSections + 1];
    int juryCount = 0;
    // Contestant sections 1..pairedCount are paired.
    int pairedCount = 0;
    // agrees[c][j]: contestant section c agrees with jury section j.
    bool agrees[MaxSections + 1][MaxSections + 1] = {};
    // The contestant section paired with jury section j, 0 when it is free.
    int partnerOfJury[MaxSections + 1] = {};
};

// Starts a pairing over the jury sections 1..count (0 <= count <= MaxSections).
void startMatching(SectionMatching& matching, int count);

// Adds the next contestant section. True when all sections added so far,
// this one included, can now be paired; false leaves the earlier pairing as
// it was. Always false once every jury section is taken.
bool addCandidate(SectionMatching& matching, const Section& candidate);

}  // namespace unlit
