// The front end of a checker's describing build (bin/describe/chk_x), run by
// batch-judge's HTML report after the checker itself, always with the
// describing protocol's own command line (DescribeCommandLine), whatever
// the protocol of the judging build beside it:
//
//     chk_x <input file> <output file> <answer file>
//
// The verdict and every figure the checker's hooks gathered (checkbase/
// describe.h) go to standard output as one JSON object, and the exit code
// is 0 whatever the verdict (1 when the JSON could not be written whole, with
// a line on standard error, so that no reader takes no JSON, or a cut one,
// for a run described):
//
//     {"verdict": "wrong answer", "description": "...", "comment": "...",
//      "numbers": [{"name": "...", "value": "1.5"}, ...],
//      "texts": [{"name": "...", "value": "..."}, ...],
//      "lists": [{"name": "...", "kind": "points", "total": 3, "items": [["0", "1.5"], ...]},
//                {"kind": "values", "items": [1, 2, ...]},
//                {"kind": "rows", "items": [["expected", "given", true], ...]},
//                {"kind": "edges", "items": [[1, 2], ...]},
//                {"kind": "cells", "size": 5, "items": [[1, 2], ...]}]}
//
// Texts are CP866 converted to UTF-8, control characters escaped; numbers
// are strings ("inf" and "nan" included), vertex numbers JSON integers. A
// list keeps its first ListLimit items (a table of cells all of its at most
// 100 x 100); "total" counts them all. So the JSON stays below 4 MiB.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "checkbase/cp866.h"
#include "checkbase/describe.h"
#include "checkbase/front_end.h"
#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "command_lines.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("describe", "")

namespace {

constexpr std::size_t ListLimit = 2000;

std::string realText(long double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[64];
    std::snprintf(text, sizeof text, "%.12Lg", value);
    return text;
}

// A JSON string of CP866 bytes.
std::string quoted(std::string_view cp866) {
    std::string out(1, '"');
    for (char c : cp866) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
            continue;
        }
        char utf8[3];
        out.append(utf8, checkbase::utf8OfCp866(byte, utf8));
    }
    out += '"';
    return out;
}

struct Named {
    std::string name;
    std::string value;  // JSON
};

enum class Kind { Points, Values, Rows, Edges, Cells };

struct List {
    std::string name;
    Kind kind = Kind::Values;
    std::size_t total = 0;
    std::int64_t size = 0;           // of a table of cells
    std::vector<std::string> items;  // JSON
};

struct Watch {
    std::string name;
    const void* value = nullptr;
    char type = 'd';  // d: long double, s: int16, i: int32, u: uint64
};

struct PointWatch {
    std::string name;
    const void* first = nullptr;
    const std::int16_t* count = nullptr;
    describe::PointReader reader = nullptr;
};

struct CellWatch {
    std::string name;
    const bool* cells = nullptr;
    std::size_t side = 0;
    const std::int16_t* count = nullptr;
};

struct Gathered {
    std::vector<Named> numbers;
    std::vector<Named> texts;
    std::vector<List> lists;
    std::vector<Watch> watches;
    std::vector<PointWatch> pointWatches;
    std::vector<CellWatch> cellWatches;
};

Gathered& gathered() {
    static Gathered store;
    return store;
}

template <class Item>
Item& byName(std::vector<Item>& items, const char* name) {
    for (Item& item : items) {
        if (item.name == name) return item;
    }
    items.push_back({});
    items.back().name = name;
    return items.back();
}

List& listNamed(const char* name, Kind kind) {
    List& list = byName(gathered().lists, name);
    list.kind = kind;
    return list;
}

void add(List& list, std::string item) {
    ++list.total;
    if (list.items.size() < ListLimit || list.kind == Kind::Cells) list.items.push_back(std::move(item));
}

// Joins the parts (GCC 12 warns falsely on chains of + that start with a literal).
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

std::string quotedNumber(const std::string& digits) { return joined({"\"", digits, "\""}); }

std::string pointItem(long double x, long double y) {
    return joined({"[", quotedNumber(realText(x)), ",", quotedNumber(realText(y)), "]"});
}

std::string pairItem(std::int64_t a, std::int64_t b) {
    return joined({"[", std::to_string(a), ",", std::to_string(b), "]"});
}

std::string watchedText(const Watch& watch) {
    switch (watch.type) {
        case 's': return quotedNumber(std::to_string(*static_cast<const std::int16_t*>(watch.value)));
        case 'i': return quotedNumber(std::to_string(*static_cast<const std::int32_t*>(watch.value)));
        case 'u': return quotedNumber(std::to_string(*static_cast<const std::uint64_t*>(watch.value)));
        default: return quotedNumber(realText(*static_cast<const long double*>(watch.value)));
    }
}

void watchAs(const char* name, const void* value, char type) {
    Watch& watch = byName(gathered().watches, name);
    watch.value = value;
    watch.type = type;
}

