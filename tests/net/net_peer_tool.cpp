// A session component driven by lines on standard input, for tests that run
// players in network namespaces of their own. Argument: the discovery port.
//   host SESSION PLAYER   -> "open PORT" or "error TEXT"
//   find                  -> after a second of queries, "found ADDRESS PORT SESSION" for
//                            each session, then "end"
//   join ADDRESS PORT NAME -> "open HOSTNAME" or "error TEXT"
//   send HEX              -> the block to the other player
//   quit
// Events as they come: "add NAME", "delete NAME", "message HEX".

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "net/dxplay.h"

namespace {

using namespace bramblox;

void Say(const QString& line) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

class OneAttempt : public SessionChooser {
 public:
  explicit OneAttempt(std::function<std::optional<QString>(SessionConnector&)> attempt)
      : attempt_(std::move(attempt)) {}
  OpenResult Choose(SessionConnector& connector) override {
    if (const auto error = attempt_(connector)) return {OpenResult::Failed, *error};
    return {OpenResult::Opened, {}};
  }

 private:
  std::function<std::optional<QString>(SessionConnector&)> attempt_;
};

void Find(TDXPlay& play) {
  TSessionFinder& finder = play.Finder();
  auto rounds = std::make_shared<int>(0);
  auto* timer = new QTimer(&play);
  QObject::connect(timer, &QTimer::timeout, &play, [&play, &finder, rounds, timer] {
    if (++*rounds < 10) {
      finder.Search({}, play.DiscoveryPort);
      return;
    }
    for (const FoundSession& found : finder.Sessions()) {
      Say(QStringLiteral("found %1 %2 %3")
              .arg(found.address.toString(), QString::number(found.port), found.sessionName));
    }
    Say(QStringLiteral("end"));
    timer->deleteLater();
  });
  timer->start(100);
  finder.Search({}, play.DiscoveryPort);
}

void Run(TDXPlay& play, const QStringList& words) {
  const QString command = words.value(0);
  if (command == QLatin1String("host") && words.size() == 3) {
    OneAttempt chooser([&](SessionConnector& connector) { return connector.CreateSession({words[1], words[2], 0}); });
    const OpenResult result = play.OpenSession(chooser);
    Say(result.kind == OpenResult::Opened ? QStringLiteral("open %1").arg(play.SessionPort())
                                          : QStringLiteral("error ") + result.message);
  } else if (command == QLatin1String("join") && words.size() == 4) {
    OneAttempt chooser([&](SessionConnector& connector) {
      return connector.JoinSession({words[1], static_cast<quint16>(words[2].toUInt()), words[3]});
    });
    const OpenResult result = play.OpenSession(chooser);
    Say(result.kind == OpenResult::Opened ? QStringLiteral("open ") + play.PlayerList()[1].Name
                                          : QStringLiteral("error ") + result.message);
  } else if (command == QLatin1String("find")) {
    Find(play);
  } else if (command == QLatin1String("send") && words.size() == 2) {
    play.SendToAll(QByteArray::fromHex(words[1].toLatin1()));
  } else if (command == QLatin1String("quit")) {
    QCoreApplication::quit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TDXPlay play;
  play.DiscoveryPort = static_cast<quint16>(QCoreApplication::arguments().value(1).toUInt());
  play.OnAddPlayer = [](TDXPlay&, const TDXPlayPlayer& player) {
    if (player.RemoteFlag) Say(QStringLiteral("add ") + player.Name);
  };
  play.OnDeletePlayer = [](TDXPlay&, const TDXPlayPlayer& player) { Say(QStringLiteral("delete ") + player.Name); };
  play.OnMessage = [](TDXPlay&, const TDXPlayPlayer&, QByteArrayView data) {
    Say(QStringLiteral("message ") + QString::fromLatin1(data.toByteArray().toHex()));
  };

  // Standard input is read as it comes, whole lines at a time.
  QFile in;
  in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
  QByteArray pending;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    const QByteArray piece = in.read(4096);
    if (piece.isEmpty()) {
      QCoreApplication::quit();
      return;
    }
    pending += piece;
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending.left(end));
      pending.remove(0, end + 1);
      Run(play, line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
  });
  return QCoreApplication::exec();
}
