// The figures a checker's verdict rests on, for the describing build of the
// checker (the define CHECKERS_DESCRIBE and the front end
// checkbase_describe), which reports them with the verdict as JSON so that
// a report can show the contestant's answer as the checker saw it. The
// report knows no checker: it shows what these calls declare, and nothing
// else.
//
// What a checker can declare:
// - numbers and texts with their names (a table of figures);
// - tables: rows of cells under named columns, or rows of an expected and
//   a given text (the first that differ marked);
// - drawings, each with a caption that says what it shows, made of layers
//   of one kind and one style: numbered points (x, y), spots (a point of
//   its own, unnumbered: an origin, a target), a route through the numbered
//   points, polygons of their own points, edges and arcs between numbered
//   points, plus marks on one element of a layer (the move that went
//   wrong). A drawing with edges or arcs and no points is a graph of the
//   vertices 1..n, laid out by the report;
// - that the checker compares the output with the answer token by token,
//   so that a side-by-side comparison of the two files means something.
// Where in the contestant's output the verdict fell (the token, line and
// column the reader stood at) the describing build works out by itself.
//
// A checker calls these hooks where its own code already holds a value: a
// hook records a copy at once, or, named watch..., remembers where the
// value lives and reads it only when the verdict is reported, so that a run
// that ends early shows what was read up to that point. A watched value
// must stay alive until the run ends (a global, or a local of a function
// that is still running when finish is called), or be watched again under
// the same name from where it lives next. `atVerdict` runs a function of
// the checker's when the verdict is reported, to declare figures worked
// out from its state then. Every name is a literal; the last drawing begun
// (`drawing`) receives the layers recorded after it, the first one is begun
// by the first layer recorded.
//
// In every other build the hooks are empty inline functions: the judging
// programs compile to what they were without them. Every build accepts the
// same calls: a number of any arithmetic type, a count of any integer type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace describe {

// How a layer is drawn: the report gives each style one look.
enum class Style : std::uint8_t {
    Test,        // the test's own data: grey
    Contestant,  // the contestant's answer: blue
    Jury,        // the jury's answer: orange, thick
    Added,       // what the contestant added: green, dashed
    Named,       // what the contestant named: blue, dashed
    Before,      // an earlier state: grey, dashed
    Fault,       // where the verdict fell: red, thick
};

// Whether this is the describing build: a checker that works out a figure
// for it alone does so under `if constexpr (describe::Enabled)`.
#ifdef CHECKERS_DESCRIBE
inline constexpr bool Enabled = true;
#else
inline constexpr bool Enabled = false;
#endif

template <class Value>
concept Number = std::is_arithmetic_v<Value> && !std::is_same_v<Value, bool>;

// The records the calls below come down to, defined by the describing
// front end (protocols/describe/front_end.cpp). Every call sits in an
// `if constexpr (Enabled)`: in every other build it is discarded, so these
// need no definition there.
namespace hooks {
void real(const char*, long double);
void integer(const char*, std::int64_t);
void natural(const char*, std::uint64_t);
void text(const char*, std::string_view);
void comparesTokens();
void row(const char*, std::string_view, std::string_view, bool, std::string_view);
void columns(const char*, std::initializer_list<const char*>);
void cellRow(const char*);
void realCell(long double);
void textCell(std::string_view);
void drawing(const char*);
void caption(std::string_view);
void vertices(std::int64_t);
void point(const char*, long double, long double, Style);
void spot(const char*, long double, long double, Style);
void route(const char*, const std::int64_t*, std::size_t, Style);
void edge(const char*, std::int64_t, std::int64_t, Style);
void arc(const char*, std::int64_t, std::int64_t, Style);
void corner(const char*, long double, long double, Style);
void mark(const char*, std::int64_t, std::string_view);
void faultToken(std::uint64_t);
// A watched number: where it lives and how to read it then.
using Reader = long double (*)(const void*);
void watch(const char*, const void*, Reader, bool);
void atVerdict(void (*)(const void*), const void*);
}  // namespace hooks

// A number, recorded now; a second record under the same name replaces it.
template <Number Value>
void number(const char* name, Value value) {
    if constexpr (!Enabled) {
        return;
    } else if constexpr (std::is_floating_point_v<Value>) {
        hooks::real(name, static_cast<long double>(value));
    } else if constexpr (std::is_signed_v<Value>) {
        hooks::integer(name, static_cast<std::int64_t>(value));
    } else {
        hooks::natural(name, static_cast<std::uint64_t>(value));
    }
}
// A CP866 text, recorded now.
inline void text(const char* name, std::string_view value) {
    if constexpr (Enabled) hooks::text(name, value);
}

// The checker compares the output with the answer token by token.
inline void comparesTokens() {
    if constexpr (Enabled) hooks::comparesTokens();
}

