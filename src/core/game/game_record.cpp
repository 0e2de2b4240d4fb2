/*
 * Turns a game record into lines of text and back. Writing puts the header fields in a fixed
 * order, then the counted turns and a closing line; reading expects the same order, so the two
 * sides must change together. The reader checks size, opening words and encoding before it splits
 * lines, gathers the header through a Reading that holds on to its first fault, and only then
 * converts the values. A last step tells a text that was cut short from one that is damaged.
 */
#include "core/game/game_record.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/game/record_dice.h"
#include "core/rules/plain_name.h"

namespace bramblox {

namespace {

// The trailing space belongs to the prefix test. ParseWhole reads the version with the same words
// as a key but without the space, since Field checks for it itself.
constexpr std::string_view kMagic = "bramblox game record ";

struct Mode {
  RecordMode mode;
  std::string_view word;
};
// Serves writing and reading alike. A mode without an entry here would be written with no mode
// line, and the text would then be refused as malformed.
constexpr Mode kModes[] = {
    {RecordMode::Free, "free"},
    {RecordMode::Tournament, "tournament"},
    {RecordMode::TwoPlayers, "two_players"},
    {RecordMode::AgainstComputer, "against_computer"},
};

struct Role {
  NameRole role;
  std::string_view word;
};
constexpr Role kRoles[] = {{NameRole::Person, "person"},
                           {NameRole::Computer, "computer"},
                           {NameRole::FirstComputer, "first_computer"},
                           {NameRole::SecondComputer, "second_computer"},
                           {NameRole::Typed, "name"}};

// Well-formed UTF-8 with no control characters but the line feed (and a
// carriage return before it, from an editor elsewhere).
bool GoodText(std::string_view text) {
  // No increment here: each pass moves on by the length of the character it has read.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      // A carriage return counts only directly before a line feed; a tab is refused like the other
      // control characters.
      const bool lineEnd = byte == '\n' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
      if ((byte < 0x20 && !lineEnd) || byte == 0x7F) return false;
      ++i;
      continue;
    }
    // The lead byte gives the number of bytes to follow and the top bits of the code. E2 82 AC has
    // two to follow: 0x02 becomes 0x82, then 0x20AC.
    int more = 0;
    char32_t code = 0;
    if ((byte & 0xE0) == 0xC0) {
      more = 1;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      more = 2;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      more = 3;
      code = byte & 0x07;
    } else {
      return false;
    }
    // i + more is the index of the character's last byte, so a sequence broken off by the end of
    // the text is refused before it is read.
    if (i + static_cast<std::size_t>(more) >= text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The least code that needs each length, indexed by the bytes that follow. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong; surrogate halves go the same way.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code >= 0x80 && code < 0xA0) return false;  // the C1 controls
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// The words are views into the line, so the text under it must outlive them. Runs of spaces count
// as one separator.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<long long> Number(std::string_view word, long long min, long long max) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
  // refused, not read as 12. A number too large for the type comes back as an error.
  if (word.empty() || error != std::errc{} || end != word.data() + word.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// The lines of the text, blank lines and comments (#) left out.
class Lines {
 public:
  // Keeps a view, not a copy: the text must outlive this object.
  explicit Lines(std::string_view text) : text_(text) {}
  // The next line, or nothing at the end; tooLong is set on a line over the
  // limit.
  std::optional<std::string_view> Next() {
    while (at_ < text_.size()) {
      std::size_t end = text_.find('\n', at_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(at_, end - at_);
      // May land one past the size when the last line has no line feed; the loop condition takes
      // that as the end.
      at_ = end + 1;
      // Measured before the carriage return is dropped and before comments are skipped, so both
      // count towards the limit.
      if (line.size() > kMostRecordLineBytes) {
        tooLong = true;
        return std::nullopt;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty() || line.front() == '#') continue;
      return line;
    }
    return std::nullopt;
  }
  bool tooLong = false;

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Once a fault is set, Field returns nothing and reads no further line. A run of fields can
// therefore be read without a check after each, and the first fault is the one reported.
struct Reading {
  Lines lines;
  std::optional<RecordFault> fault;

  // The value of the next line, which must start with the key; nothing (the
  // fault set) otherwise.
  std::optional<std::string_view> Field(std::string_view key) {
    if (fault) return std::nullopt;
    const std::optional<std::string_view> line = lines.Next();
    if (!line) {
      fault = lines.tooLong ? RecordFault::LineTooLong : RecordFault::CutShort;
      return std::nullopt;
    }
    // The space after the key keeps a longer word from matching. "rules 3" gives "3", while
    // "rules" alone or "rulesx 3" is malformed.
    if (line->size() <= key.size() || line->substr(0, key.size()) != key || (*line)[key.size()] != ' ') {
      fault = RecordFault::Malformed;
      return std::nullopt;
    }
    return line->substr(key.size() + 1);
  }
  std::optional<long long> NumberField(std::string_view key, long long min, long long max) {
    const std::optional<std::string_view> value = Field(key);
    if (!value) return std::nullopt;
    const std::optional<long long> number = Number(*value, min, max);
    // Reached only when the line and its key were right, so the fault lies in the value.
    if (!number) fault = RecordFault::BadValue;
    return number;
  }
};

std::optional<PlayerName> ReadName(std::string_view value) {
  for (const Role& role : kRoles) {
    if (role.role == NameRole::Typed) {
      if (value == role.word) return PlayerName{};  // an empty name, its space lost in an editor
      // The space is part of the comparison, so that "names" is not taken for a typed name; "name
      // Ann" gives "Ann".
      if (value.substr(0, role.word.size() + 1) == std::string(role.word) + ' ') {
        // The rule of every name: nothing that would show it as another.
        const std::string_view typed = value.substr(role.word.size() + 1);
        if (!IsPlainText(typed)) return std::nullopt;
        return PlayerName{NameRole::Typed, std::string(typed)};
      }
    } else if (value == role.word) {
      return PlayerName{role.role, {}};
    }
  }
  return std::nullopt;
}

// The inverse of ReadName. An empty typed name is written as the bare word, which ReadName
// accepts, so no line depends on a trailing space.
std::string NameText(const PlayerName& name) {
  for (const Role& role : kRoles) {
    if (role.role != name.role) continue;
    if (name.role != NameRole::Typed) return std::string(role.word);
    return name.typed.empty() ? std::string(role.word) : "name " + name.typed;
  }
  return "person";
}

bool GoodDate(std::string_view date) {
  // Fixes the places of the dashes first, which makes the three substr calls below stay in range.
  // Each part is then tested against its own range, not the month against its length.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  return Number(date.substr(0, 4), 0, 9999) && Number(date.substr(5, 2), 1, 12) && Number(date.substr(8, 2), 1, 31);
}

// P C R [C R] [computer [level L] [tournament_seats] [draws N]]
std::optional<HistoryTurn> ReadTurn(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  HistoryTurn turn;
  const auto computer = std::find(words.begin(), words.end(), "computer");
  if (computer != words.end()) {
    turn.byComputer = true;
    // Copied out before the erase, which invalidates the iterator and the words behind it.
    std::vector<std::string_view> who(computer + 1, words.end());
    words.erase(computer, words.end());
    // The options are taken off from the back, which fixes their order. From "level 2 draws 7" the
    // draws go first and "level 2" is left; whatever remains at the end must be a level or
    // nothing.
    if (who.size() >= 2 && who[who.size() - 2] == "draws") {
      const auto draws = Number(who.back(), 0, kMostTurnDraws);
      if (!draws) return std::nullopt;
      turn.draws = static_cast<std::uint16_t>(*draws);
      who.resize(who.size() - 2);
    }
    if (!who.empty() && who.back() == "tournament_seats") {
      turn.computer.seats = SeatRules::Tournament;
      who.pop_back();
    }
    if (who.size() == 2 && who[0] == "level") {
      const auto level = Number(who[1], 0, HighestLevel());
      if (!level) return std::nullopt;
      turn.computer.level = static_cast<int>(*level);
    } else if (!who.empty()) {
      return std::nullopt;
    }
  }
  // A mover and one square make three words. Five, for a double move, are accepted from the
  // computer alone.
  if (words.size() != 3 && !(words.size() == 5 && turn.byComputer)) return std::nullopt;
  const auto mover = Number(words[0], 1, 2);
  if (!mover) return std::nullopt;
  turn.mover = static_cast<Player>(*mover);
  // Level 0 plays alike in any seats but player 1's, kept off a closed border:
  // read so, as the game keeps and writes it, the seats elsewhere are none.
  if (turn.computer.level == 0 && turn.mover != 1) turn.computer.seats = ComputerPlayer{}.seats;
  // Whole division drops the mover: 3 / 2 is 1 square and 5 / 2 is 2. The second square then comes
  // from words 3 and 4.
  turn.count = static_cast<std::uint8_t>(words.size() / 2);
  for (std::uint8_t i = 0; i < turn.count; ++i) {
    // Only the board's bounds are tested here, not whether the move is legal in its position.
    const auto column = Number(words[1 + 2 * i], 1, kColumns);
    const auto row = Number(words[2 + 2 * i], 1, kRows);
    if (!column || !row) return std::nullopt;
    turn.squares[i] = {static_cast<std::uint8_t>(*column), static_cast<std::uint8_t>(*row)};
  }
  return turn;
}

}  // namespace

std::string_view RecordFaultReason(RecordFault fault) {
  // There is no default case: SetUpByHand breaks out to the last return, which also serves a value
  // that is no enumerator.
  switch (fault) {
    case RecordFault::Unreadable:
      return "cannot be read";
    case RecordFault::TooLarge:
      return "too large";
    case RecordFault::LineTooLong:
      return "line too long";
    case RecordFault::Foreign:
      return "not a game record";
    case RecordFault::NewerVersion:
      return "newer version";
    case RecordFault::BadText:
      return "not text";
    case RecordFault::Malformed:
      return "damaged";
    case RecordFault::BadValue:
      return "value out of range";
    case RecordFault::CutShort:
      return "cut short";
    case RecordFault::IllegalMove:
      return "illegal move";
    case RecordFault::NotTheComputer:
      return "not the computer's move";
    case RecordFault::Busy:
      return "busy";
    case RecordFault::NetworkGame:
      return "network game";
    case RecordFault::SetUpByHand:
      break;
  }
  return "position set up by hand";
}

std::string WriteGameRecord(const GameRecord& record) {
  std::ostringstream out;
  out << kMagic << kGameRecordVersion << '\n';
  // int{} makes the stream write digits; a std::uint8_t would go out as a character.
  out << "rules " << int{record.rules} << '\n';
  for (const Mode& mode : kModes) {
    if (mode.mode == record.mode) out << "mode " << mode.word << '\n';
  }
  // ParseWhole asks for this line under the same condition; written in another mode, it would
  // stand where player1 is expected.
  if (record.mode == RecordMode::AgainstComputer) out << "level " << record.level << '\n';
  out << "player1 " << NameText(record.names[0]) << '\n';
  out << "player2 " << NameText(record.names[1]) << '\n';
  out << "date " << record.date << '\n';
  out << "continues " << record.continues << '\n';
  out << "total_moves " << record.totalMoves << '\n';
  out << "score1 " << record.score[0] << '\n';
  out << "score2 " << record.score[1] << '\n';
  out << "to_move " << int{record.toMove} << '\n';
  out << "dice " << DiceText(record.dice) << '\n';
  // The count lets the reader notice missing turns, and the end line shows that nothing after them
  // was lost.
  out << "turns " << record.turns.size() << '\n';
  for (const HistoryTurn& turn : record.turns) {
    out << int{turn.mover};
    for (int i = 0; i < turn.count; ++i) out << ' ' << int{turn.squares[i].Column} << ' ' << int{turn.squares[i].Row};
    if (turn.byComputer) {
      out << " computer";
      // Level, seats, draws is the order ReadTurn relies on. Level 0 is left out, as it is what a
      // turn has when no level is named.
      if (turn.computer.level != 0) out << " level " << turn.computer.level;
      if (turn.computer.seats == SeatRules::Tournament) out << " tournament_seats";
      // Level 0 is chosen again on opening; its draws are not needed.
      if (turn.draws && turn.computer.level != 0) out << " draws " << *turn.draws;
    }
    out << '\n';
  }
  out << "end\n";
  return out.str();
}

namespace {

ParsedRecord ParseWhole(std::string_view text) {
  // The cheapest test comes first and bounds the work of the passes below. The opening words are
  // compared before the encoding, so a file of another kind is reported as foreign, not as bad
  // text.
  if (text.size() > kMostRecordBytes) return {std::nullopt, RecordFault::TooLarge};
  if (text.substr(0, kMagic.size()) != kMagic) return {std::nullopt, RecordFault::Foreign};
  if (!GoodText(text)) return {std::nullopt, RecordFault::BadText};
  Reading r{Lines(text), std::nullopt};
  const std::optional<std::string_view> version = r.Field("bramblox game record");
  if (!version) return {std::nullopt, *r.fault};
  const std::optional<long long> number = Number(*version, 1, 1 << 30);
  if (!number) return {std::nullopt, RecordFault::Malformed};
  // Settled before any other field is read, since a newer record may have a different layout.
  if (*number > kGameRecordVersion) return {std::nullopt, RecordFault::NewerVersion};

  GameRecord record;
  const auto rules = r.NumberField("rules", 1, 7);
  const auto mode = r.Field("mode");
  // The mode word is needed at once, as it decides whether a level line comes next. Other modes
  // take level 0 without reading a line.
  const bool againstComputer = mode && *mode == "against_computer";
  const auto level = againstComputer ? r.NumberField("level", 0, HighestLevel()) : std::optional<long long>(0);
  const auto first = r.Field("player1");
  const auto second = r.Field("player2");
  const auto date = r.Field("date");
  const auto continues = r.NumberField("continues", 0, 15);
  const auto totalMoves = r.NumberField("total_moves", 0, UINT16_MAX);
  const auto score1 = r.NumberField("score1", INT32_MIN, INT32_MAX);
  const auto score2 = r.NumberField("score2", INT32_MIN, INT32_MAX);
  const auto toMove = r.NumberField("to_move", 0, 2);
  const auto dice = r.Field("dice");
  const auto turns = r.NumberField("turns", 0, static_cast<long long>(GameHistory::kMostTurns));
  // One check covers the whole header: a field that came back empty has set the fault, so the
  // optionals read above can be dereferenced from here on.
  if (r.fault) return {std::nullopt, *r.fault};

  record.rules = static_cast<std::uint8_t>(*rules);
  bool modeKnown = false;
  for (const Mode& m : kModes) {
    if (m.word == *mode) {
      record.mode = m.mode;
      modeKnown = true;
    }
  }
  const std::optional<PlayerName> name1 = ReadName(*first);
  const std::optional<PlayerName> name2 = ReadName(*second);
  const std::optional<std::mt19937> generator = ReadDiceText(*dice);
  if (!modeKnown || !name1 || !name2 || !GoodDate(*date) || !generator) return {std::nullopt, RecordFault::BadValue};
  record.names[0] = *name1;
  record.names[1] = *name2;
  record.level = static_cast<int>(*level);
  record.date = std::string(*date);
  record.continues = static_cast<int>(*continues);
  record.totalMoves = static_cast<std::uint16_t>(*totalMoves);
  record.score[0] = static_cast<std::int32_t>(*score1);
  record.score[1] = static_cast<std::int32_t>(*score2);
  record.toMove = static_cast<Player>(*toMove);
  record.dice = *generator;

  std::uint64_t draws = 0;
  for (long long i = 0; i < *turns; ++i) {
    const std::optional<std::string_view> line = r.lines.Next();
    if (!line) return {std::nullopt, r.lines.tooLong ? RecordFault::LineTooLong : RecordFault::CutShort};
    const std::optional<HistoryTurn> turn = ReadTurn(*line);
    // An end line among the counted turns means that some are missing: "turns 5" followed by three
    // turns and "end" is cut short, not malformed.
    if (!turn) return {std::nullopt, *line == "end" ? RecordFault::CutShort : RecordFault::Malformed};
    // Rolling the dice on is cheap, but not without end.
    draws += turn->draws.value_or(0);
    // ReadTurn limits the draws of a single turn; this limits their sum over the record.
    if (draws > kMostRecordDraws) return {std::nullopt, RecordFault::BadValue};
    record.turns.push_back(*turn);
  }
  const std::optional<std::string_view> end = r.lines.Next();
  if (!end) return {std::nullopt, r.lines.tooLong ? RecordFault::LineTooLong : RecordFault::CutShort};
  // Blank lines and comments may still follow, because Next skips them. An overlong line also
  // makes Next return nothing, so tooLong is tested separately.
  if (*end != "end" || r.lines.Next() || r.lines.tooLong) return {std::nullopt, RecordFault::Malformed};
  // The fault beside a record has no meaning; whether the record is there must be tested first.
  return {std::move(record), RecordFault::Malformed};
}

}  // namespace

ParsedRecord ParseGameRecord(std::string_view text) {
  ParsedRecord parsed = ParseWhole(text);
  // A file that does not read and stops inside a line was cut short there.
  const bool endsInsideALine = !text.empty() && text.back() != '\n';
  // Only these two faults can come from a line broken off in the middle. A text ending in "1 3"
  // with no line feed fails as a malformed turn and is reported as cut short. A whole record
  // lacking just its last line feed still reads, as the fault changes only when there is no
  // record.
  const bool formFault = parsed.fault == RecordFault::Malformed || parsed.fault == RecordFault::BadValue;
  if (!parsed.record && endsInsideALine && formFault) parsed.fault = RecordFault::CutShort;
  return parsed;
}

}  // namespace bramblox
