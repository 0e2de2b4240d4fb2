#include "browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "stored_hex.h"

namespace bramblox::web {

namespace {

// The page's handlers (Module.page) reach localStorage; a read gives the
// item's text in memory the caller frees, or null when there is none.
EM_JS(char*, PageStorageRead, (const char* name), {
  const text = Module.page.storageRead(UTF8ToString(name));
  if (text == null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const memory = _malloc(size);
  stringToUTF8(text, memory, size);
  return memory;
});
// 0 kept, 1 full, 2 refused.
EM_JS(int, PageStorageWrite, (const char* name, const char* text),
      { return Module.page.storageWrite(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, PageStorageRemove, (const char* name), { Module.page.storageRemove(UTF8ToString(name)); });

std::string SettingName(std::string_view key) { return "setting." + std::string(key); }

// The item's text; nothing when there is none.
std::optional<std::string> ReadText(const std::string& name) {
  const std::unique_ptr<char, decltype(&std::free)> text(PageStorageRead(name.c_str()), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get());
}

}  // namespace

StoredItem BrowserStorage::Read(std::string_view name, std::size_t maxBytes) {
  const std::optional<std::string> text = ReadText(std::string(name));
  if (!text) return {};
  // Text that is not hexadecimal reads as an item that cannot be read,
  // which loads as a damaged file does.
  return {BytesOfHex(*text, maxBytes), std::nullopt};
}

std::optional<SaveFailure> BrowserStorage::Replace(std::string_view name, std::span<const std::uint8_t> bytes,
                                                   std::string_view) {
  switch (PageStorageWrite(std::string(name).c_str(), HexText(bytes).c_str())) {
    case 0:
      return std::nullopt;
    case 1:
      return SaveFailure{SaveCause::DiskFull, 0};
    default:
      return SaveFailure{SaveCause::NoAccess, 0};
  }
}

void BrowserStorage::Remove(std::string_view name) { PageStorageRemove(std::string(name).c_str()); }

StoredSetting BrowserSettings::Value(std::string_view key) const {
  std::optional<std::string> text = ReadText(SettingName(key));
  if (!text) return {};
  return {true, std::move(text)};
}

void BrowserSettings::SetText(std::string_view key, std::string_view text) {
  if (PageStorageWrite(SettingName(key).c_str(), std::string(text).c_str()) != 0) failed_ = true;
}

void BrowserSettings::SetNumber(std::string_view key, std::int64_t number) { SetText(key, std::to_string(number)); }

void BrowserSettings::Remove(std::string_view key) { PageStorageRemove(SettingName(key).c_str()); }

}  // namespace bramblox::web