// The watched values as they are now, into the numbers and lists.
void readWatches() {
    Gathered& store = gathered();
    for (const Watch& watch : store.watches) byName(store.numbers, watch.name.c_str()).value = watchedText(watch);
    for (const PointWatch& watch : store.pointWatches) {
        List& list = listNamed(watch.name.c_str(), Kind::Points);
        list.items.clear();
        list.total = 0;
        const std::int16_t count = *watch.count;
        for (std::int16_t i = 0; i < count; ++i) {
            long double x = 0;
            long double y = 0;
            watch.reader(watch.first, static_cast<std::size_t>(i), x, y);
            add(list, pointItem(x, y));
        }
    }
    for (const CellWatch& watch : store.cellWatches) {
        List& list = listNamed(watch.name.c_str(), Kind::Cells);
        list.items.clear();
        list.total = 0;
        const std::int16_t count = *watch.count;
        list.size = count;
        for (std::int16_t u = 1; u <= count && static_cast<std::size_t>(u) < watch.side; ++u) {
            for (std::int16_t v = 1; v <= count && static_cast<std::size_t>(v) < watch.side; ++v) {
                if (watch.cells[static_cast<std::size_t>(u) * watch.side + static_cast<std::size_t>(v)])
                    add(list, pairItem(u, v));
            }
        }
    }
}

std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Points: return "points";
        case Kind::Rows: return "rows";
        case Kind::Edges: return "edges";
        case Kind::Cells: return "cells";
        default: return "values";
    }
}

void appendNamed(std::string& out, const char* key, const std::vector<Named>& items) {
    out += ",\"";
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ",";
        out += joined({"{\"name\":", quoted(items[i].name), ",\"value\":", items[i].value, "}"});
    }
    out += "]";
}

std::string report(const checkbase::FinalVerdict& verdict) {
    readWatches();
    const Gathered& store = gathered();
    std::string out = "{\"verdict\":\"";
    out += checkbase::rowOf(verdict.kind).name;
    out += joined({"\",\"description\":", quoted(verdict.description), ",\"comment\":", quoted(verdict.comment)});
    appendNamed(out, "numbers", store.numbers);
    appendNamed(out, "texts", store.texts);
    out += ",\"lists\":[";
    for (std::size_t i = 0; i < store.lists.size(); ++i) {
        const List& list = store.lists[i];
        if (i > 0) out += ",";
        out += joined({"{\"name\":", quoted(list.name), ",\"kind\":\"", kindName(list.kind),
                       "\",\"total\":", std::to_string(list.total)});
        if (list.kind == Kind::Cells) out += joined({",\"size\":", std::to_string(list.size)});
        out += ",\"items\":[";
        for (std::size_t j = 0; j < list.items.size(); ++j) {
            if (j > 0) out += ",";
            out += list.items[j];
        }
        out += "]}";
    }
    return out + "]}\n";
}

}  // namespace

namespace describe {

void number(const char* name, long double value) {
    byName(gathered().numbers, name).value = quotedNumber(realText(value));
}

void number(const char* name, std::int64_t value) {
    byName(gathered().numbers, name).value = quotedNumber(std::to_string(value));
}

void text(const char* name, std::string_view value) { byName(gathered().texts, name).value = quoted(value); }

void point(const char* list, long double x, long double y) { add(listNamed(list, Kind::Points), pointItem(x, y)); }

void values(const char* list, const std::int16_t* first, std::size_t count) {
    List& into = listNamed(list, Kind::Values);
    for (std::size_t i = 0; i < count; ++i) add(into, std::to_string(first[i]));
}

void row(const char* list, std::string_view expected, std::string_view given, bool same) {
    add(listNamed(list, Kind::Rows), joined({"[", quoted(expected), ",", quoted(given), same ? ",true]" : ",false]"}));
}

void edge(const char* list, std::int32_t from, std::int32_t to) {
    add(listNamed(list, Kind::Edges), pairItem(from, to));
}

void watch(const char* name, const long double* value) { watchAs(name, value, 'd'); }
void watch(const char* name, const std::int16_t* value) { watchAs(name, value, 's'); }
void watch(const char* name, const std::int32_t* value) { watchAs(name, value, 'i'); }
void watch(const char* name, const std::uint64_t* value) { watchAs(name, value, 'u'); }

void watchCells(const char* name, const bool* cells, std::size_t side, const std::int16_t* count) {
    CellWatch& watch = byName(gathered().cellWatches, name);
    watch.cells = cells;
    watch.side = side;
    watch.count = count;
}

void watchPoints(const char* name, const void* first, const std::int16_t* count, PointReader reader) {
    PointWatch& watch = byName(gathered().pointWatches, name);
    watch.first = first;
    watch.count = count;
    watch.reader = reader;
}

}  // namespace describe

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
