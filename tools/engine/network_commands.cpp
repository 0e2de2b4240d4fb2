/*
 * Plays the game over a network session by text commands, turning the session's callbacks into
 * events a controller can ask for. Commands reach the session through engine.network, which
 * EngineNetwork sets when built and clears when destroyed, so they may run only while one exists.
 * Opening a session stores an attempt in the ScriptedConnection, asks the game for its connection
 * step and waits for the result. Callbacks from the session update the game first, then queue an
 * event and wake whichever wait is running. Waits run a nested event loop on the same thread, so
 * callbacks go on arriving while a command has not yet answered.
 */
#include "network_commands.h"

#include <QEventLoop>
#include <QTimer>

#include "core/computer/skill_levels.h"
#include "core/game/game_controller.h"
#include "net/wire/move_message.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

EngineNetwork& Network(Engine& engine) { return *engine.network; }

// How long a search for sessions listens for answers, and how often it asks
// again within that time: a query is a datagram, and one may be lost.
constexpr int kSearchMs = 1000;
// With these numbers a search asks at once and then again after about 250, 500 and 750 ms.
constexpr int kQueryEveryMs = 250;

// net_host NAME PORT: the session is named after its host.
Reply NetHost(Engine& engine, Arguments args) {
  if (args.size() != 2) return Error(kSyntaxError);
  // Port 0 is accepted here, while net_join and net_discovery start at 1. The answer is therefore
  // the port read from the session after opening, not the number that was asked for.
  const NumberArgument port = ParseNumber(args[1], 0, 65535);
  if (!port.error.empty()) return Error(port.error);
  EngineNetwork& net = Network(engine);
  const QString name = FromUtf8(args[0]);
  // The attempt is only stored here; it runs when the connection step calls Choose(), within
  // OpenSession() below. It holds copies of the name and the port, and the name serves for both
  // the session and its player.
  net.connection.Next([name, port = static_cast<quint16>(port.value)](SessionConnector& connector) {
    const SessionConnector::Failure failure = connector.CreateSession({name, name, port});
    connector.Chosen(failure ? OpenResult{OpenResult::Failed, *failure} : OpenResult{OpenResult::Opened, {}});
  });
  if (!net.OpenSession()) return Error(engine.frontEnd.lastError);
  return Reply::Success(std::to_string(net.play.SessionPort()));
}

// net_sessions [HOST]: by broadcast, or from the named machine.
Reply NetSessions(Engine& engine, Arguments args) {
  if (args.size() > 1) return Error(kSyntaxError);
  EngineNetwork& net = Network(engine);
  TSessionFinder& finder = net.play.Finder();
  finder.Forget();
  const QString host = args.empty() ? QString() : FromUtf8(args[0]);
  const quint16 port = net.play.DiscoveryPort;
  finder.Search(host, port);
  QTimer again;
  // The slot refers to locals of this function. They are declared before the timer, so the timer
  // goes first and cannot fire into dead ones.
  QObject::connect(&again, &QTimer::timeout, [&] { finder.Search(host, port); });
  again.start(kQueryEveryMs);
  // The timer's repeats need a running event loop, which Listen() provides. Once the input has
  // ended it returns at once, and the list holds only what has been found by then.
  net.Listen(kSearchMs);
  again.stop();
  std::string out;
  for (const FoundSession& session : finder.Sessions()) {
    out += session.address.toString().toStdString() + ' ' + std::to_string(session.port) + ' ' +
           std::to_string(session.players.size()) + ' ' + session.sessionName.toStdString() + '\n';
  }
  return Reply::Success(out);
}

// net_discovery PORT: where hosted sessions are found and searches ask.
Reply NetDiscovery(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument port = ParseNumber(args[0], 1, 65535);
  if (!port.error.empty()) return Error(port.error);
  TDXPlay& play = Network(engine).play;
  if (play.OpenFlag()) return Error("a session is open");
  play.DiscoveryPort = static_cast<quint16>(port.value);
  return Reply::Success();
}

// net_join ADDRESS PORT NAME: answers the host's name.
Reply NetJoin(Engine& engine, Arguments args) {
  // The name is the rest of the line from the third argument on, so more than three arguments are
  // allowed.
  if (args.size() < 3) return Error(kSyntaxError);
  const NumberArgument port = ParseNumber(args[1], 1, 65535);
  if (!port.error.empty()) return Error(port.error);
  EngineNetwork& net = Network(engine);
  const QString host = FromUtf8(args[0]);
  const QString name = FromUtf8(RestOfLine(args, 2));
  net.connection.Next([target = JoinTarget{host, static_cast<quint16>(port.value), name}](SessionConnector& connector) {
    // The outcome comes through a callback holding a reference to the connector, which must
    // therefore outlive the join. Hosting differs: CreateSession() returns its failure directly.
    connector.JoinSession(target, [&connector](const SessionConnector::Failure& failure) {
      connector.Chosen(failure ? OpenResult{OpenResult::Failed, *failure} : OpenResult{OpenResult::Opened, {}});
    });
  });
  // The game starts as the session opens.
  if (!net.OpenSession()) return Error(engine.frontEnd.lastError);
  return Reply::Success(engine.game.Name(1).typed);
}

