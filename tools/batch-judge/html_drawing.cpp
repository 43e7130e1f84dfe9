#include "html_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "display_text.h"
#include "html_text.h"

namespace batchjudge {

namespace {

using Json = nlohmann::json;

// A drawing is a square of this many units at least, growing with its
// points up to MaxSide, with a margin for the labels.
constexpr double MinSide = 360;
constexpr double MaxSide = 720;
constexpr double Margin = 28;
// Beyond these a drawing would weigh more than it tells.
constexpr std::size_t MaxDrawnLines = 1500;
constexpr long MaxVertices = 1000;
// Of a longer table the first rows and the last are shown: a checker stops
// at the first wrong row, so the last is that one.
constexpr std::size_t MaxShownRows = 100;
constexpr double TwoPi = 6.283185307179586;

// The member of an object, or null: the JSON comes from a program that may
// be any (--describer), so nothing about its form is taken for granted.
const Json& member(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) return none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

const Json& arrayMember(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json& value = member(object, key);
    return value.is_array() ? value : empty;
}

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

std::string displayTextOf(const Json& value) { return displayText(textOf(value)); }

// A count of the JSON, or the fallback when it is none.
std::size_t countOf(const Json& value, std::size_t fallback) {
    return value.is_number_unsigned() ? value.get<std::size_t>() : fallback;
}

// A number of the JSON (a string such as "1.5", "inf", or a number); NaN when none.
double numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nan("");
    const std::string& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' ? number : std::nan("");
}

std::optional<long> integerOf(const Json& value) {
    if (value.is_number_integer()) return value.get<long>();
    return std::nullopt;
}

std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string note(const std::string& text) { return "<p class=\"note\">" + htmlEscaped(text) + "</p>"; }

struct Point {
    double x = 0;
    double y = 0;
};

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Point pointOf(const Json& item) {
    if (!item.is_array() || item.size() != 2) return {std::nan(""), std::nan("")};
    return {numberOf(item[0]), numberOf(item[1])};
}

std::optional<std::pair<long, long>> pairOf(const Json& item) {
    if (!item.is_array() || item.size() != 2) return std::nullopt;
    auto a = integerOf(item[0]);
    auto b = integerOf(item[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

// The styles a layer may ask for (describe::Style); any other is drawn as
// the test's. Each has its class s-<style> in the page's style sheet.
constexpr const char* Styles[] = {"test", "contestant", "jury", "added", "named", "before", "fault"};

std::string styleClass(const Json& layer) {
    std::string style = textOf(member(layer, "style"));
    for (const char* known : Styles) {
        if (style == known) return "s-" + style;
    }
    return "s-test";
}

// Maps the points of a drawing into its square, keeping the proportions;
// the y axis points up.
struct Frame {
    static constexpr double Far = std::numeric_limits<double>::infinity();
    double side = MinSide;
    double minX = Far, maxX = -Far, minY = Far, maxY = -Far;

    void include(Point p) {
        if (!finite(p)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    bool empty() const { return minX > maxX; }
    double scale() const {
        double extent = std::max(maxX - minX, maxY - minY);
        return extent > 0 && std::isfinite(extent) ? (side - 2 * Margin) / extent : 1;
    }
    Point at(Point p) const {
        double s = scale();
        double offsetX = (side - 2 * Margin - (maxX - minX) * s) / 2;
        double offsetY = (side - 2 * Margin - (maxY - minY) * s) / 2;
        return {Margin + offsetX + (p.x - minX) * s, side - Margin - offsetY - (p.y - minY) * s};
    }
};

std::string coordinates(Point p) { return fixed(p.x, 1) + "," + fixed(p.y, 1); }

// A line from a to b shortened at both ends, so that an arrowhead stops at
// the edge of the point's circle.
std::string segment(Point a, Point b, double trim, const std::string& attributes) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length = std::hypot(dx, dy);
    if (length > 2 * trim) {
        a = {a.x + dx / length * trim, a.y + dy / length * trim};
        b = {b.x - dx / length * trim, b.y - dy / length * trim};
    }
    return "<line x1=\"" + fixed(a.x, 1) + "\" y1=\"" + fixed(a.y, 1) + "\" x2=\"" + fixed(b.x, 1) + "\" y2=\"" +
           fixed(b.y, 1) + "\"" + (attributes.empty() ? "" : " " + attributes) + "/>";
}

std::string circle(Point p, double radius, const std::string& cls) {
    return "<circle" + (cls.empty() ? std::string() : " class=\"" + cls + "\"") + " cx=\"" + fixed(p.x, 1) +
           "\" cy=\"" + fixed(p.y, 1) + "\" r=\"" + fixed(radius, 0) + "\"/>";
}

// The labels of one drawing, each placed on the first of four sides of its
// point where it overlaps no label placed before; one that fits nowhere is
// left out (the point keeps its place, the table says the rest).
struct Labels {
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> boxes;
    double side = MinSide;

    std::string place(Point p, const std::string& text, const std::string& cls) {
        double width = 6.5 * static_cast<double>(displayWidth(text)) + 2;
        const double height = 12;
        const Point offsets[] = {{7, -6}, {-7 - width, -6}, {7, 16}, {-7 - width, 16}};
        for (Point offset : offsets) {
            Box box{p.x + offset.x, p.y + offset.y - height + 2, p.x + offset.x + width, p.y + offset.y + 2};
            if (box.left < 0 || box.top < 0 || box.right > side || box.bottom > side) continue;
            bool clear = std::none_of(boxes.begin(), boxes.end(), [&](const Box& other) {
                return box.left < other.right && other.left < box.right && box.top < other.bottom &&
                       other.top < box.bottom;
            });
            if (!clear) continue;
            boxes.push_back(box);
            return "<text class=\"" + cls + "\" x=\"" + fixed(box.left, 1) + "\" y=\"" + fixed(p.y + offset.y, 1) +
                   "\">" + htmlEscaped(text) + "</text>";
        }
        return {};
    }
};

// Where each numbered point of a drawing is on the page: the points of its
// points layers in order, or the vertices 1..n laid out on a circle.
struct Placed {
    Frame frame;
    std::vector<Point> points;  // on the page, from number 1
    bool graph = false;

    std::optional<Point> at(long number) const {
        if (number < 1 || static_cast<std::size_t>(number) > points.size()) return std::nullopt;
        Point p = points[static_cast<std::size_t>(number - 1)];
        return finite(p) ? std::optional<Point>(p) : std::nullopt;
    }
};

bool kindIs(const Json& layer, const char* kind) { return textOf(member(layer, "kind")) == kind; }

// The vertex count of a graph drawing: as given, or the largest number its
// edges and arcs name.
long vertexCountOf(const Json& drawing) {
    if (auto given = integerOf(member(drawing, "vertices"))) return std::clamp(*given, 0L, MaxVertices);
    long largest = 0;
    for (const Json& layer : arrayMember(drawing, "layers")) {
        if (!kindIs(layer, "edges") && !kindIs(layer, "arcs")) continue;
        for (const Json& item : arrayMember(layer, "items")) {
            if (auto pair = pairOf(item)) largest = std::max({largest, pair->first, pair->second});
        }
    }
    return std::min(largest, MaxVertices);
}

// `fit`: a layer the view is fitted to alone (a close view), or none.
// The vertices' places: a force-directed layout (Fruchterman and Reingold)
// from the vertices on a circle, with every edge and arc of the drawing
// pulling its ends together and every pair of vertices pushing apart, so
// that the graph's own shape shows; the same graph is laid out the same
// way on every test. A graph without edges, or one too large for the
// pairwise forces, stays on the circle.
std::vector<Point> layOutGraph(const Json& drawing, long vertices, double side) {
    constexpr long MaxLaidOut = 200;
    constexpr int Rounds = 80;
    const double inner = side / 2 - Margin - 8;
    std::vector<Point> at;
    for (long v = 1; v <= vertices; ++v) {
        double angle = TwoPi * static_cast<double>(v - 1) / static_cast<double>(vertices) - TwoPi / 4;
        at.push_back({side / 2 + inner * std::cos(angle), side / 2 + inner * std::sin(angle)});
    }
    std::set<std::pair<long, long>> pairs;
    for (const Json& layer : arrayMember(drawing, "layers")) {
        if (!kindIs(layer, "edges") && !kindIs(layer, "arcs")) continue;
        for (const Json& item : arrayMember(layer, "items")) {
            auto pair = pairOf(item);
            if (pair && pair->first != pair->second && pair->first >= 1 && pair->second >= 1 &&
                pair->first <= vertices && pair->second <= vertices)
                pairs.insert({std::min(pair->first, pair->second), std::max(pair->first, pair->second)});
        }
    }
    if (pairs.empty() || vertices < 3 || vertices > MaxLaidOut) return at;
    const auto n = static_cast<std::size_t>(vertices);
    const double k = 2 * inner / std::sqrt(static_cast<double>(vertices));
    for (int round = 0; round < Rounds; ++round) {
        std::vector<Point> push(n);
        for (std::size_t u = 0; u < n; ++u) {
            for (std::size_t v = u + 1; v < n; ++v) {
                double dx = at[u].x - at[v].x;
                double dy = at[u].y - at[v].y;
                double d2 = std::max(dx * dx + dy * dy, 0.01);
                double f = k * k / d2;
                push[u] = {push[u].x + dx * f, push[u].y + dy * f};
                push[v] = {push[v].x - dx * f, push[v].y - dy * f};
            }
        }
        for (const auto& [a, b] : pairs) {
            auto u = static_cast<std::size_t>(a - 1);
            auto v = static_cast<std::size_t>(b - 1);
            double dx = at[u].x - at[v].x;
            double dy = at[u].y - at[v].y;
            double f = std::sqrt(dx * dx + dy * dy) / k;
            push[u] = {push[u].x - dx * f, push[u].y - dy * f};
            push[v] = {push[v].x + dx * f, push[v].y + dy * f};
        }
        double limit = inner / 5 * (1 - static_cast<double>(round) / Rounds) + 1;
        for (std::size_t v = 0; v < n; ++v) {
            double length = std::hypot(push[v].x, push[v].y);
            if (length > limit) push[v] = {push[v].x / length * limit, push[v].y / length * limit};
            at[v] = {at[v].x + push[v].x, at[v].y + push[v].y};
        }
    }
    // Fitted back into the square, keeping the proportions.
    Frame fitted;
    fitted.side = side;
    for (Point p : at) fitted.include({p.x, -p.y});
    for (Point& p : at) p = fitted.at({p.x, -p.y});
    return at;
}

Placed placeDrawing(const Json& drawing, const Json* fit) {
    Placed placed;
    std::vector<Point> numbered;
    bool anyCoordinates = false;
    for (const Json& layer : arrayMember(drawing, "layers")) {
        bool coordinates = kindIs(layer, "points") || kindIs(layer, "spots") || kindIs(layer, "polygon");
        anyCoordinates = anyCoordinates || coordinates;
        if (kindIs(layer, "points")) {
            for (const Json& item : arrayMember(layer, "items")) numbered.push_back(pointOf(item));
        }
    }
    placed.graph = !anyCoordinates;
    if (placed.graph) {
        long vertices = vertexCountOf(drawing);
        placed.frame.side = std::clamp(MinSide + 6 * static_cast<double>(vertices - 20), MinSide, MaxSide);
        placed.points = layOutGraph(drawing, vertices, placed.frame.side);
        return placed;
    }
    // The view is fitted to everything with coordinates, or to the one
    // layer of a close view (tinyPolygon).
    Frame& frame = placed.frame;
    if (fit != nullptr) {
        for (const Json& item : arrayMember(*fit, "items")) frame.include(pointOf(item));
    } else {
        for (const Json& layer : arrayMember(drawing, "layers")) {
            if (kindIs(layer, "route") || kindIs(layer, "edges") || kindIs(layer, "arcs")) continue;
            for (const Json& item : arrayMember(layer, "items")) frame.include(pointOf(item));
        }
    }
    frame.side = std::clamp(MinSide + 8 * (static_cast<double>(numbered.size()) - 20), MinSide, MaxSide);
    for (Point p : numbered) placed.points.push_back(finite(p) ? frame.at(p) : p);
    return placed;
}

std::string arrowMarker(const std::string& id, const std::string& cls) {
    return "<marker id=\"" + id +
           "\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"7\" "
           "markerHeight=\"7\" orient=\"auto\"><path class=\"" +
           cls + "\" d=\"M0,0L10,5L0,10z\"/></marker>";
}

// What one layer adds to the picture, its legend and its notes.
struct Drawn {
    std::string svg;
    std::string notes;
    std::size_t lines = 0;
};

void drawPairs(const Json& layer, const Placed& placed, const std::string& marker, Drawn& drawn) {
    std::string cls = styleClass(layer);
    drawn.svg += "<g class=\"" + std::string(marker.empty() ? "edges " : "arcs ") + cls + "\">";
    for (const Json& item : arrayMember(layer, "items")) {
        auto pair = pairOf(item);
        if (!pair || drawn.lines >= MaxDrawnLines) continue;
        auto a = placed.at(pair->first);
        auto b = placed.at(pair->second);
        if (!a || !b) continue;
        ++drawn.lines;
        drawn.svg +=
            segment(*a, *b, marker.empty() ? 0 : 8, marker.empty() ? "" : "marker-end=\"url(#" + marker + ")\"");
    }
    drawn.svg += "</g>";
}

// The route as arrows, each move between two points drawn once however
// often it is made.
void drawRoute(const Json& layer, const Placed& placed, const std::string& marker, Drawn& drawn) {
    std::vector<long> route;
    for (const Json& item : arrayMember(layer, "items")) route.push_back(integerOf(item).value_or(0));
    std::size_t moves = 0;
    std::set<std::pair<long, long>> made;
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (route[i] == route[i - 1]) continue;
        ++moves;
        made.insert({route[i - 1], route[i]});
    }
    drawn.svg += "<g class=\"route " + styleClass(layer) + "\">";
    for (const auto& [from, to] : made) {
        auto a = placed.at(from);
        auto b = placed.at(to);
        if (a && b) drawn.svg += segment(*a, *b, 8, "marker-end=\"url(#" + marker + ")\"");
    }
    drawn.svg += "</g>";
    std::size_t total = countOf(member(layer, "total"), route.size());
    std::string arrows = " are drawn as " + std::to_string(made.size()) + " arrows, each move between two points once.";
    std::string name = displayTextOf(member(layer, "name"));
    if (total > route.size()) {
        drawn.notes += note("The first " + std::to_string(route.size()) + " points of " + name + " of " +
                            std::to_string(total) + " (" + std::to_string(moves) + " moves)" + arrows);
    } else if (made.size() < moves) {
        drawn.notes += note("The " + std::to_string(moves) + " moves of " + name + arrows);
    }
}

void drawPolygon(const Json& layer, const Frame& frame, Drawn& drawn) {
    std::string points;
    for (const Json& item : arrayMember(layer, "items")) {
        Point p = pointOf(item);
        if (!finite(p)) continue;
        points += (points.empty() ? "" : " ") + coordinates(frame.at(p));
    }
    drawn.svg += "<polygon class=\"" + styleClass(layer) + "\" points=\"" + points + "\"/>";
}

void drawPoints(const Json& layer, const Placed& placed, std::size_t& number, Labels& labels, Drawn& drawn) {
    std::string cls = styleClass(layer);
    std::string circles = "<g class=\"points " + cls + "\">";
    std::string texts;
    for (std::size_t i = 0; i < arrayMember(layer, "items").size(); ++i) {
        auto p = placed.at(static_cast<long>(++number));
        if (!p) continue;
        circles += circle(*p, 5, "");
        texts += labels.place(*p, std::to_string(number), "number");
    }
    drawn.svg += circles + "</g>" + texts;
}

void drawSpots(const Json& layer, const Frame& frame, Drawn& drawn) {
    drawn.svg += "<g class=\"spots " + styleClass(layer) + "\">";
    for (const Json& item : arrayMember(layer, "items")) {
        Point p = pointOf(item);
        if (!finite(p)) continue;
        Point at = frame.at(p);
        drawn.svg += circle(at, 7, "") + segment({at.x - 10, at.y}, {at.x + 10, at.y}, 0, "") +
                     segment({at.x, at.y - 10}, {at.x, at.y + 10}, 0, "");
    }
    drawn.svg += "</g>";
}

const Json* layerNamed(const Json& drawing, const std::string& name) {
    for (const Json& layer : arrayMember(drawing, "layers")) {
        if (textOf(member(layer, "name")) == name) return &layer;
    }
    return nullptr;
}

// Where a mark on element `item` of the layer goes: a point, a vertex, a
// corner of a polygon, or the middle of a move, an edge or an arc (with the
// element drawn over in the fault's style).
std::optional<Point> markPlace(const Json& drawing, const Placed& placed, const Json& mark, std::string& over) {
    auto item = integerOf(member(mark, "item"));
    if (!item || *item < 1) return std::nullopt;
    std::string name = textOf(member(mark, "layer"));
    if (name == "vertices" && placed.graph) return placed.at(*item);
    const Json* layer = layerNamed(drawing, name);
    if (layer == nullptr) return std::nullopt;
    const Json& items = arrayMember(*layer, "items");
    auto index = static_cast<std::size_t>(*item - 1);
    if (kindIs(*layer, "points")) {
        long before = 0;
        for (const Json& other : arrayMember(drawing, "layers")) {
            if (&other == layer) break;
            if (kindIs(other, "points")) before += static_cast<long>(arrayMember(other, "items").size());
        }
        return placed.at(before + *item);
    }
    if (kindIs(*layer, "polygon") && index < items.size()) {
        Point p = pointOf(items[index]);
        return finite(p) ? std::optional<Point>(placed.frame.at(p)) : std::nullopt;
    }
    std::optional<Point> a;
    std::optional<Point> b;
    if (kindIs(*layer, "route") && index + 1 < items.size()) {
        a = placed.at(integerOf(items[index]).value_or(0));
        b = placed.at(integerOf(items[index + 1]).value_or(0));
    } else if ((kindIs(*layer, "edges") || kindIs(*layer, "arcs")) && index < items.size()) {
        if (auto pair = pairOf(items[index])) {
            a = placed.at(pair->first);
            b = placed.at(pair->second);
        }
    }
    if (!a || !b) return std::nullopt;
    over += segment(*a, *b, 8, "");
    return Point{(a->x + b->x) / 2, (a->y + b->y) / 2};
}

void drawMarks(const Json& drawing, const Placed& placed, Labels& labels, Drawn& drawn) {
    std::string over;
    std::string rings;
    std::string texts;
    for (const Json& mark : arrayMember(drawing, "marks")) {
        auto p = markPlace(drawing, placed, mark, over);
        if (!p) continue;
        rings += circle(*p, 10, "");
        std::string text = displayTextOf(member(mark, "text"));
        if (!text.empty()) texts += labels.place(*p, text, "mark-text");
    }
    if (!rings.empty()) drawn.svg += "<g class=\"marks\">" + over + rings + "</g>" + texts;
}

// The legend: a key per layer in its style, then the marks.
std::string legendOf(const Json& drawing) {
    std::string html = "<ul class=\"legend\">";
    for (const Json& layer : arrayMember(drawing, "layers")) {
        std::string kind = textOf(member(layer, "kind"));
        std::size_t total = countOf(member(layer, "total"), arrayMember(layer, "items").size());
        html += "<li><span class=\"key " + htmlEscaped(kind) + " " + styleClass(layer) + "\"></span>" +
                htmlEscaped(displayTextOf(member(layer, "name"))) + " (" + std::to_string(total) + ")</li>";
    }
    if (!arrayMember(drawing, "marks").empty())
        html += "<li><span class=\"key mark\"></span>marked by the checker</li>";
    return html + "</ul>";
}

// The text alternative: the caption, then what each layer holds.
std::string alternativeOf(const Json& drawing) {
    std::string text = displayTextOf(member(drawing, "caption"));
    if (text.empty()) text = "A drawing";
    for (const Json& layer : arrayMember(drawing, "layers")) {
        std::size_t total = countOf(member(layer, "total"), arrayMember(layer, "items").size());
        text += "; " + displayTextOf(member(layer, "name")) + ": " + std::to_string(total);
    }
    for (const Json& mark : arrayMember(drawing, "marks")) {
        std::string what = displayTextOf(member(mark, "text"));
        if (!what.empty()) text += "; marked: " + what;
    }
    return text;
}

// A polygon too small to be seen in the view of the whole drawing (one
// flipped far from the rest), which gets a close view of its own; an
// earlier state (style "before") is no such polygon.
const Json* tinyPolygon(const Json& drawing, const Frame& frame) {
    double extent = std::max(frame.maxX - frame.minX, frame.maxY - frame.minY);
    for (const Json& layer : arrayMember(drawing, "layers")) {
        if (!kindIs(layer, "polygon") || styleClass(layer) == "s-before") continue;
        Frame own;
        for (const Json& item : arrayMember(layer, "items")) own.include(pointOf(item));
        if (!own.empty() && std::max(own.maxX - own.minX, own.maxY - own.minY) * 20 < extent) return &layer;
    }
    return nullptr;
}

std::string drawingHtml(const Json& drawing, const std::string& id, const Json* fit = nullptr) {
    Placed placed = placeDrawing(drawing, fit);
    const std::string side = fixed(placed.frame.side, 0);
    std::string alternative = alternativeOf(drawing);
    if (fit != nullptr) alternative = "A close view of " + displayTextOf(member(*fit, "name")) + ". " + alternative;
    std::string svg = "<svg class=\"drawing\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side +
                      "\" width=\"" + side + "\" height=\"" + side + "\" role=\"img\" aria-labelledby=\"" + id +
                      "-title\"><title id=\"" + id + "-title\">" + htmlEscaped(alternative) + "</title><defs>";
    for (const char* style : Styles) svg += arrowMarker(id + "-" + style, std::string("head s-") + style);
    svg += "</defs>";
    Drawn drawn;
    Labels labels;
    labels.side = placed.frame.side;
    std::size_t number = 0;
    for (const Json& layer : arrayMember(drawing, "layers")) {
        std::string marker = id + "-" + styleClass(layer).substr(2);
        if (kindIs(layer, "polygon")) drawPolygon(layer, placed.frame, drawn);
        if (kindIs(layer, "edges")) drawPairs(layer, placed, "", drawn);
        if (kindIs(layer, "arcs")) drawPairs(layer, placed, marker, drawn);
        if (kindIs(layer, "route")) drawRoute(layer, placed, marker, drawn);
        if (kindIs(layer, "spots")) drawSpots(layer, placed.frame, drawn);
    }
    for (const Json& layer : arrayMember(drawing, "layers")) {
        if (kindIs(layer, "points")) drawPoints(layer, placed, number, labels, drawn);
    }
    if (placed.graph) {
        std::string vertices = "<g class=\"vertices\">";
        std::string texts;
        for (std::size_t v = 0; v < placed.points.size(); ++v) {
            vertices += circle(placed.points[v], 6, "");
            texts += labels.place(placed.points[v], std::to_string(v + 1), "number");
        }
        drawn.svg += vertices + "</g>" + texts;
    }
    drawMarks(drawing, placed, labels, drawn);
    std::string caption = displayTextOf(member(drawing, "caption"));
    if (fit != nullptr) caption = "A close view of " + displayTextOf(member(*fit, "name"));
    std::string html = "<figure class=\"picture\">" + svg + drawn.svg + "</svg><figcaption>" + htmlEscaped(caption) +
                       "</figcaption>" + legendOf(drawing) + drawn.notes;
    if (drawn.lines >= MaxDrawnLines) html += note("Drawn: the first " + std::to_string(MaxDrawnLines) + " lines.");
    html += "</figure>";
    if (fit == nullptr && !placed.graph) {
        if (const Json* tiny = tinyPolygon(drawing, placed.frame)) html += drawingHtml(drawing, id + "-close", tiny);
    }
    return html;
}

std::string cellHtml(const Json& value) { return "<td>" + htmlEscaped(displayTextOf(value)) + "</td>"; }

// Rows of the expected and the given text, the first the checker found
// different marked; a text about each row comes first when the table
// names its column.
std::string rowsTable(const Json& table) {
    const Json& columns = arrayMember(table, "columns");
    bool about = !columns.empty();
    std::string html = "<table class=\"rows\"><tr><th scope=\"col\">#</th>";
    if (about) html += "<th scope=\"col\">" + htmlEscaped(displayTextOf(columns[0])) + "</th>";
    html += "<th scope=\"col\">expected</th><th scope=\"col\">given</th><th scope=\"col\"></th></tr>";
    bool marked = false;
    std::size_t number = 0;
    const Json& rows = arrayMember(table, "rows");
    for (const Json& item : rows) {
        ++number;
        if (number > MaxShownRows && number < rows.size()) {
            if (number == MaxShownRows + 1)
                html += "<tr><td colspan=\"5\">… rows " + std::to_string(number) + " to " +
                        std::to_string(rows.size() - 1) + " not shown …</td></tr>";
            continue;
        }
        if (!item.is_array() || item.size() < 3) continue;
        bool same = item[2].is_boolean() && item[2].get<bool>();
        bool first = !same && !marked;
        marked = marked || !same;
        html += std::string("<tr class=\"") +
                (same    ? "same"
                 : first ? "wrong first"
                         : "wrong") +
                "\"><td>" + std::to_string(number) + "</td>";
        if (about) html += cellHtml(item.size() > 3 ? item[3] : Json());
        html += cellHtml(item[0]) + cellHtml(item[1]) + "<td>" +
                (same    ? ""
                 : first ? "first wrong"
                         : "wrong") +
                "</td></tr>";
    }
    html += "</table>";
    std::size_t total = countOf(member(table, "total"), number);
    if (total > number) html += note(std::to_string(number) + " of " + std::to_string(total) + " rows shown.");
    return html;
}

// A table of cells under named columns.
std::string cellsTable(const Json& table) {
    std::string html =
        "<table class=\"cells\"><caption>" + htmlEscaped(displayTextOf(member(table, "name"))) + "</caption><tr>";
    for (const Json& column : arrayMember(table, "columns"))
        html += "<th scope=\"col\">" + htmlEscaped(displayTextOf(column)) + "</th>";
    html += "</tr>";
    std::size_t shown = 0;
    for (const Json& row : arrayMember(table, "rows")) {
        if (!row.is_array() || ++shown > MaxShownRows) continue;
        html += "<tr>";
        for (const Json& cell : row) html += cellHtml(cell);
        html += "</tr>";
    }
    html += "</table>";
    std::size_t total = countOf(member(table, "total"), shown);
    shown = std::min(shown, MaxShownRows);
    if (total > shown) html += note(std::to_string(shown) + " of " + std::to_string(total) + " rows shown.");
    return html;
}

std::string figuresTable(const Json& description) {
    std::string rows;
    for (const char* key : {"numbers", "texts"}) {
        for (const Json& item : arrayMember(description, key)) {
            if (!item.is_object()) continue;
            rows += "<tr><th scope=\"row\">" + htmlEscaped(displayTextOf(member(item, "name"))) + "</th><td>" +
                    htmlEscaped(displayTextOf(member(item, "value"))) + "</td></tr>";
        }
    }
    return rows.empty() ? std::string() : "<table class=\"figures\">" + rows + "</table>";
}

}  // namespace

std::string describedView(const Json& description, const std::string& id) {
    if (!description.is_object()) return note("The describing build reported nothing readable.");
    std::string html = "<div class=\"view\">" + figuresTable(description);
    std::size_t number = 0;
    for (const Json& drawing : arrayMember(description, "drawings")) {
        if (drawing.is_object()) html += drawingHtml(drawing, id + "-d" + std::to_string(++number));
    }
    for (const Json& table : arrayMember(description, "tables")) {
        if (textOf(member(table, "kind")) == "cells") {
            html += cellsTable(table);
        } else if (textOf(member(table, "kind")) == "rows") {
            html += rowsTable(table);
        }
    }
    return html + "</div>";
}

}  // namespace batchjudge
