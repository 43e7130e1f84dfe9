// The tolerance test and the pairing of sections, called directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "section_matching.h"

using unlit::addCandidate;
using unlit::MaxSections;
using unlit::nearlyEqual;
using unlit::Section;
using unlit::SectionMatching;
using unlit::SectionTolerance;
using unlit::startMatching;

namespace {

Section at(long double first, long double second = 0, long double third = 0) { return {first, second, third}; }

// A fresh pairing over the given jury sections (kept static: the tables are large).
SectionMatching& matchingOver(std::initializer_list<Section> jury) {
    static SectionMatching matching;
    matching = SectionMatching{};
    int count = 0;
    for (const Section& s : jury) matching.jurySections[++count] = s;
    startMatching(matching, count);
    return matching;
}

TEST(SectionTolerance, IsTheExtendedValueNearestToOneThousandth) {
    static_assert(sizeof(long double) >= 10);
    unsigned char bytes[sizeof(long double)] = {};
    long double tolerance = SectionTolerance;
    std::memcpy(bytes, &tolerance, sizeof tolerance);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, 8);
    unsigned exponent = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    EXPECT_EQ(exponent, 0x3FF5u);
    EXPECT_EQ(mantissa, 0x83126E978D4FDF3Bull);
}

TEST(NearlyEqual, IsStrictAndSymmetric) {
    EXPECT_TRUE(nearlyEqual(0, 0));
    EXPECT_TRUE(nearlyEqual(1.0L, 1.0009L));
    EXPECT_TRUE(nearlyEqual(1.0009L, 1.0L));
    EXPECT_TRUE(nearlyEqual(-5.0L, -5.0009L));
    EXPECT_FALSE(nearlyEqual(1.0L, 1.0011L));
    EXPECT_FALSE(nearlyEqual(1.0011L, 1.0L));
    // A difference equal to the tolerance is outside it.
    EXPECT_FALSE(nearlyEqual(0, SectionTolerance));
    EXPECT_FALSE(nearlyEqual(-SectionTolerance, 0));
    EXPECT_TRUE(nearlyEqual(0, SectionTolerance * (1 - 1e-15L)));
}

TEST(NearlyEqual, DifferencesBeyondTheRangeAreFar) {
    long double huge = 1e4930L;
    EXPECT_FALSE(nearlyEqual(huge, -huge));
    EXPECT_TRUE(nearlyEqual(huge, huge));
}

TEST(SectionMatching, TakesTheFirstFreeAgreeingJurySectionInOrder) {
    // Jury sections 1 and 2 lie within the tolerance of each other.
    SectionMatching& m = matchingOver({at(5), at(1), at(1.0005L), at(9)});
    ASSERT_TRUE(addCandidate(m, at(1.0002L)));
    EXPECT_EQ(m.partnerOfJury[2], 1);
    ASSERT_TRUE(addCandidate(m, at(1.0002L)));
    EXPECT_EQ(m.partnerOfJury[3], 2);
    ASSERT_TRUE(addCandidate(m, at(9)));
    EXPECT_EQ(m.partnerOfJury[4], 3);
    EXPECT_EQ(m.partnerOfJury[1], 0);
    EXPECT_FALSE(addCandidate(m, at(1)));
    ASSERT_TRUE(addCandidate(m, at(5)));
    EXPECT_EQ(m.pairedCount, 4);
}

TEST(SectionMatching, MovesAnEarlierSectionWhenTheFirstChoiceWasWrong) {
    // The first output section agrees with both jury sections; the second
    // only with the first. Taking the first free one and never undoing it
    // would refuse this set.
    SectionMatching& m = matchingOver({at(0), at(0.0015L)});
    ASSERT_TRUE(addCandidate(m, at(0.0007L)));
    EXPECT_EQ(m.partnerOfJury[1], 1);
    ASSERT_TRUE(addCandidate(m, at(-0.0002L)));
    EXPECT_EQ(m.partnerOfJury[1], 2);
    EXPECT_EQ(m.partnerOfJury[2], 1);
}

