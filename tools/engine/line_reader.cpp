#include "line_reader.h"

namespace bramblox::engine {

std::string PreprocessLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (const char ch : line) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      out.push_back(' ');
    } else if (byte >= 0x20 && byte != 0x7F) {
      if (ch == '#') break;  // the comment runs to the end of the line
      out.push_back(ch);
    }
  }
  return out;
}

// The lines taken are dropped only when more comes, so that handing out
// each line costs no move of the bytes after it.
void LineReader::Feed(std::string_view bytes) {
  pending_.erase(0, start_);
  scanned_ -= start_;
  start_ = 0;
  pending_.append(bytes);
}

std::optional<InputLine> LineReader::Next() {
  const std::size_t lf = pending_.find('\n', scanned_);
  if (lf == std::string::npos) {
    // Keep memory bounded on an endless line: once it is known to be too long
    // only the fact is kept.
    if (Buffered() > kMaxLineBytes) {
      overflow_ = true;
      pending_.clear();
      start_ = 0;
    }
    scanned_ = pending_.size();
    return std::nullopt;
  }
  InputLine line;
  line.tooLong = overflow_ || lf - start_ > kMaxLineBytes;
  if (!line.tooLong) line.text.assign(pending_, start_, lf - start_);
  start_ = lf + 1;
  scanned_ = start_;
  overflow_ = false;
  if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

std::optional<InputLine> LineReader::Finish() {
  if (Buffered() == 0 && !overflow_) return std::nullopt;
  InputLine line;
  line.tooLong = overflow_ || Buffered() > kMaxLineBytes;
  if (!line.tooLong) line.text.assign(pending_, start_);
  pending_.clear();
  start_ = 0;
  scanned_ = 0;
  overflow_ = false;
  if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

}  // namespace bramblox::engine
