// Genarbo's folder: the current profile from the program file, and the profiles.

#include "profiles/GenarboFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace profiles;

class GenarboFolder : public ::testing::Test {
protected:
    void put(const char* name, const QByteArray& content) {
        QFile f(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QTemporaryDir folder;
};

TEST_F(GenarboFolder, CurrentProfileStaysInsideTheFolder) {
    const struct {
        std::optional<QByteArray> content; // nothing: no program file
        const char* profileName;
    } cases[] = {
        {std::nullopt, "[none]"},
        {"[Profile]\nOther=x.ini\n", "[none]"},
        {QByteArray::fromHex("0001") + "junk\xff[Profile\n", "[none]"},
        {"[Profile]\nIni=/etc/passwd\n", "[none]"},
        {"[Profile]\nIni=../outside.ini\n", "[none]"},
        {"[Profile]\nIni=sub/../../outside.ini\n", "[none]"},
        {"[Profile]\nIni=sub/inner.ini\n", "sub/inner.ini"},
        {"[Profile]\nIni=STANDAARD.INI\n", "Standaard.ini"}, // found without regard to case
        {"[Profile]\nIni=*.ini\n", "*.ini"},                 // a name, never a pattern
    };
    put("Standaard.ini", "");
    for (const auto& c : cases) {
        QFile::remove(folder.filePath(QStringLiteral("Genarbo.iniprogram")));
        if (c.content)
            put("Genarbo.iniprogram", *c.content);
        EXPECT_EQ(CurrentProfile(folder.path()), QLatin1String(c.profileName))
            << c.content.value_or("no program file").constData();
    }
}

// A name from the program file that means another file on Windows, or none at all where
// the system reads it, is not followed; of a full Windows path, only a profile of that name
// in the folder is taken.
TEST_F(GenarboFolder, CurrentProfileRefusesNamesThatMeanAnotherFile) {
    const struct {
        QByteArray ini; // the value of Profile/Ini, as bytes in the file
        const char* profileName;
    } cases[] = {
        {"Familie.ini" + QByteArray(1, '\0') + "../../x", "[none]"},
        {"Familie\x01.ini", "[none]"},
        {"Fami\tlie.ini", "[none]"},
        {"sub\\inner.ini", "[none]"},
        {"..\\..\\etc\\passwd", "[none]"},
        {"C:Familie.ini", "[none]"},
        {"Familie.ini:stream", "[none]"},
        {"C:\\Program Files\\Genarbo\\Familie.ini", "Familie.ini"},
        {"c:\\genarbo\\FAMILIE.INI", "Familie.ini"},
        {"C:\\Program Files\\Genarbo\\Elders.ini", "[none]"},
        {"C:\\Program Files\\Genarbo\\sub", "[none]"}, // a folder is no profile
        {"C:\\Genarbo\\..\\..\\x\\", "[none]"},
        {"C:\\Genarbo\\Genarbo.iniprogram", "[none]"},
        {"genarbo.INIPROGRAM", "[none]"},
        {"Familie.ini", "Familie.ini"},
        {"familie.ini", "Familie.ini"},
        {"sub/inner.ini", "sub/inner.ini"},
        {"Nieuw.ini", "Nieuw.ini"}, // not there (yet): the reading reports it
    };
    put("Familie.ini", "");
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    put("sub/inner.ini", "");
    for (const auto& c : cases) {
        put("Genarbo.iniprogram", "[Profile]\r\nIni=" + c.ini + "\r\n");
        EXPECT_EQ(CurrentProfile(folder.path()), QLatin1String(c.profileName))
            << QByteArray(c.ini).replace('\0', "\\0").constData();
    }
}

TEST_F(GenarboFolder, ProgramFileIsFoundWithoutRegardToCase) {
    put("GENARBO.INIPROGRAM", "[Profile]\nIni=a.ini\n");
    EXPECT_EQ(CurrentProfile(folder.path() + QLatin1Char('/')), QStringLiteral("a.ini"));
}

TEST_F(GenarboFolder, ProfilesAreTheIniFilesOfTheFolder) {
    for (const char* name : {"b.ini", "A.INI", "Genarbo.iniprogram", "notes.txt"})
        put(name, "");
    const QString p = folder.path() + QLatin1Char('/');
    EXPECT_EQ(ProfileFiles(folder.path()),
              (QStringList{p + QStringLiteral("A.INI"), p + QStringLiteral("b.ini")}));
    EXPECT_TRUE(ProfileFiles(QStringLiteral("[none]")).isEmpty());
}

TEST(GenarboProgramFile, IsLeftOutOfTheProfiles) {
    EXPECT_TRUE(IsGenarboProgramFile(QStringLiteral("/g/GENARBO.INIPROGRAM")));
    EXPECT_FALSE(IsGenarboProgramFile(QStringLiteral("/g/Genarbo.iniprogram.ini")));
    EXPECT_FALSE(IsGenarboProgramFile(QStringLiteral("/Genarbo.iniprogram/a.ini")));

    const QStringList files{QStringLiteral("/g/a.ini"), QStringLiteral("/g/GENARBO.INIPROGRAM"),
                            QStringLiteral("/g/z.ini")};
    EXPECT_EQ(ProfilesAmong(files), (QStringList{files[0], files[2]}));
}

} // namespace
