// How each protocol calls a checker: which argument is which file. The
// checkers' front ends read their command line by it, and the tools build
// the call by it, so a protocol's command line is written down here alone.
#pragma once

#include "checkbase/front_end.h"

namespace checkbase {

// The places of a call's files among the arguments, counted from 1; 0:
// not an argument (the contestant's output on standard input, or a file the
// protocol has none of).
struct CommandLine {
    int input;
    int output;
    int answer;
    int feedbackFolder;    // the Kattis problem format: the folder of the feedback files
    int resultFile;        // the own protocol: the result file, which may be left out
    int count;             // the arguments the protocol needs
    bool more;             // whether it takes more after them (and ignores them)
    const char* synopsis;  // after the program's name, for the usage texts
};

// chk_x input output answer [result]
inline constexpr CommandLine OwnCommandLine = {
    1, 2, 3, 0, 4, 3, false, " <input file> <output file> <answer file> [<result file>]"};

// chk_x input answer feedback_dir [arguments...] < output
inline constexpr CommandLine KattisCommandLine = {
    1, 0, 2, 3, 0, 3, true, " <input file> <answer file> <feedback dir> [<arguments>...] < <output file>"};

// chk_x input answer output
inline constexpr CommandLine CmsCommandLine = {1, 3, 2, 0, 0, 3, false, " <input file> <answer file> <output file>"};

// chk_x input output answer [arguments...]
inline constexpr CommandLine EjudgeCommandLine = {
    1, 2, 3, 0, 0, 3, true, " <input file> <output file> <answer file> [<arguments>...]"};

// chk_x input output answer: the describing build, whatever the judging
// build beside it speaks.
inline constexpr CommandLine DescribeCommandLine = {1, 2, 3,     0,
                                                    0, 3, false, " <input file> <output file> <answer file>"};

// A front end's three sources by the command line, the output left alone
// when it is not an argument; false when the arguments are not the
// protocol's (too few, or more where it takes none).
bool pathSources(const CommandLine& line, StreamSources& sources);

}  // namespace checkbase
