/*
 * Checks how display switches are read from and written to a QSettings file, and how the dialog
 * that edits them treats OK, cancelling and the keyboard. The storage tests point QSettings at a
 * temporary directory, work on the raw file there, and load it through Read, which also answers
 * the error boxes ReadSettings opens. The dialog tests share one DisplaySettings with the dialog,
 * run it modally through Open, and then compare the check boxes with the settings. A ModalAnswerer
 * has to exist before a box opens, since a modal box would otherwise wait for a user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <functional>
#include <memory>

#include "app/display_settings.h"
#include "app/settings_dialog.h"
#include "support/temp_dir.h"
#include "support/test_names.h"
#include "window_fixture.h"

namespace bramblox::testing {
namespace {

// Each test gets a settings directory of its own.
class SettingsStore : public ::testing::Test {
 protected:
  // setPath is process-wide and affects only QSettings objects made after it, so it has to run
  // before the first read or write of the test.
  void SetUp() override { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dir()); }
  void TearDown() override {
    // Put back because the path outlives the fixture: later tests in the same process would
    // otherwise still use this test's directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
  }

  QString Dir() const { return QString::fromStdString(dir_.path().string()); }
  QString File() const { return Dir() + QStringLiteral("/Trevanic/Bramblox.conf"); }

  // The settings file as a person would have edited it.
  void WriteFile(const QByteArray& text) {
    // QFile creates a file but not its parent directories, and the directory is absent until
    // something has been stored.
    QDir().mkpath(Dir() + QStringLiteral("/Trevanic"));
    QFile file(File());
    // A failed ASSERT here leaves only this helper; the test body goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  // A missing file and an empty one both give an empty array, so tests that care about the
  // difference ask QFile::exists.
  QByteArray ReadFile() const {
    QFile file(File());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Reads the settings into a fresh state with every setting off, answering
  // any error box; returns what the boxes said.
  std::vector<SeenBox> Read(DisplaySettings& state) {
    // With these at 0, a 1 seen afterwards was set by ReadSettings and cannot be left over from
    // the constructor.
    state.Indicate1 = state.Indicate2 = state.ColoredPlayers = 0;
    ModalAnswerer answer(Press(QMessageBox::Ok));
    ReadSettings(state, nullptr);
    // An error box may be opened without waiting for its answer, so it is answered here, before
    // the list of seen boxes is copied out.
    answer.Settle();
    return answer.seen;
  }

 private:
  TempDir dir_;
};

TEST_F(SettingsStore, FirstRunHasEverythingOnAndTheEndStoresIt) {
  DisplaySettings first;
  EXPECT_TRUE(Read(first).empty());
  EXPECT_TRUE(first.Indicate1 && first.Indicate2 && first.ColoredPlayers);
  EXPECT_FALSE(QFile::exists(File())) << "reading creates nothing";

  WriteSettings(first);
  // The exact bytes pin the key names, the 0 and 1 spelling, and that HighContrast and
  // MarkSecondPlayer are stored as off on a first run. The text has to be on disk by the time
  // WriteSettings returns.
  EXPECT_EQ(ReadFile(), "[General]\nColoredPlayers=1\nHighContrast=0\nIndicate1=1\nIndicate2=1\nMarkSecondPlayer=0\n");
}

// Each block is one run of the program with a fresh state, so only the file carries values across.
// The second run writes without changing anything, and the third shows that this did not bring the
// defaults back.
TEST_F(SettingsStore, SettingsSurviveTwoLifetimes) {
  {
    DisplaySettings run;
    Read(run);
    run.Indicate2 = 0;  // as OK in the dialog leaves it
    run.ColoredPlayers = 0;
    WriteSettings(run);
  }
  EXPECT_EQ(ReadFile(), "[General]\nColoredPlayers=0\nHighContrast=0\nIndicate1=1\nIndicate2=0\nMarkSecondPlayer=0\n");
  {
    DisplaySettings run;
    EXPECT_TRUE(Read(run).empty());
    EXPECT_EQ(run.Indicate1, 1);
    EXPECT_EQ(run.Indicate2, 0);
    EXPECT_EQ(run.ColoredPlayers, 0);
    WriteSettings(run);
  }
  DisplaySettings third;
  Read(third);
  EXPECT_EQ(third.Indicate1, 1);
  EXPECT_EQ(third.Indicate2, 0);
  EXPECT_EQ(third.ColoredPlayers, 0);
}

// The flags are normalised on reading: 5 and -1 both become 1 in memory already, and the file then
// gets 1 for each.
TEST_F(SettingsStore, AnyNonZeroNumberIsOnAndIsWrittenBackAsOne) {
  WriteFile("[General]\nColoredPlayers=0\nIndicate1=5\nIndicate2=-1\n");
  DisplaySettings state;
  EXPECT_TRUE(Read(state).empty());
  EXPECT_EQ(state.ColoredPlayers, 0);
  EXPECT_EQ(state.Indicate1, 1);
  EXPECT_EQ(state.Indicate2, 1);
  WriteSettings(state);
  EXPECT_EQ(ReadFile(), "[General]\nColoredPlayers=0\nHighContrast=0\nIndicate1=1\nIndicate2=1\nMarkSecondPlayer=0\n");
}

// Read starts Indicate2 at 0 and it ends at 1, so the default for an absent key comes from
// ReadSettings and not from the state passed in.
TEST_F(SettingsStore, AMissingValueKeepsItsDefault) {
  WriteFile("[General]\nIndicate1=0\n");
  DisplaySettings state;
  EXPECT_TRUE(Read(state).empty());
  EXPECT_EQ(state.ColoredPlayers, 1);
  EXPECT_EQ(state.Indicate1, 0);
  EXPECT_EQ(state.Indicate2, 1);
}

struct WrongValue {
  const char* description;
  // The whole text of the settings file; the keys are read in the order ColoredPlayers, Indicate1,
  // Indicate2, whatever the outcome of the case.
  const char* file;
  const char* named;    // in the error box
  Flag coloredPlayers;  // what the reading leaves
  Flag indicate1;
};

class WronglyTypedValue : public SettingsStore, public ::testing::WithParamInterface<WrongValue> {};

// The value named is refused, and neither it nor any value after it is read.
TEST_P(WronglyTypedValue, IsReportedAndEndsTheReading) {
  const WrongValue& c = GetParam();
  WriteFile(c.file);
  DisplaySettings state;
  const std::vector<SeenBox> seen = Read(state);
  // Stops the test here when no box came, because the lines below index seen[0].
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, QStringLiteral("Bramblox"));
  EXPECT_EQ(seen[0].text, QStringLiteral("Invalid data type for '%1'").arg(QString::fromLatin1(c.named)));
  EXPECT_TRUE(seen[0].hasIcon) << "an error box";
  EXPECT_EQ(state.ColoredPlayers, c.coloredPlayers);
  EXPECT_EQ(state.Indicate1, c.indicate1);
  // Indicate2 is read last, so in each case it is either refused itself or not reached, and keeps
  // its default 1 even where the file says 0.
  EXPECT_EQ(state.Indicate2, 1);

  WriteSettings(state);  // the end of the run puts a number back
  DisplaySettings next;
  EXPECT_TRUE(Read(next).empty());
}

// Each row breaks one key. In the second, ColoredPlayers=0 is accepted, 4294967296 (2 to the 32nd)
// is refused so Indicate1 stays 1, and Indicate2=0 is not reached. -2147483649 is one below the
// smallest 32-bit integer. QSettings reads an unquoted comma as a list and @ByteArray(1) as bytes,
// so neither arrives as a plain string.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, WronglyTypedValue,
    ::testing::Values(
        WrongValue{"text first", "[General]\nColoredPlayers=on\nIndicate1=0\nIndicate2=0\n", "ColoredPlayers", 1, 1},
        WrongValue{"beyond 32 bits, which a plain conversion wraps to 0",
                   "[General]\nColoredPlayers=0\nIndicate1=4294967296\nIndicate2=0\n", "Indicate1", 0, 1},
        WrongValue{"below 32 bits", "[General]\nColoredPlayers=0\nIndicate1=-2147483649\nIndicate2=0\n", "Indicate1", 0,
                   1},
        WrongValue{"a fraction", "[General]\nColoredPlayers=0\nIndicate1=0\nIndicate2=0.5\n", "Indicate2", 0, 0},
        WrongValue{"empty", "[General]\nColoredPlayers=\nIndicate1=0\nIndicate2=0\n", "ColoredPlayers", 1, 1},
        WrongValue{"a list", "[General]\nColoredPlayers=0\nIndicate1=1, 0\nIndicate2=0\n", "Indicate1", 0, 1},
        WrongValue{"bytes", "[General]\nColoredPlayers=0\nIndicate1=0\nIndicate2=@ByteArray(1)\n", "Indicate2", 0, 0}),
    [](const auto& param) { return CaseName(param.param.description); });

// The dialog over three settings, as the window holds them.
class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the dialog is built, which takes its boxes from the settings; one flag off among
    // others on tells the boxes apart.
    settings.ColoredPlayers = 0;
    dialog = std::make_unique<TParams>(nullptr, settings);
  }

  // Opens the dialog modally and lets `act` work on it while it is open.
  void Open(const std::function<void(TParams&)>& act) {
    // exec() below does not return until the dialog closes, so `act` is run from the answerer's
    // timer inside exec()'s event loop. If `act` leaves the dialog open, the answerer fails the
    // test and closes it.
    ModalAnswerer answer([&](QWidget* modal) {
      ASSERT_EQ(modal, dialog.get());
      act(*dialog);
    });
    dialog->exec();
    // One entry means the dialog itself and no further box opened by `act`.
    ASSERT_EQ(answer.seen.size(), 1u);
  }

  bool Boxes(bool one, bool two, bool three) const {
    return dialog->CheckBox1->isChecked() == one && dialog->CheckBox2->isChecked() == two &&
           dialog->CheckBox3->isChecked() == three;
  }

  // Declared before the references bound to its members and before the dialog that works on it, so
  // it is built first and destroyed last.
  DisplaySettings settings;
  Flag& indicate1 = settings.Indicate1;
  Flag& indicate2 = settings.Indicate2;
  Flag& colored = settings.ColoredPlayers;
  std::unique_ptr<TParams> dialog;
};

TEST_F(SettingsDialog, IsLaidOutWithItsBoxesFromTheSettings) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Параметры"));
  EXPECT_EQ(dialog->size(), QSize(224, 249));
  EXPECT_EQ(dialog->CheckBox1->text(), QStringLiteral("Игрок 1"));
  EXPECT_EQ(dialog->CheckBox2->text(), QStringLiteral("Игрок 2"));
  EXPECT_EQ(dialog->CheckBox3->text(), QStringLiteral("Выделять имена игроков цветом"));
  EXPECT_EQ(dialog->CheckBox3->geometry(), QRect(16, 128, 193, 17));
  EXPECT_EQ(dialog->Button1->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog->Button2->text(), QStringLiteral("Отмена"));
  EXPECT_TRUE(dialog->Button1->isDefault());
  EXPECT_TRUE(Boxes(true, true, false));
  for (QWidget* w : {static_cast<QWidget*>(dialog->CheckBox1), static_cast<QWidget*>(dialog->CheckBox2),
                     static_cast<QWidget*>(dialog->CheckBox3), static_cast<QWidget*>(dialog->CheckBox4),
                     static_cast<QWidget*>(dialog->CheckBox5), static_cast<QWidget*>(dialog->Button1)}) {
    // The focus chain also holds widgets that take no focus, so this demands that nothing at all
    // sits between two neighbours of the Tab order.
    EXPECT_EQ(w->nextInFocusChain()->objectName(), w == dialog->CheckBox1   ? "CheckBox2"
                                                   : w == dialog->CheckBox2 ? "CheckBox3"
                                                   : w == dialog->CheckBox3 ? "CheckBox4"
                                                   : w == dialog->CheckBox4 ? "CheckBox5"
                                                   : w == dialog->CheckBox5 ? "Button1"
                                                                            : "Button2");
  }
  // The sizes are fixed, so a longer text or wider font would be cut without any other sign.
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << " is cut";
  }
}

TEST_F(SettingsDialog, OkCopiesTheBoxesIntoTheSettings) {
  // From on, on, off, the two clicks give on, off, on; only OK carries that into the settings.
  Open([](TParams& d) {
    d.CheckBox2->click();
    d.CheckBox3->click();
    d.Button1->click();
  });
  EXPECT_EQ(indicate1, 1);
  EXPECT_EQ(indicate2, 0);
  EXPECT_EQ(colored, 1);
  EXPECT_TRUE(Boxes(true, false, true));
  // The next showing starts from the new settings, and leaving it unchanged
  // keeps them.
  Open([](TParams& d) { d.Button2->click(); });
  EXPECT_TRUE(Boxes(true, false, true));
  EXPECT_EQ(indicate2, 0);
}

TEST_F(SettingsDialog, EveryOtherWayOutPutsTheBoxesBack) {
  const struct {
    const char* way;
    std::function<void(TParams&)> leave;
  } ways[] = {
      {"Отмена", [](TParams& d) { d.Button2->click(); }},
      {"Esc", [](TParams& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](TParams& d) { d.close(); }},
  };
  // The same dialog serves all three ways, so each round also depends on the one before having put
  // the boxes back to on, on, off.
  for (const auto& w : ways) {
    Open([&](TParams& d) {
      d.CheckBox1->click();
      d.CheckBox3->click();
      w.leave(d);
    });
    EXPECT_FALSE(dialog->isVisible()) << w.way;
    EXPECT_TRUE(Boxes(true, true, false)) << w.way;
    EXPECT_EQ(indicate1, 1) << w.way;
    EXPECT_EQ(colored, 0) << w.way;
  }
}

TEST_F(SettingsDialog, EnterPressesOk) {
  Open([](TParams& d) {
    // With the focus on a check box and not on another button, Button1 stays the default button,
    // the one QDialog clicks on Return.
    d.CheckBox1->setFocus();
    d.CheckBox1->click();
    QTest::keyClick(&d, Qt::Key_Return);
  });
  EXPECT_EQ(indicate1, 0);
}

}  // namespace
}  // namespace bramblox::testing
