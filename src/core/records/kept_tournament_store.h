#pragma once
// A tournament kept when the program ends during it, to go on with at the
// next start: its record as the item tournament-TOKEN.bramblox of the
// storage, and the same random token in the settings (KeptTournament).
// Taking it out consumes both, so a tournament is resumed once: a copy of
// the item resumes nothing.
//
// Keeping and taking hold the storage's lock (tournament.lock), so that two
// copies of the game closing at the same moment neither leave a record no
// token names nor take the same one: the last one kept is the one kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/record_storage.h"
#include "core/records/save_failure.h"
#include "core/records/settings_store.h"

namespace bramblox {

inline constexpr std::string_view kKeptTournamentKey = "KeptTournament";
inline constexpr std::size_t kKeepTokenDigits = 32;

// A token as the game writes it: 32 lowercase hexadecimal digits. The
// settings are the user's to edit, and the token becomes part of a name.
bool IsKeepToken(std::string_view token);

class KeptTournamentStore {
 public:
  KeptTournamentStore(RecordStorage& files, SettingsStore& settings) : files_(files), settings_(settings) {}

  // Keeps the record under the new token in place of any kept before. The
  // failure when it could not be kept; nothing is kept then.
  std::optional<SaveFailure> Keep(std::span<const std::uint8_t> record, std::string_view token);
  // A tournament is kept: the settings' token names an item.
  bool Waiting() const;
  // The kept record, at most maxBytes, consumed with its token; nothing
  // when none is kept or it cannot be read (consumed all the same).
  std::optional<std::vector<std::uint8_t>> Take(std::size_t maxBytes);

 private:
  std::optional<std::string> StoredToken() const;

  RecordStorage& files_;
  SettingsStore& settings_;
};

}  // namespace bramblox
