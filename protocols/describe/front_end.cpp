// The front end of a checker's describing build (bin/describe/chk_x), run by
// batch-judge's HTML report after the checker itself, always with the
// describing protocol's own command line (DescribeCommandLine), whatever
// the protocol of the judging build beside it:
//
//     chk_x <input file> <output file> <answer file>
//
// The verdict and every figure the checker's hooks declared (checkbase/
// describe.h) go to standard output as one JSON object, and the exit code
// is 0 whatever the verdict (1 when the JSON could not be written whole, with
// a line on standard error, so that no reader takes no JSON, or a cut one,
// for a run described):
//
//     {"verdict": "wrong answer", "description": "...", "comment": "...",
//      "place": {"offset": 7, "line": 2, "column": 3, "token": "5.00"},
//      "compares": "tokens",
//      "numbers": [{"name": "...", "value": "1.5"}, ...],
//      "texts": [{"name": "...", "value": "..."}, ...],
//      "tables": [{"name": "...", "kind": "rows", "total": 2,
//                  "rows": [["expected", "given", true], ...]},
//                 {"name": "...", "kind": "cells", "columns": ["move", ...],
//                  "total": 9, "rows": [["1", "0.785"], ...]}],
//      "drawings": [{"caption": "...", "vertices": 6,
//                    "layers": [{"name": "...", "kind": "points", "style": "test",
//                                "total": 4, "items": [["0", "1.5"], ...]},
//                               {"kind": "spots", "items": [["0", "0"]]},
//                               {"kind": "route", "items": [1, 2, 3]},
//                               {"kind": "polygon", "items": [["0", "0"], ...]},
//                               {"kind": "edges", "items": [[1, 2], ...]},
//                               {"kind": "arcs", "items": [[2, 1], ...]}],
//                    "marks": [{"layer": "...", "item": 3, "text": "..."}]}]}
//
// "place" is the token of the contestant's output the reader was reading
// when the verdict fell (the one it stood in, or the last one it read; its
// byte offset from 0, its line and column from 1; an empty token in an
// output of blanks), or the token the checker named; "vertices" is given for a graph laid out by the report. Texts are
// CP866 converted to UTF-8; numbers are decimal strings of 12 significant
// digits at most ("inf" and "nan" included), made when they are recorded;
// point numbers are JSON integers. A layer or table keeps its first
// ListLimit items, "total" counts them all; so the JSON stays below 4 MiB.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "checkbase/cp866.h"
#include "checkbase/describe.h"
#include "checkbase/front_end.h"
#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "checkbase/reading_place.h"
#include "checkbase/verdicts.h"
#include "command_lines.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("describe", "")

namespace {

using Json = nlohmann::ordered_json;
using describe::Style;

constexpr std::size_t ListLimit = 2000;
constexpr std::size_t DrawingLimit = 16;

std::string realText(long double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lg", value);
    return text;
}

// CP866 bytes as UTF-8 (the JSON writer escapes the control characters).
std::string utf8(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size());
    for (char c : cp866) {
        char bytes[3];
        out.append(bytes, checkbase::utf8OfCp866(static_cast<std::uint8_t>(c), bytes));
    }
    return out;
}

const char* styleName(Style style) {
    constexpr const char* names[] = {"test", "contestant", "jury", "added", "named", "before", "fault"};
    auto index = static_cast<std::size_t>(style);
    return index < std::size(names) ? names[index] : "test";
}

// A list that keeps its first ListLimit items and counts them all.
struct Capped {
    Json items = Json::array();
    std::size_t total = 0;

    void add(Json item) {
        ++total;
        if (items.size() < ListLimit) items.push_back(std::move(item));
    }
};

struct Layer {
    std::string name;
    const char* kind = "points";
    Style style = Style::Test;
    Capped items;
};

struct Drawing {
    std::string caption;
    std::int64_t vertices = -1;
    std::vector<Layer> layers;
    Capped marks;
};

