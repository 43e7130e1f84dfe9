#include "problem_config.h"

#include <yaml-cpp/yaml.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "command_words.h"
#include "file_reading.h"

namespace batchjudge {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t ConfigFileLimit = 1 << 20;

// The file's YAML; a null node when there is no such file; nothing, with
// the reason, when it cannot be read or parsed.
std::optional<YAML::Node> readYaml(const std::string& path, std::string& problem) {
    std::string text;
    adapter::FileRead read = adapter::readFileAt(path, ConfigFileLimit, text);
    if (read == adapter::FileRead::Failed && errno == ENOENT) return YAML::Node();
    if (read != adapter::FileRead::Whole) {
        problem = adapter::readProblem(read, path, ConfigFileLimit, errno);
        return std::nullopt;
    }
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& error) {
        problem = path + ": " + error.what();
        return std::nullopt;
    }
}

// Sets value from node[key] when it is there; false when it is there but
// not of the type.
template <typename Value>
bool take(const YAML::Node& node, const char* key, Value& value, std::string& problem, const std::string& where) {
    if (!node.IsMap() || !node[key]) return true;
    try {
        value = node[key].as<Value>();
        return true;
    } catch (const YAML::Exception&) {
        problem = where + ": " + key + " is not a value of the kind it needs";
        return false;
    }
}

// The flags as one text: a string, or a list of words (2023-07 allows both).
std::string flagsText(const YAML::Node& node) {
    if (!node) return {};
    if (node.IsScalar()) return node.as<std::string>();
    std::string text;
    if (node.IsSequence()) {
        for (const auto& word : node) {
            if (!text.empty()) text += ' ';
            text += word.as<std::string>();
        }
    }
    return text;
}

bool readLimits(const YAML::Node& root, const std::string& where, ProblemConfig& config, std::string& problem) {
    YAML::Node limits = root.IsMap() ? root["limits"] : YAML::Node();
    if (!limits || !limits.IsMap()) return true;
    bool read = take(limits, "memory", config.memoryMiB, problem, where) &&
                take(limits, "compilation_time", config.compilationSeconds, problem, where) &&
                take(limits, "compilation_memory", config.compilationMemoryMiB, problem, where);
    if (!read) return false;
    if (config.legacy) {
        return take(limits, "time_multiplier", config.timeMultiplier, problem, where) &&
               take(limits, "time_safety_margin", config.safetyMargin, problem, where);
    }
    double fixed = 0;
    if (!take(limits, "time_limit", fixed, problem, where)) return false;
    if (limits["time_limit"]) config.timeLimit = fixed;
    YAML::Node multipliers = limits["time_multipliers"];
    return take(multipliers, "ac_to_time_limit", config.timeMultiplier, problem, where) &&
           take(multipliers, "time_limit_to_tle", config.safetyMargin, problem, where) &&
           take(limits, "time_resolution", config.timeResolution, problem, where);
}

bool positive(double value) { return value > 0 && std::isfinite(value); }

}  // namespace

std::optional<ProblemConfig> readProblemConfig(const std::string& package, std::string& problem) {
    ProblemConfig config;
    std::string where = package + "/problem.yaml";
    std::optional<YAML::Node> root = readYaml(where, problem);
    if (!root) return std::nullopt;
    config.found = !root->IsNull();
    try {
        if (root->IsMap() && (*root)["problem_format_version"]) {
            std::string version = (*root)["problem_format_version"].as<std::string>();
            config.legacy = version == "legacy";
            if (!config.legacy && !version.starts_with("2023-07")) {
                problem = where + ": problem_format_version " + version + " is not one batch-judge knows";
                return std::nullopt;
            }
        }
        if (!config.legacy) {
            config.timeMultiplier = 2;
            config.safetyMargin = 1.5;
        }
        if (!readLimits(*root, where, config, problem)) return std::nullopt;
        if (config.legacy && root->IsMap()) config.validatorFlags = flagsText((*root)["validator_flags"]);
    } catch (const YAML::Exception& error) {
        problem = where + ": " + error.what();
        return std::nullopt;
    }
    for (double value : {config.timeMultiplier, config.safetyMargin, config.timeResolution, config.compilationSeconds,
                         config.timeLimit.value_or(1)}) {
        if (!positive(value)) {
            problem = where + ": a time limit, multiplier or resolution that is not above 0";
            return std::nullopt;
        }
    }
    std::error_code failed;
    fs::path data = fs::path(package) / "data";
    for (fs::recursive_directory_iterator it(data, failed), end; !failed && it != end; it.increment(failed)) {
        if (it->path().filename() != "testdata.yaml") continue;
        std::optional<YAML::Node> testdata = readYaml(it->path().string(), problem);
        if (!testdata) return std::nullopt;
        if (!testdata->IsMap() || !(*testdata)["output_validator_flags"]) continue;
        std::string folder = fs::relative(it->path().parent_path(), package).generic_string();
        config.folderFlags[folder] = flagsText((*testdata)["output_validator_flags"]);
    }
    return config;
}

double timeLimitFor(const ProblemConfig& config, double slowestAccepted) {
    double steps = std::ceil(slowestAccepted * config.timeMultiplier / config.timeResolution);
    return std::max(1.0, steps) * config.timeResolution;
}

std::vector<std::string> validatorFlagsFor(const ProblemConfig& config, const std::string& testFolder) {
    std::string text = config.validatorFlags;
    for (std::string folder = testFolder; !folder.empty();) {
        auto found = config.folderFlags.find(folder);
        if (found != config.folderFlags.end()) {
            text = found->second;
            break;
        }
        std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    return blankSeparatedWords(text);
}

}  // namespace batchjudge
