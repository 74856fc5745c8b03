// Help: the compiled help where the desktop has a viewer for it, else the HTML pages.

#include "platform/HelpFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/types.h>
#endif

namespace {

#ifndef Q_OS_WIN
// An xdg-open of the test's own, first on the PATH: it notes the file it is asked to open
// and answers with the given exit code.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(int exitCode) : oldPath_(qgetenv("PATH")) {
        writeExecutable(bin_.filePath(QStringLiteral("xdg-open")),
                        "#!/bin/sh\necho \"$1\" >>\"$(dirname \"$0\")/opened\"\nexit " +
                            QByteArray::number(exitCode) + "\n");
        qputenv("PATH", bin_.path().toUtf8() + ':' + oldPath_);
    }
    ~FakeXdgOpen() { qputenv("PATH", oldPath_); }

    QStringList opened() const {
        return QString::fromLocal8Bit(readFile(bin_.filePath(QStringLiteral("opened"))))
            .split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir bin_;
    QByteArray oldPath_;
};

// Opens the help and waits for the desktop's answer: whether a program opened it.
std::optional<bool> openHelp(const QString& helpPath) {
    QObject context;
    std::optional<bool> answer;
    platform::HelpFile::open(helpPath, &context, [&](bool opened) { answer = opened; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) << "no answer";
    return answer;
}

struct HelpCase {
    const char* name;
    bool compiledExists, pagesExist, viewer;
    const char* opened; // relative to the program's folder
};

TEST(HelpFile, OpensTheCompiledHelpOnlyWhereTheDesktopHasAViewerForIt) {
    const HelpCase cases[] = {
        {"viewer", true, true, true, "TintorelHelp.chm"},
        {"no viewer", true, true, false, "help/index.html"},
        {"no pages", true, false, false, "TintorelHelp.chm"},
        {"no compiled help", false, true, true, "help/index.html"},
    };
    for (const HelpCase& c : cases) {
        FakeXdgOpen desktop(0);
        QTemporaryDir program;
        const QString helpPath = program.filePath(QStringLiteral("TintorelHelp.chm"));
        if (c.compiledExists)
            writeFile(helpPath, {});
        if (c.pagesExist)
            writeFile(program.filePath(QStringLiteral("help/index.html")), {});
        QStringList asked;
        platform::HelpFile::setViewerQuery([&](const QString& type) {
            asked.append(type);
            return c.viewer;
        });
        EXPECT_EQ(openHelp(helpPath), true) << c.name;
        // What a person can open by hand: the pages wherever they are.
        EXPECT_EQ(platform::HelpFile::readable(helpPath),
                  c.pagesExist ? program.filePath(QStringLiteral("help/index.html")) : helpPath)
            << c.name;
        EXPECT_EQ(desktop.opened(), QStringList{program.filePath(QLatin1String(c.opened))})
            << c.name;
        if (c.compiledExists && c.pagesExist) {
            EXPECT_EQ(asked, QStringList{QStringLiteral("application/vnd.ms-htmlhelp")}) << c.name;
        }
    }
    platform::HelpFile::setViewerQuery({});
}

// xdg-open's answer where nothing opens the file (3: no program for it, 4: the program
// failed), and a desktop without xdg-open at all.
TEST(HelpFile, SaysWhenNoProgramOpenedIt) {
    QTemporaryDir program;
    const QString helpPath = program.filePath(QStringLiteral("TintorelHelp.chm"));
    writeFile(program.filePath(QStringLiteral("help/index.html")), {});
    platform::HelpFile::setViewerQuery([](const QString&) { return false; });
    for (int exitCode : {3, 4}) {
        FakeXdgOpen desktop(exitCode);
        EXPECT_EQ(openHelp(helpPath), false) << exitCode;
        EXPECT_EQ(desktop.opened().size(), 1) << exitCode;
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    EXPECT_EQ(openHelp(helpPath), false);
    qputenv("PATH", oldPath);
    platform::HelpFile::setViewerQuery({});
}

// A viewer that xdg-open waits for outlives the window that opened the help; no answer
// comes once the window is gone.
TEST(HelpFile, AViewerOutlivesTheWindowThatOpenedIt) {
    QTemporaryDir bin;
    const QString viewerPid = bin.filePath(QStringLiteral("viewer.pid"));
    writeExecutable(bin.filePath(QStringLiteral("xdg-open")),
                    "#!/bin/sh\nsleep 30 &\necho $! >\"" + viewerPid.toLocal8Bit() + "\"\nwait\n");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
    QTemporaryDir program;
    writeFile(program.filePath(QStringLiteral("help/index.html")), {});
    bool answered = false;
    {
        QObject window;
        platform::HelpFile::open(program.filePath(QStringLiteral("TintorelHelp.chm")), &window,
                                 [&](bool) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(viewerPid).size() > 0; }, 10000));
    }
    qputenv("PATH", oldPath);
    const pid_t viewer = readFile(viewerPid).trimmed().toInt();
    QTest::qWait(100);
    EXPECT_FALSE(answered);
    EXPECT_EQ(::kill(viewer, 0), 0) << "the viewer ended with the window";
    ::kill(viewer, SIGTERM);
}

// The desktop's own answer, from an xdg-mime that knows a viewer for one name only.
TEST(HelpFile, AsksXdgMimeForTheTypeAndItsAliases) {
    QTemporaryDir bin;
    writeExecutable(bin.filePath(QStringLiteral("xdg-mime")),
                    "#!/bin/sh\n"
                    "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
                    "[ \"$3\" = application/x-chm ] && echo xchm.desktop\n"
                    "exit 0\n");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8());
    // application/x-chm is an alias of application/vnd.ms-htmlhelp.
    EXPECT_TRUE(
        platform::HelpFile::desktopHasViewer(QStringLiteral("application/vnd.ms-htmlhelp")));
    EXPECT_TRUE(platform::HelpFile::desktopHasViewer(QStringLiteral("application/x-chm")));
    EXPECT_FALSE(platform::HelpFile::desktopHasViewer(QStringLiteral("application/pdf")));
    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(platform::HelpFile::desktopHasViewer(QStringLiteral("application/x-chm")));
    qputenv("PATH", oldPath);
}
#endif

} // namespace
