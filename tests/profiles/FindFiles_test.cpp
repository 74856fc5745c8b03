/*
 * Tests of two folder lookups: FindFiles appends to a list it is given the full paths of the files
 * in a folder whose names match a pattern without regard to case, sorted by name, and
 * FindFileNoCase turns a name into the path of a file in the folder spelt in any case. The tests
 * build files in a temporary folder and compare whole lists, so order, leaving out hidden files
 * and folders, and keeping what the list already held all count.
 */
#include "profiles/FindFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace profiles;

// Makes an empty file; a failed open ends only this helper, not the test that called it.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FindFiles, MatchesIniWithoutRegardToCaseSortedByName) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // Of these, "Genarbo.iniprogram" must be left out because the pattern has to match the whole
    // name, and ".hidden.ini" because hidden files are not listed.
    for (const char* name : {"standaard.ini", "Familie.INI", "Genarbo.iniprogram", "notes.txt",
                             ".hidden.ini", "my.inifile.ini", "zeta.Ini", "familie.ini"})
        touch(root + QLatin1Char('/') + QLatin1String(name));
    QDir(root).mkdir(QStringLiteral("folder.ini"));

    // The list is appended to, so "kept" must stay first.
    QStringList list{QStringLiteral("kept")};
    FindFiles(list, root, QStringLiteral("*.ini"));
    const QString p = root + QLatin1Char('/');
    // "Familie.INI" comes before "familie.ini" because upper case sorts before lower case by
    // character code.
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("kept"), p + QStringLiteral("Familie.INI"),
                           p + QStringLiteral("familie.ini"), p + QStringLiteral("my.inifile.ini"),
                           p + QStringLiteral("standaard.ini"), p + QStringLiteral("zeta.Ini")}));
}

TEST(FindFiles, FolderWithTrailingSeparatorGetsNoSecond) {
    QTemporaryDir dir;
    touch(dir.path() + QStringLiteral("/a.ini"));
    QStringList list;
    // The folder ends in "/" already; the results must still join it to each name with a single
    // separator.
    FindFiles(list, dir.path() + QLatin1Char('/'), QStringLiteral("*.ini"));
    EXPECT_EQ(list, QStringList{dir.path() + QStringLiteral("/a.ini")});
}

TEST(FindFiles, MissingOrEmptyFolderFindsNothing) {
    QTemporaryDir dir;
    QStringList list;
    FindFiles(list, dir.path() + QStringLiteral("/gone"), QStringLiteral("*.ini"));
    FindFiles(list, QString(), QStringLiteral("*.ini"));
    // "[none]" stands for no folder chosen and must find nothing.
    FindFiles(list, QStringLiteral("[none]"), QStringLiteral("*.ini"));
    EXPECT_TRUE(list.isEmpty());
}

TEST(FindFiles, FileNoCasePrefersExactName) {
    QTemporaryDir dir;
    // Of names alike but for case, the first by name, whatever the folder's own order.
    touch(dir.path() + QStringLiteral("/genarbo.IniProgram"));
    touch(dir.path() + QStringLiteral("/GENARBO.INIPROGRAM"));
    // "GENARBO.INIPROGRAM" sorts before "genarbo.IniProgram", so it is the one taken.
    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("Genarbo.iniprogram")),
              dir.path() + QStringLiteral("/GENARBO.INIPROGRAM"));
    // With no file of that name, the folder joined to the name as given comes back.
    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("absent.ini")),
              dir.path() + QStringLiteral("/absent.ini"));
    touch(dir.path() + QStringLiteral("/Genarbo.iniprogram"));
    EXPECT_EQ(FindFileNoCase(dir.path(), QStringLiteral("Genarbo.iniprogram")),
              dir.path() + QStringLiteral("/Genarbo.iniprogram"));
}

} // namespace
