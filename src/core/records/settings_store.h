#pragma once
// The user's settings as named values: on the desktop the registry or a
// settings file, in a web page its browser's storage. The values are read
// as text; numbers are written as numbers, so that a store that tells them
// apart (the registry) keeps them as it always has.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramblox {

struct StoredSetting {
  bool present = false;
  // The value as text; nothing when it is present but of another kind (a
  // list, binary data), which no setting of the game is.
  std::optional<std::string> text;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual StoredSetting Value(std::string_view key) const = 0;
  virtual void SetText(std::string_view key, std::string_view text) = 0;
  virtual void SetNumber(std::string_view key, std::int64_t number) = 0;
  virtual void Remove(std::string_view key) = 0;
  // Everything set and removed is kept; false when the store could not be
  // written.
  virtual bool Sync() = 0;
};

}  // namespace bramblox
