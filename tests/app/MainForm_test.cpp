// Start-up, the program's settings and closing.

#include "app/MainFormFixture.h"

#include "color/ColorScheme.h"
#include "controls/ButtonEdit.h"
#include "controls/FlatCheckBox.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Startup = MainFormFixture;

TEST_F(Startup, FirstStartShowsDefaultsAndClosingWritesNothing) {
    createForm();
    EXPECT_EQ(form->pos(), QPoint(35, 35));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tintorel 1.1.0"));
    EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->text(), QStringLiteral("[none]"));
    EXPECT_EQ(boxColors(), colorsOf(color::DefaultColors()));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_TRUE(profileItems().isEmpty());
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/AInstellingen")).isDir());
    EXPECT_TRUE(messages.isEmpty());

    closeForm();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("eerst de map van Genarbo zoeken en vastleggen")});
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(Startup, RememberedFolderBringsCurrentProfileAndClosingWritesFiveKeys) {
    QTemporaryDir genarbo;
    writeFile(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")),
              "[Profile]\r\nIni=Standaard.ini\r\n");
    writeFile(genarbo.filePath(QStringLiteral("Standaard.ini")),
              "[PreferencesScreen]\r\nColorTreeRoot=clRed\r\nColorIncludeLists=1\r\n");
    writeFile(settingsPath(), "[Window]\r\nTop=120\r\nLeft=80\r\nHeight=10\r\nWidth=5000\r\n"
                              "[options]\r\ncGenarboMap=" +
                                  genarbo.path().toUtf8() + "\r\n");
    createForm();
    EXPECT_EQ(form->pos(), QPoint(80, 120));
    EXPECT_EQ(form->centralWidget()->width(), 994); // the stored client size does not apply
    EXPECT_EQ(form->centralWidget()->height(), 576);
    EXPECT_EQ(status(1), QStringLiteral("profiel: Standaard"));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_EQ(box("cbColorTreeRoot")->ColorValue(), color::clRed);
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), color::clWhite);
    EXPECT_TRUE(check("cboxInclLists")->isChecked());
    EXPECT_EQ(profileItems().size(), 1);

    const QString typed = genarbo.path() + QStringLiteral("/typed");
    child<TButtonEdit>("edGenarboMap")->setText(typed);
    closeForm();
    EXPECT_TRUE(messages.isEmpty()); // the folder is known
    const QByteArray settings = readFile(settingsPath());
    EXPECT_EQ(settings, "[Window]\r\nTop=120\r\nLeft=80\r\nHeight=576\r\nWidth=994\r\n"
                        "[options]\r\ncGenarboMap=" +
                            typed.toUtf8() + "\r\n");
}

// A save killed while it wrote its new file leaves that file beside the profile; the next
// start removes it and says so, before the profile is read.
TEST_F(Startup, ASaveFileLeftByAKilledSaveIsRemovedAndReported) {
    QTemporaryDir genarbo;
    writeFile(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")),
              "[Profile]\r\nIni=Standaard.ini\r\n");
    writeFile(genarbo.filePath(QStringLiteral("Standaard.ini")),
              "[PreferencesScreen]\r\nColorTreeRoot=clRed\r\n");
    const QString leftover = genarbo.filePath(QStringLiteral(".Standaard.ini.tintorel-Ab3dEf9h"));
    writeFile(leftover, "[PreferencesScreen]\r\nColorTr");
    rememberFolder(genarbo.path());
    createForm();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(
        messages,
        QStringList{
            QStringLiteral("Het bewaren in %1 is onderbroken; het onvolledige bestand "
                           "%2 is opgeruimd. %1 zelf is niet gewijzigd.")
                .arg(QDir::toNativeSeparators(genarbo.filePath(QStringLiteral("Standaard.ini"))),
                     QDir::toNativeSeparators(leftover))});
    EXPECT_EQ(box("cbColorTreeRoot")->ColorValue(), color::clRed);
}

TEST_F(Startup, DeletedFolderStartsLikeAFirstStartButBrowsesFromIt) {
    const QString gone = home.path() + QStringLiteral("/deleted-genarbo");
    rememberFolder(gone);
    createForm();
    EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->text(), QStringLiteral("[none]"));
    EXPECT_EQ(boxColors(), colorsOf(color::DefaultColors()));
    EXPECT_TRUE(profileItems().isEmpty());

    form->GetGeanrboMap(); // cancelled
    ASSERT_EQ(folderDialogs.size(), 1);
    EXPECT_EQ(folderDialogs[0].initial, gone);
    const QByteArray before = readFile(settingsPath());
    closeForm();
    EXPECT_EQ(messages.size(), 1); // the folder is not known
    EXPECT_EQ(readFile(settingsPath()), before);
}

