#pragma once
// Splits the engine's input stream into command lines. Lines are ended by LF;
// a CR before the LF is dropped. A line longer than the limit is reported as
// too long once it ends, and its bytes are not kept.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bramblox::engine {

inline constexpr std::size_t kMaxLineBytes = 4096;

// GTP version 2 preprocessing of one line (without its LF): control
// characters other than tab are removed (CR and DEL among them), text from
// `#` to the end of the line is a comment wherever it starts, and a tab
// counts as a space. A line left empty or blank is then ignored.
std::string PreprocessLine(std::string_view line);

struct InputLine {
  std::string text;
  bool tooLong = false;
};

class LineReader {
 public:
  // Feeds more input; complete lines come out of Next().
  void Feed(std::string_view bytes);
  // The next complete line, if one has arrived.
  std::optional<InputLine> Next();
  // At end of input: the unterminated last line, if any.
  std::optional<InputLine> Finish();
  // The bytes fed and not yet handed out as lines (a line over the limit
  // keeps none).
  std::size_t Buffered() const { return pending_.size() - start_; }

 private:
  std::string pending_;      // bytes fed; those before start_ are taken
  std::size_t start_ = 0;    // where the current line begins
  std::size_t scanned_ = 0;  // pending_ bytes from start_ known to hold no LF
  bool overflow_ = false;    // the current line has passed the limit
};

}  // namespace bramblox::engine