TEST(SectionMatching, FollowsALongChainOfMoves) {
    // Output section k agrees with jury sections k and k + 1; the last one
    // only with jury section 1, so every earlier one moves up by one.
    static SectionMatching m;
    m = SectionMatching{};
    for (int j = 1; j <= MaxSections; ++j) m.jurySections[j] = at(0.0015L * j);
    startMatching(m, MaxSections);
    for (int k = 1; k < MaxSections; ++k) ASSERT_TRUE(addCandidate(m, at(0.0015L * k + 0.0007L))) << k;
    for (int k = 1; k < MaxSections; ++k) ASSERT_EQ(m.partnerOfJury[k], k);
    ASSERT_TRUE(addCandidate(m, at(0.0015L - 0.0002L)));
    EXPECT_EQ(m.partnerOfJury[1], MaxSections);
    for (int k = 1; k < MaxSections; ++k) EXPECT_EQ(m.partnerOfJury[k + 1], k);
    EXPECT_EQ(m.pairedCount, MaxSections);
}

TEST(SectionMatching, RefusesWhenNoPairingExistsAndKeepsTheEarlierOne) {
    // The first and the third output sections agree only with jury
    // section 1; the second takes jury section 2, which is free.
    SectionMatching& m = matchingOver({at(0), at(0.0015L), at(7)});
    ASSERT_TRUE(addCandidate(m, at(0.0001L)));
    ASSERT_TRUE(addCandidate(m, at(0.0008L)));
    EXPECT_EQ(m.partnerOfJury[1], 1);
    EXPECT_EQ(m.partnerOfJury[2], 2);
    EXPECT_FALSE(addCandidate(m, at(-0.0001L)));
    EXPECT_EQ(m.pairedCount, 2);
    EXPECT_EQ(m.partnerOfJury[1], 1);
    EXPECT_EQ(m.partnerOfJury[2], 2);
    EXPECT_EQ(m.partnerOfJury[3], 0);
}

TEST(SectionMatching, PairsEachNumberInItsOwnPlace) {
    SectionMatching& m = matchingOver({at(1, 2, 3)});
    EXPECT_FALSE(addCandidate(m, at(3, 2, 1)));
    EXPECT_FALSE(addCandidate(m, at(1, 2, 3.0011L)));
    EXPECT_FALSE(addCandidate(m, at(1, 2.0011L, 3)));
    EXPECT_FALSE(addCandidate(m, at(1.0011L, 2, 3)));
    EXPECT_TRUE(addCandidate(m, at(1.0009L, 1.9991L, 3.0009L)));
}

TEST(SectionMatching, AJurySectionListedTwiceNeedsTwoPartners) {
    SectionMatching& m = matchingOver({at(4), at(4), at(8)});
    ASSERT_TRUE(addCandidate(m, at(4)));
    ASSERT_TRUE(addCandidate(m, at(8)));
    EXPECT_FALSE(addCandidate(m, at(8)));
    ASSERT_TRUE(addCandidate(m, at(4)));
}

TEST(SectionMatching, RefusesSectionsBeyondTheJurysCount) {
    SectionMatching& m = matchingOver({at(1)});
    ASSERT_TRUE(addCandidate(m, at(1)));
    EXPECT_FALSE(addCandidate(m, at(1)));
    EXPECT_EQ(m.pairedCount, 1);

    SectionMatching& none = matchingOver({});
    EXPECT_FALSE(addCandidate(none, at(0)));

    static SectionMatching full;
    full = SectionMatching{};
    startMatching(full, MaxSections);
    for (int k = 1; k <= MaxSections; ++k) ASSERT_TRUE(addCandidate(full, at(0)));
    EXPECT_FALSE(addCandidate(full, at(0)));
}

TEST(SectionMatching, ANegativeCountPairsNothing) {
    static SectionMatching m;
    m = SectionMatching{};
    startMatching(m, -3);
    EXPECT_EQ(m.juryCount, 0);
    EXPECT_FALSE(addCandidate(m, at(0)));
}

}  // namespace
