// The twelve colour keys of a profile file, read as texts and written as colour numbers.

#include "profiles/ProfileColorFile.h"

#include "support/TestFiles.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using profiles::ProfileColors;
using profiles::ReadProfileColors;
using profiles::WriteProfileColors;
using Missing = ini::IniFile::Missing;

class ProfileColorFile : public ::testing::Test {
protected:
    QString profile(const char* name = "p.ini") const {
        return folder.filePath(QLatin1String(name));
    }
    static QByteArray fixture(const char* name) {
        return readFile(QStringLiteral(TINTOREL_FIXTURES "/profiles/") + QLatin1String(name));
    }
    // Genarbo's default scheme, as a reset leaves it.
    static ProfileColors defaults(bool includeLists = false) {
        return {color::DefaultColors(), includeLists};
    }
    QTemporaryDir folder;
};

TEST_F(ProfileColorFile, ReadsColorTextsAsTheFileHoldsThem) {
    const struct {
        QByteArray value;
        QString text;
    } cases[] = {
        {"clRed", QStringLiteral("clRed")},           {"$000000FF", QStringLiteral("$000000FF")},
        {"\"16711935\"", QStringLiteral("16711935")}, {"  clwhite  ", QStringLiteral("clwhite")},
        {"groen", QStringLiteral("groen")}, // no colour: for the reader to find
    };
    for (const auto& c : cases) {
        writeFile(profile(), "[preferencesscreen]\r\ncolortreeroot=" + c.value +
                                 "\r\n[PreferencesReportGraphic]\r\nColorUnknown=" + c.value +
                                 "\r\n");
        const ProfileColors colors = ReadProfileColors(profile());
        EXPECT_EQ(colors.texts[color::kTreeRootText], c.text) << c.value.constData();
        EXPECT_EQ(colors.texts[color::kUnknownSexBox], c.text) << c.value.constData();
        EXPECT_EQ(colors.texts[color::kDescendantsText], QStringLiteral("clWhite"));
    }
}

TEST_F(ProfileColorFile, MissingKeysReadAsWhiteAndListsOff) {
    writeFile(profile(), "[Other]\nColorMale=0\nColorIncludeLists=1\n");
    const ProfileColors colors = ReadProfileColors(profile());
    for (const QString& text : colors.texts)
        EXPECT_EQ(text, QStringLiteral("clWhite"));
    EXPECT_FALSE(colors.includeLists);
}

// A file that gives no colours is reported by name, never read as all white.
TEST_F(ProfileColorFile, AFileThatIsNotThereOrCannotBeReadIsReported) {
    ASSERT_TRUE(QFile::link(profile("gone.ini"), profile("dangling.ini")));
    ASSERT_TRUE(QFile::link(profile("loop-b.ini"), profile("loop-a.ini")));
    ASSERT_TRUE(QFile::link(profile("loop-a.ini"), profile("loop-b.ini")));
    writeFile(profile("file.ini"), "");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {profile("absent.ini"), EIniFileException::missing(profile("absent.ini")).message()},
        {profile("dangling.ini"), EIniFileException::missing(profile("dangling.ini")).message()},
        {profile("file.ini/p.ini"),
         EIniFileException::missing(profile("file.ini/p.ini")).message()},
        {profile("loop-a.ini"), EIniFileException::unreadable(profile("loop-a.ini")).message()},
    };
    for (const auto& c : cases) {
        try {
            ReadProfileColors(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST_F(ProfileColorFile, IncludeListsSwitchIsALenientInteger) {
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"ColorIncludeLists=1", true},     {"ColorIncludeLists=2", true},
                 {"ColorIncludeLists=0x1", true},   {"ColorIncludeLists=$10", true},
                 {"ColorIncludeLists=0", false},    {"ColorIncludeLists=", false},
                 {"ColorIncludeLists=true", false}, {"Other=1", false}};
    for (const auto& c : cases) {
        writeFile(profile(), QByteArray("[PreferencesScreen]\n") + c.line + "\n");
        EXPECT_EQ(ReadProfileColors(profile()).includeLists, c.on) << c.line;
    }
}

TEST_F(ProfileColorFile, WritingChangesOnlyTheTwelveValues) {
    // Values that stay the same keep their lines as they are (spacing, quotes).
    const QByteArray original = fixture("Standaard.ini");
    writeFile(profile(), original);
    ProfileColors colors = defaults(true);
    colors.texts[color::kTreeRootText] = QStringLiteral("clBlue");
    WriteProfileColors(profile(), colors, Missing::Refuse);

    QByteArray expected = original;
    const std::pair<const char*, const char*> changes[] = {
        {"ColorStandard=clBlack", "ColorStandard=0"},
        {"ColorTreeRoot=$000000FF", "ColorTreeRoot=16711680"},
        {"ColorSecondary=clCream", "ColorSecondary=15793151"},
        {"ColorIncludeLists=0", "ColorIncludeLists=1"},
        {"ColorUnknown=clWhite", "ColorUnknown=16777215"},
    };
    for (const auto& [from, to] : changes) {
        ASSERT_TRUE(expected.contains(from)) << from;
        expected.replace(from, to);
    }
    EXPECT_EQ(readFile(profile()).toStdString(), expected.toStdString());
}

TEST_F(ProfileColorFile, MissingSwitchIsAddedAtTheEndOfItsSection) {
    writeFile(profile(), fixture("NoIncludeLists.ini"));
    WriteProfileColors(profile(), defaults(), Missing::Refuse);
    EXPECT_EQ(readFile(profile()),
              "[PreferencesScreen]\nColorStandard=0\nColorAncestors=7798844\nColorTreeRoot=255\n"
              "ColorDescendants=32768\nColorSelection=15263976\nColorFrame=13883868\n"
              "ColorPrimary=16777211\nColorSecondary=15793151\nZoom=100\nColorIncludeLists=0\n\n"
              "# commentaar blijft onder de sectie\n[Other]\nA=1\n"
              "[PreferencesReportGraphic]\nColorMale=13434879\nColorFemale=16764159\n"
              "ColorUnknown=16777215\n");
}

TEST_F(ProfileColorFile, NewFileHoldsTheTwelveKeysInOrder) {
    WriteProfileColors(profile("new.palt"), defaults(), Missing::Create);
    EXPECT_EQ(readFile(profile("new.palt")),
              "[PreferencesScreen]\r\nColorStandard=0\r\nColorAncestors=7798844\r\n"
              "ColorTreeRoot=255\r\nColorDescendants=32768\r\nColorSelection=15263976\r\n"
              "ColorFrame=13883868\r\nColorPrimary=16777211\r\nColorSecondary=15793151\r\n"
              "ColorIncludeLists=0\r\n[PreferencesReportGraphic]\r\nColorMale=13434879\r\n"
              "ColorFemale=16764159\r\nColorUnknown=16777215\r\n");
}

// A profile is written only where it is: one deleted, renamed, behind a link to nothing
// or in a folder no longer there is reported, and nothing is made in its place.
TEST_F(ProfileColorFile, AProfileThatIsNotThereIsNotMade) {
    ASSERT_TRUE(QFile::link(profile("gone.ini"), profile("dangling.ini")));
    for (const char* name : {"absent.ini", "dangling.ini", "unmounted/p.ini"}) {
        try {
            WriteProfileColors(profile(name), defaults(), Missing::Refuse);
            ADD_FAILURE() << "no error for " << name;
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(), EIniFileException::vanished(profile(name)).message());
        }
    }
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("dangling.ini")});
    EXPECT_FALSE(QFileInfo::exists(profile("gone.ini")));
}

