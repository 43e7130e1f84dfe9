// The faults of a run that are neither the checker's nor the solution's
// output's: the machine failing batch-judge's own files (a full scratch
// disk), and a program the system cannot start, explained.
#pragma once

#include <string>
#include <vector>

namespace batchjudge {

// Whether the error is the machine's: no space, no quota, an input/output
// error, a read-only file system.
bool isMachineError(int error);

// Writes a block of probe bytes in the folder and removes it again; the
// reason, naming shownFile (the file a run was writing there) and the
// cause, when the folder's file system cannot take it; empty when it can.
std::string scratchSpaceProblem(const std::string& folder, const std::string& shownFile);

// Why the command could not be started, error being what executing it
// gave: the program, and for a script the fault of its "#!" line (an
// interpreter that does not exist, a relative path, a CR LF line end).
std::string startProblem(const std::vector<std::string>& command, int error);

}  // namespace batchjudge
