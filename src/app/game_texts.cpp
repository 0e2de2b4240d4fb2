#include "game_texts.h"

#include "app_texts.h"

namespace bramblox {

QString MessageText(GameMessage message) {
  switch (message) {
    case GameMessage::GameWon: return Text::tr("Ну, чувак, ты победил!!!");
    case GameMessage::TournamentWon: return Text::tr("Суперпобеда!");
    case GameMessage::ReplayOffered: return Text::tr("Вы проиграли,\r\n но можете переиграть эту партию.");
    case GameMessage::TournamentLost:
    case GameMessage::GameLost: break;
  }
  return Text::tr("Вы проиграли :(");
}

QString GiveUpCaption() { return Text::tr("Предупреждение!"); }

QString GiveUpQuestion() { return Text::tr("Текущая игра не окончена.\r\nЖелаете прервать её?"); }

QString PlayerNameText(const PlayerName& name) {
  switch (name.role) {
    case NameRole::Typed: break;
    case NameRole::Person: return Text::tr("Игрок");
    case NameRole::Computer: return Text::tr("Компьютер");
    case NameRole::FirstComputer: return Text::tr("Комп 1");
    case NameRole::SecondComputer: return Text::tr("Комп 2");
  }
  return FromUtf8(name.typed);
}

QString SaveFailureText(SaveCause cause) {
  switch (cause) {
    case SaveCause::NotAFile:
      return Text::tr("Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится не файл.");
    case SaveCause::ReadOnly:
      return Text::tr("Таблицу рекордов не удалось сохранить: файл Hiscores.dat открыт только для чтения.");
    case SaveCause::NoAccess:
      return Text::tr("Таблицу рекордов не удалось сохранить: нет права записи в папку игры.");
    case SaveCause::DiskFull: return Text::tr("Таблицу рекордов не удалось сохранить: на диске нет места.");
    case SaveCause::FileTooLarge:
      return Text::tr("Таблицу рекордов не удалось сохранить: превышен допустимый размер файла.");
    case SaveCause::Locked:
      return Text::tr("Таблицу рекордов не удалось сохранить: файл занят другой запущенной копией игры.");
    case SaveCause::ForeignLink:
      return Text::tr(
          "Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится ссылка другого пользователя.");
    case SaveCause::IoError: break;
  }
  return Text::tr("Таблицу рекордов не удалось сохранить: ошибка ввода-вывода.");
}

}  // namespace bramblox
