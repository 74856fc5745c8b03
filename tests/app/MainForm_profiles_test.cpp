// Loading from and saving to the current profile and to all profiles.

#include "app/MainFormFixture.h"

#include "color/ColorText.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "controls/ImageButton.h"
#include "ini/IniFile.h"
#include "platform/ErrorBox.h"
#include "util/Errors.h"

#include <QAction>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace {

class ProfileCommands : public MainFormFixture {
protected:
    void put(const char* name, const QByteArray& content) {
        writeFile(genarbo.filePath(QLatin1String(name)), content);
    }
    QByteArray get(const char* name) const {
        return readFile(genarbo.filePath(QLatin1String(name)));
    }
    void startWithFolder() {
        rememberFolder(genarbo.path());
        createForm();
    }
    QTemporaryDir genarbo;
};

TEST_F(ProfileCommands, LoadRestoresTheProfileAndClearsModified) {
    put("Genarbo.iniprogram", "[Profile]\nIni=p.ini\n");
    put("p.ini", "[PreferencesScreen]\nColorTreeRoot=clRed\nColorIncludeLists=1\n");
    startWithFolder();
    box("cbColorTreeRoot")->setColorValue(color::clBlue);
    check("cboxInclLists")->setChecked(false);
    form->cbColorStandardChange();
    ASSERT_EQ(status(0), QStringLiteral("gewijzigd"));

    form->LaadProfielKleuren();
    EXPECT_EQ(box("cbColorTreeRoot")->ColorValue(), color::clRed);
    EXPECT_TRUE(check("cboxInclLists")->isChecked());
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));

    form->ResetKleuren(); // reset marks modified and keeps the list switch
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    EXPECT_TRUE(check("cboxInclLists")->isChecked());
}

TEST_F(ProfileCommands, SaveThenLoadGivesTheSameColorsAsNumbers) {
    put("Genarbo.iniprogram", "[Profile]\nIni=p.ini\n");
    put("p.ini", "[PreferencesScreen]\nColorStandard=clWhite\n");
    startWithFolder();
    form->ShowModified(true);
    form->BewaarKleureninProfiel();
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_TRUE(get("p.ini").startsWith("[PreferencesScreen]\nColorStandard=16777215\n"));
    form->LaadProfielKleuren();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), color::clWhite);
}

TEST_F(ProfileCommands, WithoutAFolderTheCommandsRefuseButClearModified) {
    createForm();
    form->ShowModified(true);
    form->BewaarKleureninProfiel();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("eerst de map van Genarbo zoeken en vastleggen")});
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
}

