#pragma once
// The engine's command line. Commands come on standard input; arguments only
// ask about the program: --help and --version.

#include <span>

namespace bramblox::engine {

// Answers the arguments (those after the program's name) on standard output
// and returns the exit status: 0 for --help or --version, 2 for anything
// else, which is told on standard error.
int AnswerCommandLine(std::span<const char* const> args);

}  // namespace bramblox::engine