struct Table {
    std::string name;
    const char* kind = "rows";
    Json columns = Json::array();
    Capped rows;
};

struct Watch {
    std::string name;
    const void* value = nullptr;
    describe::hooks::Reader reader = nullptr;
    bool real = false;
};

struct Hook {
    void (*run)(const void*) = nullptr;
    const void* context = nullptr;
};

// Where the reader of the output stood, noted by `finish`.
struct Place {
    bool known = false;
    std::uint64_t offset = 0;
    std::uint64_t namedToken = 0;  // from 1; 0: none named
};

struct Gathered {
    std::vector<std::pair<std::string, Json>> numbers;
    std::vector<std::pair<std::string, Json>> texts;
    std::vector<Table> tables;
    std::vector<Drawing> drawings;
    std::vector<Watch> watches;
    std::vector<Hook> hooks;
    Table* rowTable = nullptr;  // the table `cell` adds to
    bool comparesTokens = false;
    Place place;
};

Gathered& gathered() {
    static Gathered store;
    return store;
}

template <class Item>
Item& byName(std::vector<Item>& items, std::string_view name) {
    for (Item& item : items) {
        if (item.name == name) return item;
    }
    items.emplace_back();
    items.back().name = name;
    return items.back();
}

void setNamed(std::vector<std::pair<std::string, Json>>& items, std::string_view name, Json value) {
    for (auto& item : items) {
        if (item.first == name) {
            item.second = std::move(value);
            return;
        }
    }
    items.emplace_back(std::string(name), std::move(value));
}

Drawing& currentDrawing() {
    std::vector<Drawing>& drawings = gathered().drawings;
    if (drawings.empty()) drawings.emplace_back();
    return drawings.back();
}

Layer& layerNamed(const char* name, const char* kind, Style style) {
    Layer& layer = byName(currentDrawing().layers, name);
    layer.kind = kind;
    layer.style = style;
    return layer;
}

Json pointItem(long double x, long double y) { return Json::array({realText(x), realText(y)}); }

void onOutputPlace(const checkbase::InputFile& file, bool lookAheadHeld) {
    if (file.descriptor < 0) return;  // the output never opened
    // The bytes of the blocks read before, then those of this block up to
    // the reader's look-ahead (consumed from the file, not yet by the reader).
    const std::uint8_t* next = file.next == nullptr ? file.buffer : file.next;
    std::int64_t at = file.bytesBefore + (next - file.buffer) - (lookAheadHeld ? 1 : 0);
    Place& place = gathered().place;
    place.known = at >= 0;
    place.offset = place.known ? static_cast<std::uint64_t>(at) : 0;
}

// The describing build listens where `finish` tells the output's place.
[[maybe_unused]] const bool listening = (checkbase::outputPlaceListener = onOutputPlace, true);

}  // namespace

