/*
 * Builds JSON by appending to strings, without a JSON library. TurnJson nests a turn's moves, each
 * move's waves and each wave's changes, with a comma before each element but the first, so empty
 * lists come out as []. Typed names go through Quoted, while numbers and flags need no escaping.
 */
#include "json_text.h"

#include <cstdio>

namespace bramblox::web {

namespace {

void AddChange(std::string& out, const SquareChange& change) {
  out += '[' + std::to_string(change.square.Column) + ',' + std::to_string(change.square.Row) + ',' +
         std::to_string(change.now.Owner) + ',' + std::to_string(change.now.Chips) + ']';
}

void AddChanges(std::string& out, std::span<const SquareChange> changes) {
  out += '[';
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (i > 0) out += ',';
    AddChange(out, changes[i]);
  }
  out += ']';
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters below; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string NameJson(const PlayerName& name) {
  // Indexed by the role's numeric value, so the order must match the enum's and a new role needs
  // an entry here.
  static constexpr const char* kRoles[] = {"typed", "person", "computer", "comp1", "comp2"};
  return std::string("{\"role\":\"") + kRoles[static_cast<int>(name.role)] + "\",\"typed\":" + Quoted(name.typed) + '}';
}

std::string TurnJson(const TurnRecord& turn) {
  std::string out =
      "{\"mover\":" + std::to_string(turn.mover) + ",\"demo\":" + (turn.demo ? "true" : "false") + ",\"moves\":[";
  for (std::size_t m = 0; m < turn.moves.size(); ++m) {
    const MoveRecord& move = turn.moves[m];
    if (m > 0) out += ',';
    out += "{\"square\":[" + std::to_string(move.square.Column) + ',' + std::to_string(move.square.Row) +
           "],\"player\":" + std::to_string(move.player) + ",\"quiet\":" + (move.quiet ? "true" : "false") +
           ",\"waves\":[";
    for (std::size_t w = 0; w < move.WaveCount(); ++w) {
      if (w > 0) out += ',';
      AddChanges(out, move.Wave(w));
    }
    out += "],\"clamped\":";
    AddChanges(out, move.clamped);
    out += ",\"captured\":" + std::to_string(move.captured) + '}';
  }
  return out + "]}";
}

}  // namespace bramblox::web