// Without a current profile the window starts with the default colours, and loading or
// saving says that there is none.
TEST_F(ProfileCommands, WithoutACurrentProfileNothingIsReadOrWritten) {
    put("Genarbo.iniprogram", "[Other]\n");
    put("x.ini", "[PreferencesScreen]\nColorFrame=clRed\n");
    startWithFolder();
    ASSERT_EQ(status(1), QStringLiteral("profiel: [none]"));
    EXPECT_EQ(boxColors(), colorsOf(color::DefaultColors()));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    box("cbColorFrame")->setColorValue(color::clBlue);
    form->ShowModified(true);
    form->LaadProfielKleuren();
    EXPECT_EQ(box("cbColorFrame")->ColorValue(), color::clBlue);
    form->BewaarKleureninProfiel();
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("er is geen actueel profiel; kies een "
                                                      "profiel in menu Profielen")));
    EXPECT_EQ(QDir(genarbo.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Genarbo.iniprogram"), QStringLiteral("x.ini")}));
    EXPECT_EQ(get("x.ini"), "[PreferencesScreen]\nColorFrame=clRed\n");
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
}

// A current profile that gives no colours, because it is gone or is a loop of links
// (which not even root can read), is reported by name wherever it is read: at start, on
// choosing it in menu "Profielen" and on "Laad kleuren van actuele profiel". Nothing of
// the scheme changes, and status panel 1 says the profile was not read until it is.
TEST_F(ProfileCommands, AProfileThatGivesNoColorsIsReportedWhereverItIsRead) {
    enum class Fault { Gone, LinkLoop };
    enum class Place { Start, Menu, Load };
    const QByteArray familie = "[PreferencesScreen]\nColorTreeRoot=clRed\nColorIncludeLists=1\n";
    for (const Fault fault : {Fault::Gone, Fault::LinkLoop}) {
        for (const Place place : {Place::Start, Place::Menu, Place::Load}) {
            SCOPED_TRACE(testing::Message()
                         << (fault == Fault::Gone ? "gone" : "link loop") << ", read at "
                         << (place == Place::Start  ? "start"
                             : place == Place::Menu ? "menu"
                                                    : "load"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Familie.ini"));
            writeFile(dir.filePath(QStringLiteral("Genarbo.iniprogram")),
                      "[Profile]\r\nIni=Familie.ini\r\n");
            writeFile(path, familie);
            const auto breakProfile = [&] {
                ASSERT_TRUE(QFile::remove(path));
                if (fault == Fault::LinkLoop) {
                    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("lus.ini")), path));
                    ASSERT_TRUE(QFile::link(path, dir.filePath(QStringLiteral("lus.ini"))));
                }
            };
            const QString message = (fault == Fault::Gone ? EIniFileException::missing(path)
                                                          : EIniFileException::unreadable(path))
                                        .message();
            rememberFolder(dir.path());
            errors.clear();
            if (place == Place::Start)
                breakProfile();
            createForm();
            // What the window shows before the reading: the default colours at start, else
            // the profile's colours with one changed.
            auto colors = colorsOf(color::DefaultColors());
            bool lists = false;
            if (place != Place::Start) {
                ASSERT_TRUE(errors.isEmpty());
                box("cbColorFrame")->setColorValue(color::clBlue);
                form->cbColorStandardChange();
                colors = boxColors();
                lists = check("cboxInclLists")->isChecked();
                breakProfile();
            }
            if (place == Place::Menu)
                profileItems().at(0)->trigger();
            if (place == Place::Load)
                action("act_LaadProfielKleuren")->trigger();

            EXPECT_EQ(errors, QStringList{message});
            EXPECT_EQ(status(1), QStringLiteral("profiel: Familie (niet gelezen)"));
            const QLabel* panel = child<QLabel>("StatusPanel1");
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()),
                      panel->contentsRect().width());
            EXPECT_EQ(check("cboxInclLists")->isChecked(), lists);
            EXPECT_EQ(boxColors(), colors);
            form->DoAllColors(); // the scheme is what the boxes show
            EXPECT_EQ(boxColors(), colors);
            EXPECT_EQ(status(0),
                      QLatin1String(place == Place::Start ? "ongewijzigd" : "gewijzigd"));

            // Once it can be read again, it is read as usual.
            QFile::remove(path);
            writeFile(path, familie);
            errors.clear();
            action("act_LaadProfielKleuren")->trigger();
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(status(1), QStringLiteral("profiel: Familie"));
            EXPECT_EQ(box("cbColorTreeRoot")->ColorValue(), color::clRed);
            closeForm();
        }
    }
}

TEST_F(ProfileCommands, SaveToAllWritesEveryProfileButTheProgramFile) {
    const QByteArray program = "[Profile]\nIni=a.ini\n";
    put("Genarbo.iniprogram", program);
    for (const char* name : {"a.ini", "b.ini", "c.ini"})
        put(name, "[General]\nKeep=1\n");
    startWithFolder();
    check("cboxInclLists")->setChecked(true);
    chooseColor("cbColorMale", color::clRed);

    QElapsedTimer timer;
    timer.start();
    form->BewaarKleureninAlleProfielen();
    EXPECT_GE(timer.elapsed(), 1500); // a pause after each of the three files
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    const QByteArray first = get("a.ini");
    EXPECT_TRUE(first.startsWith("[General]\nKeep=1\n[PreferencesScreen]\n"));
    EXPECT_TRUE(first.contains("\nColorIncludeLists=1\n"));
    EXPECT_TRUE(first.contains("\nColorMale=255\n"));
    EXPECT_EQ(get("b.ini"), first);
    EXPECT_EQ(get("c.ini"), first);
    EXPECT_EQ(get("Genarbo.iniprogram"), program);
}