namespace describe::hooks {

void real(const char* name, long double value) { setNamed(gathered().numbers, name, realText(value)); }
void integer(const char* name, std::int64_t value) { setNamed(gathered().numbers, name, std::to_string(value)); }
void natural(const char* name, std::uint64_t value) { setNamed(gathered().numbers, name, std::to_string(value)); }
void text(const char* name, std::string_view value) { setNamed(gathered().texts, name, utf8(value)); }
void comparesTokens() { gathered().comparesTokens = true; }

void row(const char* list, std::string_view expected, std::string_view given, bool same, std::string_view about) {
    Table& table = byName(gathered().tables, list);
    table.kind = "rows";
    Json item = Json::array({utf8(expected), utf8(given), same});
    if (!table.columns.empty()) item.push_back(utf8(about));
    table.rows.add(std::move(item));
}

void columns(const char* table, std::initializer_list<const char*> names) {
    Table& into = byName(gathered().tables, table);
    into.columns = Json::array();
    for (const char* name : names) into.columns.push_back(name);
}

void cellRow(const char* table) {
    Table& into = byName(gathered().tables, table);
    into.kind = "cells";
    into.rows.add(Json::array());
    // A row past the limit is counted, not kept: its cells go nowhere.
    gathered().rowTable = into.rows.items.size() == into.rows.total ? &into : nullptr;
}

void realCell(long double value) {
    if (Table* table = gathered().rowTable) table->rows.items.back().push_back(realText(value));
}

void textCell(std::string_view value) {
    if (Table* table = gathered().rowTable) table->rows.items.back().push_back(utf8(value));
}

void drawing(const char* caption) {
    std::vector<Drawing>& drawings = gathered().drawings;
    if (drawings.size() < DrawingLimit) drawings.emplace_back();
    drawings.back().caption = caption;
}

void caption(std::string_view text) { currentDrawing().caption = utf8(text); }
void vertices(std::int64_t count) { currentDrawing().vertices = count; }

void point(const char* layer, long double x, long double y, Style style) {
    layerNamed(layer, "points", style).items.add(pointItem(x, y));
}

void spot(const char* layer, long double x, long double y, Style style) {
    layerNamed(layer, "spots", style).items.add(pointItem(x, y));
}

void route(const char* layer, const std::int64_t* first, std::size_t count, Style style) {
    Capped& items = layerNamed(layer, "route", style).items;
    for (std::size_t i = 0; i < count; ++i) items.add(first[i]);
}

void edge(const char* layer, std::int64_t from, std::int64_t to, Style style) {
    layerNamed(layer, "edges", style).items.add(Json::array({from, to}));
}

void arc(const char* layer, std::int64_t from, std::int64_t to, Style style) {
    layerNamed(layer, "arcs", style).items.add(Json::array({from, to}));
}

void corner(const char* layer, long double x, long double y, Style style) {
    layerNamed(layer, "polygon", style).items.add(pointItem(x, y));
}

void mark(const char* layer, std::int64_t item, std::string_view text) {
    currentDrawing().marks.add(Json{{"layer", layer}, {"item", item}, {"text", utf8(text)}});
}

void faultToken(std::uint64_t number) { gathered().place.namedToken = number; }

void watch(const char* name, const void* value, Reader reader, bool isReal) {
    Watch& watch = byName(gathered().watches, name);
    watch.value = value;
    watch.reader = reader;
    watch.real = isReal;
}

void atVerdict(void (*hook)(const void*), const void* context) { gathered().hooks.push_back({hook, context}); }

}  // namespace describe::hooks