TEST_F(Startup, BadSettingsFilesGiveDefaults) {
    static const char junk[] = "\x00\xff\xfe garbage \x01\x02[Window\nTop==\n";
    const QByteArray files[] = {
        QByteArray(),
        QByteArray(junk, sizeof junk - 1),
        "[Window]\nTop=abc\nLeft=\xc3\x28\n[options]\ncGenarboMap=\n",
        "[Window]\nTop=x10\nLeft=0x\n",
    };
    for (const QByteArray& content : files) {
        writeFile(settingsPath(), content);
        createForm();
        EXPECT_EQ(form->pos(), QPoint(35, 35)) << content.toHex().constData();
        EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->text(), QStringLiteral("[none]"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tintorel 1.1.0"));
        form->GetGeanrboMap(); // cancelled; no folder to browse from
        EXPECT_EQ(folderDialogs.last().initial, QString());
        form.reset();
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Startup, LenientIntegersPlaceTheWindow) {
    writeFile(settingsPath(), "[Window]\nTop=$40\nLeft=0X20\n");
    createForm();
    EXPECT_EQ(form->pos(), QPoint(32, 64));
}

TEST_F(Startup, UnwritableSettingsFileIsReportedOnClosingAndStaysWhole) {
    QTemporaryDir genarbo;
    rememberFolder(genarbo.path());
    const QByteArray before = readFile(settingsPath());
    QFile(settingsPath()).setPermissions(QFileDevice::ReadOwner);
    createForm();
    closeForm();
    QFile(settingsPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(
        errors,
        QStringList{
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(settingsPath()))});
    EXPECT_EQ(readFile(settingsPath()), before);
}

TEST_F(Startup, SettingsFileOnAFullDiskIsReportedOnClosingAndStaysWhole) {
    QTemporaryDir genarbo;
    rememberFolder(genarbo.path());
    const QByteArray before = readFile(settingsPath());
    createForm();
    {
        // Below the new file's size, as a full disk would stop it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit lowered = old;
        lowered.rlim_cur = before.size();
        setrlimit(RLIMIT_FSIZE, &lowered);
        closeForm();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    EXPECT_EQ(
        errors,
        QStringList{
            QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(settingsPath()))});
    EXPECT_EQ(readFile(settingsPath()), before);
    EXPECT_EQ(QDir(QFileInfo(settingsPath()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Tintorel.ini")});
}

// A FIFO never written to would hold the start for ever; it is reported instead.
TEST_F(Startup, AProfileOrProgramFileThatIsNoRegularFileIsReportedAndTheWindowOpens) {
    for (const char* fifo : {"Genarbo.iniprogram", "fifo.ini"}) {
        SCOPED_TRACE(fifo);
        QTemporaryDir genarbo;
        if (QLatin1String(fifo) != QLatin1String("Genarbo.iniprogram"))
            writeFile(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")),
                      "[Profile]\nIni=fifo.ini\n");
        const QString path = genarbo.filePath(QLatin1String(fifo));
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        rememberFolder(genarbo.path());
        errors.clear();
        createForm();
        EXPECT_EQ(errors,
                  QStringList{QStringLiteral("Kan %1 niet lezen: het is geen gewoon bestand")
                                  .arg(QDir::toNativeSeparators(path))});
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tintorel 1.1.0"));
        form.reset();
    }
}

TEST_F(Startup, ProfileWithANonColorStillOpensTheWindow) {
    QTemporaryDir genarbo;
    writeFile(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")), "[Profile]\nIni=p.ini\n");
    writeFile(genarbo.filePath(QStringLiteral("p.ini")),
              "[PreferencesScreen]\nColorStandard=clRed\nColorAncestors=#00FF00\n");
    writeFile(genarbo.filePath(QStringLiteral("q.ini")), "");
    rememberFolder(genarbo.path());
    createForm();
    EXPECT_EQ(errors, QStringList{QStringLiteral("''#00FF00'' is not a valid integer value")});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tintorel 1.1.0"));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    ASSERT_EQ(profileItems().size(), 2); // the menu still works
    profileItems().at(1)->trigger();
    EXPECT_EQ(status(1), QStringLiteral("profiel: q"));
}

} // namespace

// Help → Help: where no program of the desktop opens the help, the user learns where it
// lies. The test program's folder holds no help pages: the compiled help is named.
TEST_F(Startup, HelpThatNoProgramOpensIsNamedInAMessage) {
    createForm();
    const QString told = QStringLiteral("Geen programma opende de help: die staat in de map %1 en "
                                        "opent in een webbrowser (TintorelHelp.chm).")
                             .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    struct HelpCase {
        const char* name;
        const char* xdgOpen; // its script's last line; none on the PATH where null
        bool message;
    };
    const HelpCase cases[] = {
        {"no xdg-open", nullptr, true},
        {"nothing for the file", "exit 3", true},
        {"opened", "exit 0", false},
    };
    const QByteArray oldPath = qgetenv("PATH");
    for (const HelpCase& c : cases) {
        QTemporaryDir bin; // nothing else on the PATH
        if (c.xdgOpen != nullptr)
            writeExecutable(bin.filePath(QStringLiteral("xdg-open")),
                            QByteArray("#!/bin/sh\n") + c.xdgOpen + '\n');
        qputenv("PATH", bin.path().toUtf8());
        messages.clear();
        action("Help2")->trigger();
        // The answer has come once xdg-open is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->findChildren<QProcess*>().isEmpty(); }))
            << c.name;
        qputenv("PATH", oldPath);
        EXPECT_EQ(messages, c.message ? QStringList{told} : QStringList{}) << c.name;
    }
}
