/*
 * Fills the sources from the arguments a protocol's table names, once their number fits.
 */
#include "command_lines.h"

#include "checkbase/judge_io.h"
#include "checkbase/platform.h"

namespace checkbase {

bool pathSources(const CommandLine& line, StreamSources& sources) {
    const int count = argumentCount();
    // With a count of 3, four arguments pass only if more is set.
    if (line.more ? count < line.count : count != line.count) return false;
    sources.input = pathSource(line.input);
    sources.answer = pathSource(line.answer);
    if (line.output != 0) sources.output = pathSource(line.output);
    return true;
}

}  // namespace checkbase
