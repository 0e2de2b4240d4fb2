/*
 * Matches a lone argument against the two questions it knows; everything else, an empty list
 * included, falls through to the error and status 2.
 */
#include "command_line.h"

#include <cstdio>
#include <string_view>

namespace bramblox::engine {

int AnswerCommandLine(std::span<const char* const> args) {
  // The empty view stands in when there are no arguments, since args[0] may not be read from an
  // empty span.
  const std::string_view first = args.empty() ? std::string_view{} : args[0];
  if (args.size() == 1 && (first == "--help" || first == "-h")) {
    std::fputs(
        "Usage: bramblox-engine [--help | --version]\n"
        "Plays Bramblox on standard input and output: one command a line, each\n"
        "answered in GTP version 2 framing ('=' and the result, or '?' and the\n"
        "error, then an empty line). 'list_commands' lists the commands; 'quit'\n"
        "or the end of input ends the program. See bramblox-engine(6).\n",
        stdout);
    return 0;
  }
  if (args.size() == 1 && (first == "--version" || first == "-v")) {
    // BRAMBLOX_VERSION has to be a string literal: it is joined to its neighbours at compile time.
    std::fputs("bramblox-engine " BRAMBLOX_VERSION "\n", stdout);
    return 0;
  }
  std::fprintf(stderr, "bramblox-engine: unexpected argument '%.*s'; commands come on standard input (try --help)\n",
               static_cast<int>(first.size()), first.data());
  return 2;
}

}  // namespace bramblox::engine