namespace {

std::string watchedText(const Watch& watch) {
    long double value = watch.reader(watch.value);
    if (watch.real) return realText(value);
    if (value < 0) return std::to_string(static_cast<std::int64_t>(value));
    return std::to_string(static_cast<std::uint64_t>(value));
}

Json capped(const Capped& list, const char* key) { return Json{{"total", list.total}, {key, list.items}}; }

Json tablesJson(const std::vector<Table>& tables) {
    Json out = Json::array();
    for (const Table& table : tables) {
        Json item = {{"name", table.name}, {"kind", table.kind}};
        if (!table.columns.empty()) item["columns"] = table.columns;
        item.update(capped(table.rows, "rows"));
        out.push_back(std::move(item));
    }
    return out;
}

Json drawingsJson(const std::vector<Drawing>& drawings) {
    Json out = Json::array();
    for (const Drawing& drawing : drawings) {
        Json item = {{"caption", drawing.caption}};
        if (drawing.vertices >= 0) item["vertices"] = drawing.vertices;
        Json layers = Json::array();
        for (const Layer& layer : drawing.layers) {
            Json entry = {{"name", layer.name}, {"kind", layer.kind}, {"style", styleName(layer.style)}};
            entry.update(capped(layer.items, "items"));
            layers.push_back(std::move(entry));
        }
        item["layers"] = std::move(layers);
        item["marks"] = drawing.marks.items;
        out.push_back(std::move(item));
    }
    return out;
}

Json namedJson(const std::vector<std::pair<std::string, Json>>& items) {
    Json out = Json::array();
    for (const auto& [name, value] : items) out.push_back({{"name", name}, {"value", value}});
    return out;
}

bool blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes of the output up to `limit`.
std::string outputBytes(std::uint64_t limit) {
    std::string bytes;
    if (checkbase::argumentCount() < 2) return bytes;
    int fd = open(checkbase::argumentText(2), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return bytes;
    char block[65536];
    while (bytes.size() < limit) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got <= 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    close(fd);
    if (bytes.size() > limit) bytes.resize(static_cast<std::size_t>(limit));
    return bytes;
}

// The place as JSON: its line and column, and the token there (the one
// just read when the reader stands right after it). A token the checker
// named is found by counting.
Json placeJson(const Place& place) {
    // Reading past the place is bounded: a token is at most 255 bytes.
    constexpr std::uint64_t TokenReach = 256;
    constexpr std::uint64_t FarLimit = std::uint64_t{64} << 20;
    if (!place.known && place.namedToken == 0) return nullptr;
    std::string bytes = outputBytes(place.namedToken > 0 ? FarLimit : place.offset + TokenReach);
    std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(place.offset), bytes.size());
    if (place.namedToken > 0) {
        std::uint64_t number = 0;
        std::size_t i = 0;
        while (i < bytes.size()) {
            while (i < bytes.size() && blank(static_cast<unsigned char>(bytes[i]))) ++i;
            if (i == bytes.size() || ++number == place.namedToken) break;
            while (i < bytes.size() && !blank(static_cast<unsigned char>(bytes[i]))) ++i;
        }
        if (number != place.namedToken) return nullptr;
        at = i;
    }
    // Between tokens (or at the end) the reader has just read the token
    // before; inside one it was reading that one.
    auto isBlank = [&](std::size_t i) { return blank(static_cast<unsigned char>(bytes[i])); };
    std::size_t start = at;
    if (start == bytes.size() || isBlank(start)) {
        while (start > 0 && isBlank(start - 1)) --start;
    }
    while (start > 0 && !isBlank(start - 1)) --start;
    std::size_t end = start;
    while (end < bytes.size() && !isBlank(end)) ++end;
    std::uint64_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < start; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {{"offset", start},
            {"line", line},
            {"column", start - lineStart + 1},
            {"token", utf8(std::string_view(bytes).substr(start, end - start))}};
}

std::string report(const checkbase::FinalVerdict& verdict) {
    Gathered& store = gathered();
    // A hook runs once: one that ends in `finish` (a fault) does not loop.
    std::vector<Hook> hooks = std::move(store.hooks);
    store.hooks.clear();
    for (const Hook& hook : hooks) hook.run(hook.context);
    for (const Watch& watch : store.watches) setNamed(store.numbers, watch.name, watchedText(watch));
    Json out = {{"verdict", std::string(checkbase::rowOf(verdict.kind).name)},
                {"description", utf8(verdict.description)},
                {"comment", utf8(verdict.comment)}};
    Json place = placeJson(store.place);
    if (!place.is_null()) out["place"] = std::move(place);
    if (store.comparesTokens) out["compares"] = "tokens";
    out["numbers"] = namedJson(store.numbers);
    out["texts"] = namedJson(store.texts);
    out["tables"] = tablesJson(store.tables);
    out["drawings"] = drawingsJson(store.drawings);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

namespace checkbase {

bool frontEndSources(StreamSources& sources) { return pathSources(DescribeCommandLine, sources); }

ShortString frontEndUsage() { return usageText(DescribeCommandLine.synopsis); }

void reportVerdict(const FinalVerdict& verdict) {
    // A standard output that was closed is /dev/null now: the JSON would be
    // lost without a failing write.
    if (standardOutputWasClosed() || !writeAllTo(STDOUT_FILENO, report(verdict))) {
        writeAllTo(STDERR_FILENO, "describing build: cannot write the description to standard output\n");
        exitProcess(1);
    }
    exitProcess(0);
}

}  // namespace checkbase
