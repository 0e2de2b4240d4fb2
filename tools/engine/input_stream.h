#pragma once
// The engine's standard input, read on the main thread as it becomes
// readable, so that the game's network session (its keep-alives, the peer's
// moves) goes on between commands and nothing is read ahead that the engine
// has no room for. Needs a running Qt application.

#include <cstddef>
#include <functional>
#include <memory>

namespace bramblox::engine {

class InputStream {
 public:
  // `readable` is called on the main loop, unless paused, while Read() has
  // something to give: bytes, or the end of input.
  explicit InputStream(std::function<void()> readable);
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Up to `size` bytes of what has come, without waiting for more; 0 when
  // nothing has come or the input has ended.
  std::size_t Read(char* buffer, std::size_t size);
  bool Ended() const;
  void SetPaused(bool paused);

 private:
  struct Source;
  std::unique_ptr<Source> source_;
};

// Standard input or output closed at the start (`<&-`, `>&-`): the
// descriptor stays taken, so no file or socket the engine opens takes its
// place; closed input reads as ended, and the first answer fails.
void KeepStandardStreamsTaken();

}  // namespace bramblox::engine
