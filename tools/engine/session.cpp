/*
 * Turns a line of GTP input into a framed reply. HandleLine cleans the line, splits it into
 * tokens, takes off an optional numeric id and passes the rest to Dispatch, which answers the
 * session's own commands itself and looks up others in the tables the constructor gathered.
 * Tokens, id and arguments are views into the cleaned line, so they hold only while HandleLine
 * runs. Handlers work on one shared Engine, so what a command changes is there for the next.
 */
#include <algorithm>
#include <charconv>

#include "engine.h"

namespace bramblox::engine {

namespace {

// The commands every GTP engine answers, handled by the session itself.
constexpr std::string_view kSessionCommands[] = {
    "protocol_version", "name", "version", "known_command", "list_commands", "quit",
};

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t'; }

std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

bool IsDecimal(std::string_view token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A reply ends with an empty line, which marks its end in GTP: id 7 and text "2" give "=7 2" and
// two newlines. Text that already ends in a newline, like that of list_commands, gets only one
// more.
std::string Frame(const Reply& reply, std::string_view id) {
  std::string out(1, reply.ok ? '=' : '?');
  out.append(id);
  out.push_back(' ');
  out.append(reply.text);
  if (out.back() != '\n') out.push_back('\n');
  out.push_back('\n');
  return out;
}

}  // namespace

Engine::Engine() {
  GameState s = state;
  s.Progress.SetGame(1);
  SetUp(s);
  frontEnd.game = &game;  // it answers the questions put
}

// The words after the first `first` arguments as they stood on the line,
// inner spaces and tabs included (the arguments all view the one line).
std::string_view RestOfLine(Arguments args, std::size_t first) {
  if (args.size() <= first) return {};
  const char* begin = args[first].data();
  const char* end = args.back().data() + args.back().size();
  return {begin, static_cast<std::size_t>(end - begin)};
}

NumberArgument ParseNumber(std::string_view token, long long min, long long max) {
  const bool negative = !token.empty() && token.front() == '-';
  const std::string_view digits = negative ? token.substr(1) : token;
  // The sign is set aside for this test only, so "-" and "+5" are syntax errors while "-5" goes on
  // to be parsed whole.
  if (!IsDecimal(digits)) return {0, kSyntaxError};
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // On overflow from_chars leaves value at 0, which may lie between min and max, so error has to
  // be tested too.
  if (error != std::errc{} || end != token.data() + token.size() || value < min || value > max) {
    return {0, kInvalidArgument};  // well formed, but out of range (overflow too)
  }
  return {value, {}};
}

// The order of the tables is the order list_commands shows, and Dispatch runs the first match, so
// of two table commands with one name the earlier wins.
Session::Session() {
  const auto rules = RulesCommands();
  commands_.assign(rules.begin(), rules.end());
  const auto hiscores = HiscoreCommands();
  commands_.insert(commands_.end(), hiscores.begin(), hiscores.end());
  const auto computer = ComputerCommands();
  commands_.insert(commands_.end(), computer.begin(), computer.end());
  const auto single = SingleCommands();
  commands_.insert(commands_.end(), single.begin(), single.end());
  const auto history = HistoryCommands();
  commands_.insert(commands_.end(), history.begin(), history.end());
}

std::string Session::Answer(const InputLine& line) {
  return line.tooLong ? Frame(Reply::Failure(std::string(kSyntaxError)), {}) : HandleLine(line.text);
}

std::string Session::HandleLine(std::string_view raw) {
  const std::string line = PreprocessLine(raw);
  std::vector<std::string_view> tokens = SplitTokens(line);
  if (tokens.empty()) return {};

  std::string_view id;
  // The id stays text and is echoed as typed, so "007 name" is answered "=007 Bramblox". A number
  // alone is an error that still carries its id.
  if (IsDecimal(tokens.front())) {
    id = tokens.front();
    tokens.erase(tokens.begin());
  }
  if (tokens.empty()) return Frame(Reply::Failure(std::string(kSyntaxError)), id);
  const std::string_view name = tokens.front();
  return Frame(Dispatch(name, Arguments(tokens).subspan(1)), id);
}

Reply Session::Dispatch(std::string_view name, Arguments args) {
  const auto isSession =
      std::find(std::begin(kSessionCommands), std::end(kSessionCommands), name) != std::end(kSessionCommands);
  if (isSession) {
    const bool wantsOne = name == "known_command";
    // Checked for all session commands at once, so args[0] exists when known_command reads it.
    if (args.size() != (wantsOne ? 1u : 0u)) return Reply::Failure(std::string(kSyntaxError));
    if (name == "protocol_version") return Reply::Success("2");
    if (name == "name") return Reply::Success("Bramblox");
    if (name == "version") return Reply::Success(BRAMBLOX_VERSION);
    if (name == "quit") {
      // Only a flag is set, so quit still gets its framed reply.
      engine_.quit = true;
      return Reply::Success();
    }
    if (name == "known_command") {
      const bool known =
          std::find(std::begin(kSessionCommands), std::end(kSessionCommands), args[0]) != std::end(kSessionCommands) ||
          std::any_of(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == args[0]; });
      return Reply::Success(known ? "true" : "false");
    }
    std::string list;  // list_commands
    for (const std::string_view command : kSessionCommands) list.append(command).push_back('\n');
    for (const Command& command : commands_) list.append(command.name).push_back('\n');
    return Reply::Success(list);
  }
  for (const Command& command : commands_) {
    if (command.name == name) return command.run(engine_, args);
  }
  return Reply::Failure(std::string(kUnknownCommand));
}

}  // namespace bramblox::engine