// One more row of the named list of text rows: the expected text, the one
// given, whether the checker found them equal and what the row is about
// (shown first, under the table's first column named by `columns`).
inline void row(const char* list, std::string_view expected, std::string_view given, bool same,
                std::string_view about = {}) {
    if constexpr (Enabled) hooks::row(list, expected, given, same, about);
}
// The columns of the named table, and one more row of it: numbers and
// CP866 texts.
inline void columns(const char* table, std::initializer_list<const char*> names) {
    if constexpr (Enabled) hooks::columns(table, names);
}
template <class... Values>
void tableRow(const char* table, const Values&... values) {
    if constexpr (Enabled) {
        hooks::cellRow(table);
        auto cell = [](const auto& value) {
            if constexpr (Number<std::decay_t<decltype(value)>>) {
                hooks::realCell(static_cast<long double>(value));
            } else {
                hooks::textCell(std::string_view(value));
            }
        };
        (cell(values), ...);
    }
}

// Begins a drawing: the layers recorded from now on are its own. Its
// caption (or a later `caption`, which replaces it) says what it shows.
inline void drawing(const char* caption) {
    if constexpr (Enabled) hooks::drawing(caption);
}
inline void caption(std::string_view text) {
    if constexpr (Enabled) hooks::caption(text);
}
// The drawing is of the vertices 1..count, laid out by the report.
template <class Count>
requires std::is_integral_v<Count>
void vertices(Count count) {
    if constexpr (Enabled) hooks::vertices(static_cast<std::int64_t>(count));
}

// One more numbered point of the drawing, in the named layer.
template <Number X, Number Y>
void point(const char* layer, X x, Y y, Style style = Style::Test) {
    if constexpr (Enabled) hooks::point(layer, static_cast<long double>(x), static_cast<long double>(y), style);
}
// The same for `count` points of any type with members x and y.
template <class Point, class Count>
requires std::is_integral_v<Count>
void points(const char* layer, const Point* first, Count count, Style style = Style::Test) {
    for (Count i = 0; i < count; ++i) point(layer, first[i].x, first[i].y, style);
}
// A point of its own, not numbered: an origin, a target.
template <Number X, Number Y>
void spot(const char* layer, X x, Y y, Style style = Style::Fault) {
    if constexpr (Enabled) hooks::spot(layer, static_cast<long double>(x), static_cast<long double>(y), style);
}
// More points of the named route, by the numbers of the drawing's points.
template <class Integer>
requires std::is_integral_v<Integer>
void route(const char* layer, const Integer* first, std::size_t count, Style style = Style::Contestant) {
    if constexpr (Enabled) {
        std::int64_t block[64];
        while (count > 0) {
            std::size_t part = count < 64 ? count : 64;
            for (std::size_t i = 0; i < part; ++i) block[i] = static_cast<std::int64_t>(first[i]);
            hooks::route(layer, block, part, style);
            first += part;
            count -= part;
        }
    }
}
// One more edge (either way) or arc (from, to) between numbered points.
template <class From, class To>
requires std::is_integral_v<From> && std::is_integral_v<To>
void edge(const char* layer, From from, To to, Style style = Style::Test) {
    if constexpr (Enabled) hooks::edge(layer, static_cast<std::int64_t>(from), static_cast<std::int64_t>(to), style);
}
template <class From, class To>
requires std::is_integral_v<From> && std::is_integral_v<To>
void arc(const char* layer, From from, To to, Style style = Style::Contestant) {
    if constexpr (Enabled) hooks::arc(layer, static_cast<std::int64_t>(from), static_cast<std::int64_t>(to), style);
}
// The named polygon (a layer holds one), from `count` corners of any type
// with members x and y.
template <class Point, class Count>
requires std::is_integral_v<Count>
void polygon(const char* layer, const Point* first, Count count, Style style = Style::Test) {
    if constexpr (Enabled) {
        for (Count i = 0; i < count; ++i)
            hooks::corner(layer, static_cast<long double>(first[i].x), static_cast<long double>(first[i].y), style);
    }
}
// Marks element `item` (from 1: a point, a move of a route, an edge, a side
// of a polygon) of the named layer of the drawing, with a short text.
template <class Integer>
requires std::is_integral_v<Integer>
void mark(const char* layer, Integer item, std::string_view text) {
    if constexpr (Enabled) hooks::mark(layer, static_cast<std::int64_t>(item), text);
}

// The verdict fell at token `number` (from 1) of the contestant's output,
// rather than where its reader stands (which, for a reader of numbers in
// batches, is the end of the batch).
template <class Integer>
requires std::is_integral_v<Integer>
void faultAtToken(Integer number) {
    if constexpr (Enabled) hooks::faultToken(static_cast<std::uint64_t>(number));
}

// A number read when the verdict is reported.
template <Number Value>
void watch(const char* name, const Value* value) {
    if constexpr (Enabled)
        hooks::watch(
            name, value, [](const void* at) { return static_cast<long double>(*static_cast<const Value*>(at)); },
            std::is_floating_point_v<Value>);
}

// Runs `hook(context)` when the verdict is reported, before the figures are
// written; hooks run in the order given.
inline void atVerdict(void (*hook)(const void* context), const void* context = nullptr) {
    if constexpr (Enabled) hooks::atVerdict(hook, context);
}

}  // namespace describe
