// Fixed-seed makers of hostile files: random bytes, truncations and
// mutations of a valid file, overlong lines and tokens, the end-of-file byte
// 26, and numbers at and past the limits of the readers and the tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stress {

// A small generator whose sequence is the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in 0..bound-1; bound must not be 0.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

private:
    std::uint64_t state_;
};

// Number tokens at and past every range limit of the 16-bit, 32-bit and
// real readers.
const std::vector<std::string>& limitTokens();

// What a case is made from: the valid file and the words that mean
// something to the checker (vertex numbers, keywords, table sizes).
struct Material {
    std::string valid;
    std::vector<std::string> words;
};

// `count` hostile variants of the valid file, the same for the same seed.
// The first ones are fixed (empty, byte 26, overlong lines and tokens, the
// limits in place of each number of the valid file); the rest are drawn at
// random from the mutations.
std::vector<std::string> hostileVariants(const Material& material, std::uint64_t seed, std::size_t count);

// The bytes as a C string literal, cut after `limit` bytes, for reports.
std::string cLiteral(const std::string& bytes, std::size_t limit = 400);

}  // namespace stress