// net_play C R: the local player's click on a square of the network game.
Reply NetPlay(Engine& engine, Arguments args) {
  if (args.size() != 2) return Error(kSyntaxError);
  const NumberArgument column = ParseNumber(args[0], 1, kColumns);
  if (!column.error.empty()) return Error(column.error);
  const NumberArgument row = ParseNumber(args[1], 1, kRows);
  if (!row.error.empty()) return Error(row.error);
  const Square square{static_cast<std::uint8_t>(column.value), static_cast<std::uint8_t>(row.value)};
  // A click that the game does not take is answered as a success reading "ignored"; only malformed
  // arguments are failures. NetworkGame() is tested first, so that the click never reaches a game
  // that is not a network one.
  if (!engine.game.NetworkGame() || !engine.game.ClickSquare(square)) return Reply::Success("ignored");
  return Reply::Success();
}

// net_genmove: the local player's move chosen by the computer at the level
// set, then played as net_play plays a click. The choice rolls the engine's
// dice, so that a bot's seed repeats its game.
Reply NetGenMove(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  const GameState& state = engine.state;
  if (!engine.game.NetworkGame() || !engine.game.FieldEnabled() || state.Position.CurrentPlayer != state.LocalPlayer) {
    return Reply::Success("ignored");
  }
  // The choice works on a copy, so nothing it changes while searching reaches the game. Only the
  // copy's Random is carried back, and only after the click was accepted: an ignored move does not
  // set the dice.
  GameState choosing = state;
  const std::optional<Square> square =
      ChooseLevelMove(choosing, state.LocalPlayer, {engine.computerLevel, SeatRules::Plain}, 1);
  if (!square || !engine.game.ClickSquare(*square)) return Reply::Success("ignored");
  engine.game.SetDice(choosing.Random);
  return Reply::Success(std::to_string(square->Column) + ' ' + std::to_string(square->Row));
}

// net_wait SECONDS: the next event, or `timeout`.
Reply NetWait(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument seconds = ParseNumber(args[0], 0, 3600);
  if (!seconds.error.empty()) return Error(seconds.error);
  // The longest wait, 3600 seconds, is 3600000 ms and fits an int. With 0 the command only looks
  // into the queue and does not run the event loop.
  const std::optional<std::string> event = Network(engine).NextEvent(static_cast<int>(seconds.value) * 1000);
  return Reply::Success(event.value_or("timeout"));
}

Reply NetStatus(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  const TDXPlay& play = Network(engine).play;
  const GameState& s = engine.state;
  return Reply::Success("open=" + std::to_string(play.OpenFlag()) + " host=" + std::to_string(play.HostFlag()) +
                        " local=" + std::to_string(s.LocalPlayer) +
                        " current=" + std::to_string(s.Position.CurrentPlayer) +
                        " active=" + std::to_string(engine.game.GameActive()));
}

// The network game ends with the session, as leaving it ends it in the window.
Reply NetLeave(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  // There is no check for an open session, so the command answers success without one too.
  Network(engine).play.CloseSession();
  engine.game.SessionClosed();
  return Reply::Success();
}

constexpr Command kNetworkCommands[] = {
    {"net_discovery", NetDiscovery}, {"net_host", NetHost},     {"net_sessions", NetSessions},
    {"net_join", NetJoin},           {"net_play", NetPlay},     {"net_genmove", NetGenMove},
    {"net_wait", NetWait},           {"net_status", NetStatus}, {"net_leave", NetLeave},
};

}  // namespace

std::span<const Command> NetworkCommands() { return kNetworkCommands; }

// Without an attempt the step ends as cancelled, with no error text. The exchange empties attempt_
// before the call, so one Next() serves one step and a later step cannot repeat an old attempt.
void ScriptedConnection::Choose(SessionConnector& connector) {
  if (!attempt_) return connector.Chosen({OpenResult::Cancelled, {}});
  std::exchange(attempt_, nullptr)(connector);
}

