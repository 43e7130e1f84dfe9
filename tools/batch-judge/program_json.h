// JSON that another program wrote (the describing build of a checker, or
// any program --describer names), read within bounds: its size, and its
// depth, which a parser and every routine that walks the document would
// otherwise follow as deep as the program nests it.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace batchjudge {

// Deeper than any description the checkers write (a handful of levels).
constexpr std::size_t ProgramJsonDepthLimit = 64;

// Why the bytes are no JSON object within the bounds: "wrote more than N
// bytes", "wrote no JSON (at byte N)" (counted from 1), "wrote no JSON (cut
// short after byte N)", "wrote JSON nested deeper than 64 levels", "wrote
// JSON that is no object"; empty when they are one.
std::string programJsonFault(std::string_view bytes, std::size_t sizeLimit);

// The object the bytes hold; nothing when programJsonFault finds a fault.
std::optional<nlohmann::json> programJson(std::string_view bytes, std::size_t sizeLimit);

}  // namespace batchjudge
