#include "program_json.h"

namespace batchjudge {

namespace {

using Json = nlohmann::json;

// Follows the document's nesting without building it, and stops at the
// first level too deep or the first syntax error.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    bool tooDeep = false;
    bool objectAtTop = false;
    std::optional<std::size_t> errorAt;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return enter(true); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(false); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }

private:
    std::size_t depth = 0;

    bool value() { return true; }
    bool enter(bool object) {
        if (depth == 0) objectAtTop = object;
        if (++depth > ProgramJsonDepthLimit) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    bool leave() {
        --depth;
        return true;
    }
};

}  // namespace

std::string programJsonFault(std::string_view bytes, std::size_t sizeLimit) {
    if (bytes.size() > sizeLimit) return "wrote more than " + std::to_string(sizeLimit) + " bytes";
    DepthCheck check;
    bool whole = Json::sax_parse(bytes, &check);
    if (check.tooDeep) return "wrote JSON nested deeper than " + std::to_string(ProgramJsonDepthLimit) + " levels";
    if (!whole) {
        // The parser counts the end of the text as one more byte.
        std::size_t at = check.errorAt.value_or(0);
        if (at > bytes.size()) return "wrote no JSON (cut short after byte " + std::to_string(bytes.size()) + ")";
        return "wrote no JSON (at byte " + std::to_string(at) + ")";
    }
    if (!check.objectAtTop) return "wrote JSON that is no object";
    return {};
}

std::optional<Json> programJson(std::string_view bytes, std::size_t sizeLimit) {
    if (!programJsonFault(bytes, sizeLimit).empty()) return std::nullopt;
    Json document = Json::parse(bytes, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

}  // namespace batchjudge