// peer_ is built from play and connection, which the class declares before it so that they exist
// by then. The callbacks set below hold this object and the game by reference; the destructor has
// to take them out again.
EngineNetwork::EngineNetwork(Engine& engine) : engine_(engine), peer_(play, connection) {
  engine_.network = this;
  engine_.game.AttachPeer(&peer_);
  GameController& game = engine_.game;
  play.OnOpenEnded = [this, &game](TDXPlay&, const OpenResult& result) {
    // Set before Wake(), because the wait in OpenSession() reads opened_ to decide whether it is
    // over.
    opened_ = result;
    game.SessionOpeningEnded(Opening(result));
    Wake();
  };
  play.OnAddPlayer = [this, &game](TDXPlay& sender, const TDXPlayPlayer& player) {
    game.PeerJoined(player.Name.toStdString(), player.RemoteFlag);
    // The game is told of each player added, but only a host queues "joined", and only for a
    // remote player. An engine that joined a session gets no such event.
    if (!sender.HostFlag() || !player.RemoteFlag) return;
    // The host's game starts whenever a second player is in: the game starts
    // the one its session waited for, the engine every later one.
    if (!game.NetworkGame() || !game.GameActive()) game.BeginNetworkGame();
    Queue("joined " + player.Name.toStdString());
  };
  play.OnDeletePlayer = [this, &game](TDXPlay&, const TDXPlayPlayer& player) {
    game.PeerLeft(player.Name.toStdString());
    Queue("left " + player.Name.toStdString());
  };
  play.OnMessage = [this, &game](TDXPlay&, const TDXPlayPlayer&, QByteArrayView data) {
    const wire::ByteView bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                               static_cast<std::size_t>(data.size()));
    const std::optional<wire::ReceivedMove> move = wire::ReadMoveMessage(bytes);
    // A message that does not read as a move is dropped without an event.
    if (!move) return;
    // What the game did with the peer's move is found by comparing the position before and after.
    // A difference in the field, the move number or the player to move counts as played; if all
    // three are unchanged, no event is queued.
    const std::uint16_t before = engine_.state.Position.MoveNumber;
    const Player mover = engine_.state.Position.CurrentPlayer;
    const TField field = engine_.state.Position.Field;
    game.PeerMoved(move->column, move->row);
    const bool played = engine_.state.Position.Field != field || engine_.state.Position.MoveNumber != before ||
                        engine_.state.Position.CurrentPlayer != mover;
    if (played) Queue("move " + std::to_string(move->column) + ' ' + std::to_string(move->row));
  };
}

// The callbacks go first, so that closing the session cannot call back into a game and queue being
// taken down. The peer is detached while peer_ still exists, leaving the game no pointer to a dead
// object.
EngineNetwork::~EngineNetwork() {
  play.OnOpenEnded = nullptr;
  play.OnAddPlayer = nullptr;
  play.OnDeletePlayer = nullptr;
  play.OnMessage = nullptr;
  if (play.OpenFlag()) play.CloseSession();
  engine_.game.AttachPeer(nullptr);
  engine_.network = nullptr;
}

void EngineNetwork::Queue(std::string event) {
  // Events enter one at a time, so testing for equality is enough: the 1001st pushes out the
  // first.
  if (events_.size() == kMostEvents) events_.pop_front();  // the oldest goes
  events_.push_back(std::move(event));
  Wake();
}

// wake_ is set only while Wait() runs its loop; at other times this does nothing, and the event
// stays queued for a later net_wait.
void EngineNetwork::Wake() {
  if (wake_) wake_();
}

void EngineNetwork::Wait(const std::function<bool()>& done, std::optional<int> milliseconds, bool endsWithInput) {
  const auto over = [&] { return done() || (endsWithInput && waitsEnded_); };
  // Testing before the loop starts matters: a condition that already holds would bring no further
  // wake, and a wait without a time limit would not end.
  if (over() || (milliseconds && *milliseconds <= 0)) return;
  QEventLoop loop;
  // The loop is the timer's context object, so when the wait ends early the pending timeout is
  // dropped with it.
  if (milliseconds) QTimer::singleShot(*milliseconds, &loop, &QEventLoop::quit);
  // This refers to locals of the wait and so must be cleared before returning. There is one slot
  // only: a wait started inside another would replace it and then clear it, leaving the outer one
  // without wakes.
  wake_ = [&] {
    if (over()) loop.quit();
  };
  loop.exec();
  wake_ = nullptr;
}

bool EngineNetwork::OpenSession() {
  // Both are cleared before the game is asked, as the step may end within that very call; the wait
  // then returns at once. An old error would otherwise be answered for a step that was cancelled.
  opened_.reset();
  engine_.frontEnd.lastError.clear();
  engine_.game.OpenNetworkSession();
  // Within the join's own time limits; the end of input does not cut it.
  Wait([this] { return opened_ || !play.Opening(); }, std::nullopt, false);
  return opened_ && opened_->kind == OpenResult::Opened;
}

void EngineNetwork::Listen(int milliseconds) {
  // The condition never holds, so only the time or the end of input stops the loop.
  Wait([] { return false; }, milliseconds, true);
}

std::optional<std::string> EngineNetwork::NextEvent(int milliseconds) {
  Wait([this] { return !events_.empty(); }, milliseconds, true);
  // The queue is looked at whatever ended the wait, so events already queued are still handed out
  // after the input has ended.
  if (events_.empty()) return std::nullopt;
  std::string event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void EngineNetwork::EndWaits() {
  // The flag is never reset, and it is set before Wake() so that the running wait sees it.
  waitsEnded_ = true;
  Wake();
}

}  // namespace bramblox::engine