// Genarbo's folder on a full file system: both save commands report it, the scheme stays
// "gewijzigd" and every profile stays byte for byte as it was.
TEST_F(ProfileCommands, SavingOntoAFullDiskIsReportedAndChangesNothing) {
    const QString mountPoint = genarbo.path();
    if (geteuid() != 0 ||
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mountPoint}) != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const auto unmount = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
    });
    const QByteArray profile = "[General]\r\nKeep=1\r\n[PreferencesScreen]\r\nColorFrame=1\r\n";
    put("Genarbo.iniprogram", "[Profile]\r\nIni=a.ini\r\n");
    for (const char* name : {"a.ini", "b.ini"})
        put(name, profile);
    startWithFolder();
    {
        QFile filler(genarbo.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QString failed =
        QStringLiteral("Unable to write to %1").arg(genarbo.filePath(QStringLiteral("a.ini")));
    const struct {
        void (TMainForm::*command)();
        QString error;
    } commands[] = {
        {&TMainForm::BewaarKleureninProfiel, failed},
        {&TMainForm::BewaarKleureninAlleProfielen,
         failed + QStringLiteral("\nBewaard: 0 van de 2 profielen. Niet bewaard: 2, vanaf a.ini.")},
    };
    for (const auto& c : commands) {
        errors.clear();
        form->ShowModified(true);
        platform::RunGuarded(form.get(), [&] { (form.get()->*c.command)(); });
        EXPECT_EQ(errors, QStringList{c.error});
        EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
        EXPECT_EQ(get("a.ini"), profile);
        EXPECT_EQ(get("b.ini"), profile);
        EXPECT_EQ(QDir(genarbo.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }
}

// A profile that cannot be written (read-only, or removed after the folder was listed)
// stops "Bewaar kleuren in alle profielen" there; the message names it and says how many
// profiles hold the new colours and how many do not.
TEST_F(ProfileCommands, AProfileThatCannotBeWrittenStopsSavingToAllAndIsNamed) {
    const QByteArray profile = "[General]\nKeep=1\n";
    const QString b = genarbo.filePath(QStringLiteral("b.ini"));
    const struct {
        const char* fault;
        std::function<void()> apply;
        QString error;
        bool bStays; // b.ini is still there afterwards
    } cases[] = {
        {"read-only",
         [&] { QFile(b).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup); },
         QStringLiteral("Unable to write to ") + b, true},
        {"removed", [&] { QFile::remove(b); }, EIniFileException::vanished(b).message(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
        for (const char* name : {"a.ini", "b.ini", "c.ini", "d.ini"}) {
            QFile(genarbo.filePath(QLatin1String(name)))
                .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            put(name, profile);
        }
        startWithFolder();
        c.apply();
        form->ShowModified(true);
        errors.clear();
        EXPECT_FALSE(
            platform::RunGuarded(form.get(), [this] { form->BewaarKleureninAlleProfielen(); }));
        EXPECT_EQ(errors, QStringList{c.error + QStringLiteral("\nBewaard: 1 van de 4 profielen. "
                                                               "Niet bewaard: 3, vanaf b.ini.")});
        EXPECT_TRUE(get("a.ini").contains("ColorStandard="));
        EXPECT_EQ(QFile::exists(b), c.bStays);
        if (c.bStays) {
            QFile(b).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(get("b.ini"), profile);
        }
        EXPECT_EQ(get("c.ini"), profile);
        EXPECT_EQ(get("d.ini"), profile);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
        closeForm();
    }
}

TEST_F(ProfileCommands, SaveToAllIsAvailableOnlyWithTwoOrMoreListEntries) {
    createForm();
    for (int entries : {0, 1, 2, 3}) {
        const QString folder = genarbo.filePath(QString::number(entries));
        QDir().mkpath(folder);
        for (int i = 0; i < entries; ++i)
            writeFile(folder + QStringLiteral("/p%1.ini").arg(i), "");
        chooseFolder(folder);
        const bool enabled = entries >= 2;
        EXPECT_EQ(child("vlkButtonEX1")->isEnabled(), enabled) << entries;
        EXPECT_EQ(action("Bewaarkleureninalleprofielen1")->isEnabled(), enabled) << entries;
        EXPECT_EQ(action("Bewaarkleureninalleprofielen2")->isEnabled(), enabled) << entries;
        EXPECT_TRUE(action("act_BewaarKleureninAlleProfielen")->isEnabled());
    }
}

TEST_F(ProfileCommands, ABadReportColorIsReportedOnceAlsoWhenTheListSwitchFlips) {
    put("Genarbo.iniprogram", "[Profile]\nIni=p.ini\n");
    put("p.ini", "[PreferencesScreen]\nColorIncludeLists=1\n"
                 "[PreferencesReportGraphic]\nColorMale=blauw\n");
    const QString error = QStringLiteral("''blauw'' is not a valid integer value");
    startWithFolder();
    EXPECT_EQ(errors, QStringList{error});

    errors.clear();
    check("cboxInclLists")->setChecked(false); // fails on the same text, reported once
    EXPECT_EQ(errors, QStringList{error});
    errors.clear();
    form->ShowModified(true);
    EXPECT_FALSE(platform::RunGuarded(form.get(), [this] { form->LaadProfielKleuren(); }));
    EXPECT_EQ(errors, QStringList{error});
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd")); // the rest skipped
}

TEST_F(ProfileCommands, SaveToAllShowsTheHourglassWhileWriting) {
    for (const char* name : {"a.ini", "b.ini"})
        put(name, "");
    startWithFolder();
    QList<bool> waiting;
    ini::IniFile::setSaveWriter([&waiting](ini::WritableFile& file, const ini::ByteSpans& content) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waiting << (cursor && cursor->shape() == Qt::WaitCursor);
        return ini::WriteSome(file, content);
    });
    form->BewaarKleureninAlleProfielen();
    ini::IniFile::setSaveWriter({});
    EXPECT_EQ(waiting, (QList<bool>{true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// Saving into thousands of profiles: the window paints and shows how far it is, takes no
// other command, and Esc stops it after the file in hand (the rest stay as they were).
TEST_F(ProfileCommands, SaveToAllShowsItsProgressTakesNoOtherCommandAndStopsOnEsc) {
    const QByteArray profile = "[General]\r\nKeep=1\r\n";
    for (const char* name : {"a.ini", "b.ini", "c.ini"})
        put(name, profile);
    startWithFolder();
    chooseColor("cbColorMale", color::clRed);
    QStringList seen;
    QTimer::singleShot(100, [&] {
        seen << status(0);
        // A click on "Standaard Genarbo kleuren" meanwhile does nothing.
        QTest::mouseClick(child<QWidget>("btnResetKleuren"), Qt::LeftButton);
        seen << status(0);
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    QElapsedTimer timer;
    timer.start();
    form->BewaarKleureninAlleProfielen();
    EXPECT_LT(timer.elapsed(), 1000) << "stopped after the first file";
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1 van 3"), QStringLiteral("1 van 3")}));
    EXPECT_TRUE(get("a.ini").contains("ColorMale=255"));
    EXPECT_EQ(get("b.ini"), profile);
    EXPECT_EQ(get("c.ini"), profile);
    EXPECT_EQ(box("cbColorMale")->ColorValue(), color::clRed) << "no reset ran";
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// With thousands of profiles the menu is one column that scrolls, and the current profile
// is the one marked.
TEST_F(ProfileCommands, TheProfilesMenuScrollsAndMarksTheCurrentProfile) {
    put("Genarbo.iniprogram", "[Profile]\r\nIni=Standaard.ini\r\n");
    put("Standaard.ini", "");
    for (int i = 0; i < 2000; ++i)
        put(QStringLiteral("Profiel %1.ini").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData(),
            "");
    startWithFolder();
    QMenu* profiles = menu("Profielen1");
    profiles->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(profiles));
    ASSERT_EQ(profiles->actions().size(), 2001);
    // One column within the screen.
    const QRect screen = profiles->screen()->availableGeometry();
    EXPECT_LE(profiles->height(), screen.height());
    EXPECT_LT(profiles->width(), screen.width() / 2);
    profiles->close();
    EXPECT_TRUE(profiles->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, profiles));
    const auto checked = [profiles] {
        QStringList names;
        for (const QAction* item : profiles->actions()) {
            if (item->isChecked())
                names << item->text();
        }
        return names;
    };
    EXPECT_EQ(checked(), QStringList{QStringLiteral("Standaard")});
    profiles->actions().at(5)->trigger();
    EXPECT_EQ(checked(), QStringList{QStringLiteral("Profiel 0005")});
    EXPECT_EQ(status(1), QStringLiteral("profiel: Profiel 0005"));
}

} // namespace
