// The own protocol's result file: the labels of its three lines, which the
// checker libraries write (own/front_end.cpp, legacy/front_end.cpp) and the
// tools read back (own/reading.cpp). The verdicts' own texts are in the
// table of verdicts (checkbase/verdicts.h).
#pragma once

#include <string_view>

namespace checkbase {

// The result-file labels of the current dialect.
inline constexpr std::string_view ResultNumberLabel = ".Result Number = ";
inline constexpr std::string_view ResultDescriptionLabel = ".Result Description = ";
// The result-file labels of the legacy dialect.
inline constexpr std::string_view LegacyResultNumberLabel = ".Verilan Result Number = ";
inline constexpr std::string_view LegacyResultDescriptionLabel = ".Result name (optional) = ";
// The first two labels of a dialect.
struct ResultLabels {
    std::string_view number;
    std::string_view description;
};
inline constexpr ResultLabels CurrentLabels = {ResultNumberLabel, ResultDescriptionLabel};
inline constexpr ResultLabels LegacyLabels = {LegacyResultNumberLabel, LegacyResultDescriptionLabel};
// The third line is labelled alike in both dialects.
inline constexpr std::string_view CheckCommentsLabel = ".Check Comments = ";

}  // namespace checkbase
