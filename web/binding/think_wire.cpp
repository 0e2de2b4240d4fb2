/*
 * Carries a thinking request and the computer's choice between two instances of the program as
 * hexadecimal text. A request is first copied field by field into a flat struct, whose memory is
 * then written out byte by byte; a choice is written out directly. Decoding runs the same steps
 * backwards and reports failure when the length or a digit is wrong.
 */
#include "think_wire.h"

#include <cstring>
#include <type_traits>

namespace bramblox::web {

namespace {

// The request without the chain reaction's work lists, which a thinker's
// copy fills itself.
struct RequestBytes {
  TField field;
  TournamentProgress progress;
  std::uint16_t moveNumber;
  std::uint16_t totalMoves;
  std::uint8_t chipTotal[3];
  std::uint8_t cellTotal[3];
  std::int32_t score[3];
  std::uint16_t captured;
  Player currentPlayer;
  Player localPlayer;
  // The whole generator state travels, so the thinker draws the same random numbers the sender's
  // copy would.
  std::mt19937 dice;
  Player mover;
  int moves;
  ComputerPlayer player;
  std::uint64_t ticket;
};
// Both types are copied as raw memory, which is only defined for trivially copyable types; a
// string or vector member would send a pointer that means nothing to the other instance.
static_assert(std::is_trivially_copyable_v<RequestBytes>);
static_assert(std::is_trivially_copyable_v<ComputerChoice>);

template <typename T>
std::string ToHex(const T& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::string text;
  text.reserve(2 * sizeof(T));
  for (unsigned char byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <typename T>
bool FromHex(std::string_view text, T& value) {
  // The length must match exactly, so a 4-byte type takes 8 characters, and the loop below cannot
  // read past the end.
  if (text.size() != 2 * sizeof(T)) return false;
  unsigned char bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    const int high = Digit(text[2 * i]);
    const int low = Digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
    bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  // Copied only once every digit has passed, so a refused text leaves value as it was.
  std::memcpy(&value, bytes, sizeof(T));
  return true;
}

}  // namespace

std::string EncodeRequest(const ThinkRequest& request) {
  const GameState& s = request.position;
  // A field added to RequestBytes has to be copied both here and in DecodeRequest, or the thinker
  // works from a default value.
  RequestBytes bytes{};
  bytes.field = s.Position.Field;
  bytes.progress = s.Progress;
  bytes.moveNumber = s.Position.MoveNumber;
  bytes.totalMoves = s.TotalMoves;
  std::memcpy(bytes.chipTotal, s.Position.ChipTotal, sizeof bytes.chipTotal);
  std::memcpy(bytes.cellTotal, s.Position.CellTotal, sizeof bytes.cellTotal);
  std::memcpy(bytes.score, s.Position.Score, sizeof bytes.score);
  bytes.captured = s.Position.Captured;
  bytes.currentPlayer = s.Position.CurrentPlayer;
  bytes.localPlayer = s.LocalPlayer;
  bytes.dice = s.Random;
  bytes.mover = request.mover;
  bytes.moves = request.moves;
  bytes.player = request.player;
  bytes.ticket = request.ticket;
  return ToHex(bytes);
}

// Request is untouched on failure. On success only the carried fields are overwritten; anything
// else in request.position keeps what the caller had there.
bool DecodeRequest(std::string_view text, ThinkRequest& request) {
  RequestBytes bytes{};
  if (!FromHex(text, bytes)) return false;
  GameState& s = request.position;
  s.Position.Field = bytes.field;
  s.Progress = bytes.progress;
  s.Position.MoveNumber = bytes.moveNumber;
  s.TotalMoves = bytes.totalMoves;
  std::memcpy(s.Position.ChipTotal, bytes.chipTotal, sizeof bytes.chipTotal);
  std::memcpy(s.Position.CellTotal, bytes.cellTotal, sizeof bytes.cellTotal);
  std::memcpy(s.Position.Score, bytes.score, sizeof bytes.score);
  s.Position.Captured = bytes.captured;
  s.Position.CurrentPlayer = bytes.currentPlayer;
  s.LocalPlayer = bytes.localPlayer;
  s.Random = bytes.dice;
  request.mover = bytes.mover;
  request.moves = bytes.moves;
  request.player = bytes.player;
  request.ticket = bytes.ticket;
  return true;
}

std::string EncodeChoice(const ComputerChoice& choice) { return ToHex(choice); }

bool DecodeChoice(std::string_view text, ComputerChoice& choice) { return FromHex(text, choice); }

}  // namespace bramblox::web
