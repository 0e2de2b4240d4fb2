#pragma once
// Driving the real main window in tests: a window that shows each turn at
// once unless a test keeps real time, an answerer for the modal boxes and
// dialogs it opens (the game's questions open without waiting: Settle answers
// them at once), and helpers for clicks on the field.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/info_panel.h"
#include "app/input2_names.h"
#include "app/main_window.h"
#include "support/temp_dir.h"

namespace bramblox::testing {

using TestWindow = TForm1;

// Handles the window's events until the turn being animated is over; false
// when it did not end in time.
inline bool WaitForTheTurn(TForm1& window, int timeoutMs = 20'000) {
  QElapsedTimer clock;
  clock.start();
  while (window.Animating()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(1);
  }
  return true;
}

// Handles the window's events until the saved game being opened is played
// through; false when it did not end in time.
inline bool WaitForTheOpening(TForm1& window, int timeoutMs = 20'000) {
  QElapsedTimer clock;
  clock.start();
  while (window.Opening().Running()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(1);
  }
  return true;
}

// What a modal box said, and how it was answered.
struct SeenBox {
  QString caption;
  QString text;
  int buttons = 0;
  bool hasIcon = false;
};

// Answers every modal box or dialog that opens while it lives, by a policy.
class ModalAnswerer {
 public:
  // Given the modal widget, answers and closes it.
  using Policy = std::function<void(QWidget*)>;

  explicit ModalAnswerer(Policy policy) : policy_(std::move(policy)) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  // What is still open when it goes is answered too.
  ~ModalAnswerer() { Settle(); }
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  std::vector<SeenBox> seen;

  // Answers the box open now, and each box its answer opens, before it
  // returns: a question the window opened without waiting is answered as
  // deterministically as one that waited.
  void Settle() {
    for (int round = 0; round < 1000; ++round) {
      QCoreApplication::processEvents();
      if (!QApplication::activeModalWidget()) return;
      Poll();
    }
    ADD_FAILURE() << "the boxes kept opening";
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_) return;
    last_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.push_back({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()),
                      box->icon() != QMessageBox::NoIcon});
    } else {
      seen.push_back({modal->windowTitle(), {}, 0, false});
    }
    policy_(modal);
    if (modal->isVisible()) {
      // A policy that failed must not leave the test waiting for ever.
      ADD_FAILURE() << "the box \"" << modal->windowTitle().toStdString() << "\" was left open";
      modal->close();
    }
    // Forget it: the next box may be made at the same address, and a kept
    // dialog is shown again as the same widget.
    last_ = nullptr;
  }

  Policy policy_;
  QTimer timer_;
  QWidget* last_ = nullptr;  // the box being answered, against nested polls
};

// Presses the given standard button of a message box, or accepts a dialog.
inline ModalAnswerer::Policy Press(QMessageBox::StandardButton button) {
  return [button](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->button(button)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
    }
  };
}

class WindowTest : public ::testing::Test {
 protected:
  // Each window keeps its high-score table in a directory of its own.
  WindowTest() : home_(std::filesystem::current_path()) { std::filesystem::current_path(recordsDir_.path()); }
  ~WindowTest() override { std::filesystem::current_path(home_); }

  void SetUp() override {
    window = std::make_unique<TestWindow>();
    window->SetDelayScale(0);
    window->show();
  }

  // Tests set up positions on the game's state directly.
  GameState& state() { return window->Game().EditPosition(); }
  TInfoPanel& info() { return *window->InfoPanel; }

  // Starts a two-player game through the menu, the names dialog answered OK.
  void StartTwoPlayerGame(const QString& name1 = QStringLiteral("Игрок 1"),
                          const QString& name2 = QStringLiteral("Игрок 2")) {
    ModalAnswerer answer([&](QWidget* modal) {
      auto* dialog = dynamic_cast<TInput2Names*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->Edit1->setText(name1);
      dialog->Edit2->setText(name2);
      dialog->Button1->click();
    });
    window->N9->trigger();
    answer.Settle();
    ASSERT_EQ(answer.seen.size(), 1u);
    ASSERT_TRUE(window->Game().GameActive());
  }

  // A mouse-up at panel coordinates, as a click on the field delivers it.
  void ClickPanel(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->Panel1, button, Qt::NoModifier, QPoint(x, y));
  }
  // Clicks the middle of square (column, row).
  void ClickSquare(int column, int row) { ClickPanel(40 * column - 37 + 19, 40 * row - 37 + 19); }

  std::unique_ptr<TestWindow> window;

 private:
  TempDir recordsDir_;
  std::filesystem::path home_;
};

}  // namespace bramblox::testing
