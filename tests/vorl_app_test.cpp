#include "app/vorl_app.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <string>

#include "platform/text/ini_text.h"
#include "res/resource.h"
#include "res/vorl_resources.h"
#include "tests/support/modal_run.h"

namespace {

using namespace std::string_literals;

// The names that files were renamed to in a watched folder since the last call, in order.
QStringList RenamedInto(int events) {
    QStringList names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->mask & IN_MOVED_TO) names << QString::fromLocal8Bit(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

// One run of Vorl in this process, with its settings in a directory of the test's own.
class VorlRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        m_app.m_strAppName = "vorl";
        m_app.m_strHelpFilePath =
            (QCoreApplication::applicationDirPath() + "/vorl.HLP").toStdString();
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QString SettingsPath() const { return m_home.path() + "/vorl.ini"; }
    QByteArray Settings() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void SetSettings(const QByteArray& text) const {
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void Run(std::function<void(CDialog&)> whileOpen) {
        NextDialog main("the main dialog", std::move(whileOpen));
        EXPECT_FALSE(m_app.InitInstance());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    // Replaces a field's text in one edit, as pasting does: typing "-5" would be judged at "-".
    static void Retype(CDialog& dlg, UINT id, const QString& text) {
        auto* edit = static_cast<QLineEdit*>(WidgetOf(*dlg.GetDlgItem(id)));
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }

    QTemporaryDir m_home;
    CVorlApp m_app;
};

TEST_F(VorlRun, FirstRunStoresTheDefaultsInFiveLines) {
    Run([](CDialog& dlg) { PressKey(dlg, Qt::Key_Escape); });
    EXPECT_EQ(Settings(), "[ZERURE]\nzerure=1\nnhod=1\nod=1\ndo=6\n");
}

TEST_F(VorlRun, EveryWayOfClosingStoresTheSettings) {
    const std::function<void(CDialog&)> closings[] = {
        [](CDialog& dlg) { PressKey(dlg, Qt::Key_Escape); },
        [](CDialog& dlg) { WidgetOf(dlg)->close(); },
        [](CDialog& dlg) { PressKey(dlg, Qt::Key_K, Qt::AltModifier); },
        [](CDialog& dlg) { PressKey(dlg, Qt::Key_Return); },  // an edit field has the focus
    };
    // Each close replaces the file once, for all four keys, whether it was there or not.
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(events, 0);
    // The kernel merges identical events that follow each other; each rename's move from its
    // temporary name keeps them apart.
    ASSERT_GE(inotify_add_watch(events, m_home.path().toLocal8Bit().constData(),
                                IN_MOVED_FROM | IN_MOVED_TO),
              0);
    for (const bool fileThere : {false, true}) {
        for (const auto& close : closings) {
            if (fileThere) {
                SetSettings("[ZERURE]\nnhod=9\n");
            } else {
                QFile::remove(SettingsPath());
            }
            Run([&](CDialog& dlg) {
                Retype(dlg, IDC_COUNT, "3");
                close(dlg);
            });
            EXPECT_EQ(Settings(), fileThere ? "[ZERURE]\nnhod=3\nzerure=1\nod=3\ndo=18\n"
                                            : "[ZERURE]\nzerure=1\nnhod=3\nod=3\ndo=18\n");
            EXPECT_EQ(RenamedInto(events), QStringList{"vorl.ini"}) << "file there: " << fileThere;
        }
    }
    ::close(events);
}

TEST_F(VorlRun, RangeModeIsStoredAndComesBack) {
    Run([](CDialog& dlg) {
        Retype(dlg, IDC_FROM, "-5");
        Retype(dlg, IDC_TO, "5");
        PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(Settings(), "[ZERURE]\nzerure=-1\nnhod=1\nod=-5\ndo=5\n");
    Run([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_TYPE_D6)->GetCheck(), 0);
        EXPECT_EQ(dlg.GetDlgItem(IDC_FROM)->GetWindowText(), "-5");
        EXPECT_EQ(dlg.GetDlgItem(IDC_TO)->GetWindowText(), "5");
    });
}

TEST_F(VorlRun, SettingsFilesBeforeAndAfterARun) {
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"only nhod", "[ZERURE]\nnhod=4\n", "[ZERURE]\nnhod=4\nzerure=1\nod=4\ndo=24\n"},
        {"other sections and keys kept", "; note\n[A]\nx=1\n[ZERURE]\nmine=2\nod=9\n[B]\ny=2\n",
         "; note\n[A]\nx=1\n[ZERURE]\nmine=2\nod=1\nzerure=1\nnhod=1\ndo=6\n[B]\ny=2\n"},
        {"CRLF", "[ZERURE]\r\nzerure=0\r\nnhod=2\r\nod=0\r\ndo=0\r\n",
         "[ZERURE]\r\nzerure=0\r\nnhod=2\r\nod=2\r\ndo=8\r\n"},
        {"duplicates: the first wins", "[ZERURE]\nnhod=2\nnhod=5\n",
         "[ZERURE]\nnhod=2\nnhod=5\nzerure=1\nod=2\ndo=12\n"},
        {"garbage values", "[ZERURE]\nzerure=x\nnhod=3abc\nod=\ndo=--1\n",
         "[ZERURE]\nzerure=0\nnhod=3\nod=3\ndo=12\n"},  // text without digits reads as 0
        {"extreme range", "[ZERURE]\nzerure=-1\nnhod=1\nod=-2147483648\ndo=2147483647\n",
         "[ZERURE]\nzerure=-1\nnhod=1\nod=-2147483648\ndo=2147483647\n"},
        {"a derived bound beyond 32 bits is stored whole", "[ZERURE]\nzerure=4\nnhod=2147483647\n",
         "[ZERURE]\nzerure=4\nnhod=2147483647\nod=2147483647\ndo=214748364700\n"},
        {"typed bounds beyond 32 bits come back as they were",
         "[ZERURE]\nzerure=-1\nod=-9000000000\ndo=9223372036854775807\n",
         "[ZERURE]\nzerure=-1\nod=-9000000000\ndo=9223372036854775807\nnhod=1\n"},
        {"bounds beyond 64 bits clamp as the fields do",
         "[ZERURE]\nzerure=-1\nod=-1e99\ndo=99999999999999999999\n",
         "[ZERURE]\nzerure=-1\nod=-1\ndo=9223372036854775807\nnhod=1\n"},
        {"a die type outside the table", "[ZERURE]\nzerure=7\n",
         "[ZERURE]\nzerure=-1\nnhod=1\nod=1\ndo=6\n"},
    };
    for (const auto& c : cases) {
        SetSettings(c.before);
        Run([](CDialog& dlg) { PressKey(dlg, Qt::Key_Escape); });
        EXPECT_EQ(Settings(), c.after) << c.what;
    }
}

// A count below zero can only come from the file: the dialog takes it without a word, throws
// nothing for it, and stores it again; only a sign the user types or pastes is refused.
TEST_F(VorlRun, AStoredNegativeCountIsShownThrownAndStoredWithoutAMessage) {
    SetSettings("[ZERURE]\nzerure=2\nnhod=-2\n");
    MessageBoxAnswerer answerer;
    Run([](CDialog& dlg) {
        const auto text = [&](UINT id) { return dlg.GetDlgItem(id)->GetWindowText(); };
        EXPECT_EQ(text(IDC_COUNT), "-2");
        EXPECT_EQ(text(IDC_LABEL_D8), "-2k8");
        EXPECT_EQ(text(IDC_FROM), "-2");
        EXPECT_EQ(text(IDC_TO), "-16");
        PressKey(dlg, Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(text(IDC_RESULT), "0");
        Retype(dlg, IDC_FROM, "5");  // to range mode, with the count read back as it was
        EXPECT_EQ(text(IDC_COUNT), "-2");
        PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(Settings(), "[ZERURE]\nzerure=-1\nnhod=-2\nod=5\ndo=-16\n");
    EXPECT_EQ(answerer.Texts(), QStringList{});
}

TEST_F(VorlRun, ReadOnlySettingsAreUsedAndLeftAsTheyAre) {
    SetSettings("[ZERURE]\nnhod=4\n");
    QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::ReadGroup);
    MessageBoxAnswerer answerer;
    Run([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_COUNT)->GetWindowText(), "4");
        PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(Settings(), "[ZERURE]\nnhod=4\n");
    EXPECT_TRUE(answerer.Texts().isEmpty()) << "no message ever comes from the settings file";
}

TEST_F(VorlRun, F1AsksOneHelpViewerForTheTopicOfTheDialogInFront) {
#ifdef VORL_UNDER_EMULATOR
    // qemu-user 7.2 refuses the clone(CLONE_VM | CLONE_VFORK) with which QProcess starts it.
    GTEST_SKIP() << "left to the native build: the emulator cannot start the viewer";
#endif
    // A stand-in viewer beside this test program records how it was started and what it is
    // asked for while it runs.
    const QString viewer = QCoreApplication::applicationDirPath() + "/vorl-help";
    const QString record = m_home.path() + "/asked";
    {
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf 'started %s\\n' \"$@\" >> '" + record +
                      "'\nwhile read -r line; do echo \"$line\" >> '" + record + "'; done\n")
                         .toUtf8());
    }
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Run([](CDialog& dlg) {
        PressKey(dlg, Qt::Key_F1, Qt::ShiftModifier);
        PressKey(dlg, Qt::Key_F1);
        {
            NextDialog about("the about box", [](CDialog& about) { PressKey(about, Qt::Key_F1); });
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        }
        PressKey(dlg, Qt::Key_F1);
    });
    // The run's end closed the viewer, so everything it was told is in the record.
    const QByteArray expected = QByteArray::fromStdString("started " + m_app.m_strHelpFilePath +
                                                          "\nstarted 131174\n131172\n131174\n");
    QFile asked(record);
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    EXPECT_EQ(asked.readAll().toStdString(), expected.toStdString());

    // Without a viewer the framework says so, naming the program it could not start and why.
    QFile::remove(viewer);
    MessageBoxAnswerer answerer;
    Run([](CDialog& dlg) { PressKey(dlg, Qt::Key_F1); });
    ASSERT_EQ(answerer.Texts().size(), 1);
    const QStringList lines = answerer.Texts()[0].split('\n');
    ASSERT_EQ(lines.size(), 2) << answerer.Texts()[0].toStdString();
    EXPECT_EQ(lines[0], "Failed to launch help.");
    EXPECT_TRUE(lines[1].startsWith(viewer + ": ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("No such file or directory")) << lines[1].toStdString();
}

}  // namespace

namespace {

// Removes the first or the last line that starts with `start`, with its line end (LF, CR LF or
// a lone CR); false when there is none.
bool EraseLine(std::string& text, const std::string& start, bool last) {
    std::size_t at = std::string::npos;
    for (const char* end : {"\n", "\r"}) {
        const std::size_t found = last ? text.rfind(end + start) : text.find(end + start);
        if (found != std::string::npos && (at == std::string::npos || (last == (found > at))))
            at = found;
    }
    if (at == std::string::npos) return false;
    std::size_t stop = text.find_first_of("\r\n", at + 1);
    if (stop != std::string::npos && text.compare(stop, 2, "\r\n") == 0) ++stop;
    text.erase(at + 1, stop == std::string::npos ? std::string::npos : stop - at);
    return true;
}
bool EraseLastLine(std::string& text, const std::string& start) {
    return EraseLine(text, start, true);
}
void EraseFirstLine(std::string& text, const std::string& start) {
    EraseLine(text, start, false);
}

// Vorl starts with the defaults, or with what it can read, says nothing, and its four keys are
// the only bytes that change.
TEST_F(VorlRun, FilesThatAreNoSettingsCostNothing) {
    std::mt19937 random(5);
    std::string noise(3 * 1024 * 1024, '\0');
    for (char& byte : noise) byte = char(random());
    const std::string overlong =
        "[ZERURE]\nnhod=3\0tail\n"s + std::string(1 << 20, 'x') + "\nod=5\n";
    const struct {
        const char* what;
        std::string before;
        int count;  // what the dialog shows
    } cases[] = {
        {"random bytes", noise, 1},
        {"NUL bytes and an overlong line", overlong, 3},
    };
    for (const auto& c : cases) {
        SetSettings(QByteArray::fromStdString(c.before));
        MessageBoxAnswerer answerer;
        Run([&](CDialog& dlg) {
            EXPECT_EQ(dlg.GetDlgItem(IDC_COUNT)->GetWindowText(), std::to_string(c.count))
                << c.what;
            PressKey(dlg, Qt::Key_Escape);
        });
        EXPECT_TRUE(answerer.Texts().isEmpty()) << c.what;
        const std::string after = Settings().toStdString();
        for (const char* key : {"zerure", "nhod", "od", "do"}) {
            ASSERT_TRUE(FindIniValue(after, "ZERURE", key).has_value()) << c.what << " " << key;
        }
        // Outside the four key lines (and the section a file without one gets) all is as it was.
        std::string rest = after;
        for (const char* line : {"zerure=", "nhod=", "od=", "do="}) {
            ASSERT_TRUE(EraseLastLine(rest, line)) << c.what << " " << line;
        }
        if (c.before.find("[ZERURE]") == std::string::npos) {
            // Added lines end as the file's first line does.
            const std::size_t end = c.before.find_first_of("\r\n");
            const std::string lineEnd = c.before.compare(end, 2, "\r\n") == 0 ? "\r\n"
                                        : c.before[end] == '\r'               ? "\r"
                                                                              : "\n";
            const bool ended = c.before.back() == '\n' || c.before.back() == '\r';
            EXPECT_EQ(rest, c.before + (ended ? "" : lineEnd) + "[ZERURE]" + lineEnd) << c.what;
        } else {
            std::string expected = c.before;
            for (const char* line : {"nhod=", "od="}) EraseFirstLine(expected, line);
            EXPECT_EQ(rest, expected) << c.what;
        }
    }
}

}  // namespace
