/*
 * Keeps one tournament as a storage item named after a token, with the settings holding the same
 * token as the only pointer to it. Keep writes the item before the token, and Take syncs the
 * token's removal before it reads the item. Both work under one lock, while Waiting looks without
 * taking it.
 */
#include "core/records/kept_tournament_store.h"

#include <algorithm>
#include <chrono>

namespace bramblox {

namespace {

constexpr std::string_view kLockName = "tournament";
// As long as a save of the high-score table waits for another copy.
constexpr std::chrono::milliseconds kLockWait{5000};

std::string ItemOf(std::string_view token) {
  std::string item = "tournament-";
  item += token;
  item += ".bramblox";
  return item;
}

}  // namespace

bool IsKeepToken(std::string_view token) {
  return token.size() == kKeepTokenDigits && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> KeptTournamentStore::StoredToken() const {
  const StoredSetting value = settings_.Value(kKeptTournamentKey);
  // A value edited into another form counts as no token, so it never reaches an item name.
  if (!value.text || !IsKeepToken(*value.text)) return std::nullopt;
  return value.text;
}

std::optional<SaveFailure> KeptTournamentStore::Keep(std::span<const std::uint8_t> record, std::string_view token) {
  if (!IsKeepToken(token)) return SaveFailure{SaveCause::IoError, 0};
  const StorageLock lock(files_, kLockName, kLockWait);
  if (lock.failure()) return lock.failure();
  // Read before SetText overwrites it, since the older item can be found only through this token.
  const std::optional<std::string> before = StoredToken();
  const std::string item = ItemOf(token);
  if (auto failure = files_.Replace(item, record, item)) return failure;
  settings_.SetText(kKeptTournamentKey, token);
  if (!settings_.Sync()) {
    files_.Remove(item);
    return SaveFailure{SaveCause::IoError, 0};
  }
  // With an equal token the item was just replaced, and removing it would delete the new record.
  if (before && *before != token) files_.Remove(ItemOf(*before));
  return std::nullopt;
}

bool KeptTournamentStore::Waiting() const {
  const std::optional<std::string> token = StoredToken();
  // Asking for 0 bytes tests presence only: an empty vector still counts as a value.
  return token && files_.Read(ItemOf(*token), 0).bytes.has_value();
}

std::optional<std::vector<std::uint8_t>> KeptTournamentStore::Take(std::size_t maxBytes) {
  const StorageLock lock(files_, kLockName, kLockWait);
  if (lock.failure()) return std::nullopt;
  const std::optional<std::string> token = StoredToken();
  if (!token) return std::nullopt;
  // Consumed before anything is played: a second start finds nothing. A
  // token that cannot be taken away would let the item be put back.
  settings_.Remove(kKeptTournamentKey);
  const bool consumed = settings_.Sync();
  const std::string item = ItemOf(*token);
  std::optional<std::vector<std::uint8_t>> record;
  if (consumed) record = files_.Read(item, maxBytes).bytes;
  // Removed even when the sync failed, so a token still in the settings has no record to resume.
  files_.Remove(item);
  return record;
}

}  // namespace bramblox