TEST_F(ProfileColorFile, TransparentIsWrittenAsItsNumber) {
    ProfileColors colors = defaults();
    // The colour box's "transparent".
    colors.texts[color::kFrameLines] = QStringLiteral("$00FDFEE2");
    WriteProfileColors(profile(), colors, Missing::Create);
    EXPECT_TRUE(readFile(profile()).contains("\r\nColorFrame=16645858\r\n"));
}

TEST_F(ProfileColorFile, ReadOnlyFileFailsBeforeAnyKey) {
    const QByteArray original = fixture("Standaard.ini");
    writeFile(profile(), original);
    QFile(profile()).setPermissions(QFileDevice::ReadOwner);
    try {
        WriteProfileColors(profile(), defaults(), Missing::Refuse);
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + profile());
    }
    QFile(profile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(profile()), original);
}

TEST_F(ProfileColorFile, AColorThatCannotBeConvertedStopsTheWritingAtItsKey) {
    const struct {
        int slot;
        QByteArray written; // the file afterwards
    } cases[] = {
        {color::kDescendantsText,
         "[PreferencesScreen]\nColorStandard=0\nColorAncestors=7798844\nColorTreeRoot=255\n"
         "ColorDescendants=1\nColorSelection=1\n"},
        // The switch comes after the screens' colours, before the reports'.
        {color::kFemaleBox,
         "[PreferencesScreen]\nColorStandard=0\nColorAncestors=7798844\nColorTreeRoot=255\n"
         "ColorDescendants=32768\nColorSelection=15263976\nColorFrame=13883868\n"
         "ColorPrimary=16777211\nColorSecondary=15793151\nColorIncludeLists=1\n"
         "[PreferencesReportGraphic]\nColorMale=13434879\n"},
    };
    const QByteArray original = "[PreferencesScreen]\nColorStandard=1\nColorAncestors=1\n"
                                "ColorTreeRoot=1\nColorDescendants=1\nColorSelection=1\n";
    for (const auto& c : cases) {
        writeFile(profile(), original);
        ProfileColors colors = defaults(true);
        colors.texts[c.slot] = QStringLiteral("groen");
        // The keys written go into the restore point all the same.
        const QTemporaryDir settings;
        {
            ini::RestorePointWriter point(settings.path(), folder.path());
            EXPECT_THROW(WriteProfileColors(profile(), colors, Missing::Refuse, &point),
                         EConvertError)
                << c.slot;
        }
        EXPECT_EQ(readFile(profile()), c.written) << c.slot;
        const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings.path());
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(ini::Restore(points[0], folder.path()).restored, QStringList{profile()});
        EXPECT_EQ(readFile(profile()), original);
    }
}

} // namespace
