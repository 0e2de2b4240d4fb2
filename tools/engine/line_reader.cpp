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

void LineReader::Feed(std::string_view bytes) { pending_.append(bytes); }

std::optional<InputLine> LineReader::Next() {
  const std::size_t lf = pending_.find('\n', scanned_);
  if (lf == std::string::npos) {
    // Keep memory bounded on an endless line: once it is known to be too long
    // only the fact is kept.
    if (pending_.size() > kMaxLineBytes) {
      overflow_ = true;
      pending_.clear();
    }
    scanned_ = pending_.size();
    return std::nullopt;
  }
  InputLine line;
  line.tooLong = overflow_ || lf > kMaxLineBytes;
  if (!line.tooLong) line.text.assign(pending_, 0, lf);
  pending_.erase(0, lf + 1);
  scanned_ = 0;
  overflow_ = false;
  if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

std::optional<InputLine> LineReader::Finish() {
  if (pending_.empty() && !overflow_) return std::nullopt;
  InputLine line;
  line.tooLong = overflow_ || pending_.size() > kMaxLineBytes;
  if (!line.tooLong) line.text = pending_;
  pending_.clear();
  scanned_ = 0;
  overflow_ = false;
  if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

}  // namespace bramblox::engine
