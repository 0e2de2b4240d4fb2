// The texts of the game itself (in src/core) that the window shows: listed
// here so that the translation tools find them. The window translates them
// as it shows them (GameText).

#include "game_texts.h"

#include <QtGlobal>

namespace bramblox {

const std::vector<const char*>& GameTexts() {
  static const std::vector<const char*> texts = {
      QT_TRANSLATE_NOOP("Bramblox", "Предупреждение!"),
      QT_TRANSLATE_NOOP("Bramblox", "Текущая игра не окончена.\r\nЖелаете прервать её?"),
      QT_TRANSLATE_NOOP("Bramblox", "Ну, чувак, ты победил!!!"),
      QT_TRANSLATE_NOOP("Bramblox", "Суперпобеда!"),
      QT_TRANSLATE_NOOP("Bramblox", "Вы проиграли,\r\n но можете переиграть эту партию."),
      QT_TRANSLATE_NOOP("Bramblox", "Вы проиграли :("),
      QT_TRANSLATE_NOOP("Bramblox", "Игрок"),
      QT_TRANSLATE_NOOP("Bramblox", "Компьютер"),
      QT_TRANSLATE_NOOP("Bramblox", "Комп 1"),
      QT_TRANSLATE_NOOP("Bramblox", "Комп 2"),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится не файл."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: файл Hiscores.dat открыт только для чтения."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: нет права записи в папку игры."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: на диске нет места."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: превышен допустимый размер файла."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: файл занят другой запущенной копией игры."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится ссылка другого пользователя."),
      QT_TRANSLATE_NOOP("Bramblox", "Таблицу рекордов не удалось сохранить: ошибка ввода-вывода."),
  };
  return texts;
}

}  // namespace bramblox
