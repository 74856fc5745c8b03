// Genarbo found in the user's Wine prefixes, in real folders of a throwaway home.

#include "profiles/WinePrefixes.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace profiles;
using namespace std::chrono_literals;

// A home folder of its own (and no $WINEPREFIX unless a test names one) while it lives.
class WineHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("WINEPREFIX");
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        qunsetenv("WINEPREFIX");
    }

    QString path(const QString& relative) const { return home.filePath(relative); }
    void touch(const QString& relative) { writeFile(path(relative), QByteArray()); }
    void link(const QString& relative, const QString& target) {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }
    // The folders found, relative to the home folder.
    QStringList found(const WineSearchLimits& limits = {}) const {
        QStringList folders;
        for (const WineGenarbo& genarbo : FindGenarboUnderWine(limits)) {
            folders.append(QDir(home.path()).relativeFilePath(genarbo.folder));
            EXPECT_TRUE(genarbo.folder.startsWith(genarbo.driveC + QLatin1Char('/')))
                << genarbo.folder.toStdString();
            EXPECT_TRUE(genarbo.driveC.endsWith(QLatin1String("/drive_c")));
        }
        return folders;
    }

    const QByteArray oldHome = qgetenv("HOME");
    QTemporaryDir home;
};

const QString kPf86 = QStringLiteral("drive_c/Program Files (x86)");

struct PrefixCase {
    const char* name;
    QStringList files;                              // relative to the home folder
    std::vector<std::pair<QString, QString>> links; // link, target ("/" or in the home)
    QStringList expected;
};

TEST_F(WineHome, FindsGenarboInEveryKindOfPrefixAtMostTwoFoldersBelowDriveC) {
    const QString wine = QStringLiteral(".wine/");
    const QString bottles = QStringLiteral(".local/share/bottles/bottles/Stamboom/");
    const QString flatpak =
        QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles/Genea/");
    const QString pol = QStringLiteral(".PlayOnLinux/wineprefix/Genarbo/");
    const QString shared = QStringLiteral(".local/share/wineprefixes/oud/");
    const PrefixCase cases[] = {
        {"one, in Program Files (x86)",
         {wine + kPf86 + QStringLiteral("/Genarbo/Genarbo.iniprogram"),
          wine + QStringLiteral("drive_c/windows/system32/kernel32.dll")},
         {},
         {wine + kPf86 + QStringLiteral("/Genarbo")}},
        {"one, right below drive C, its name in other case",
         {shared + QStringLiteral("drive_c/Genarbo/GENARBO.INIPROGRAM")},
         {},
         {shared + QStringLiteral("drive_c/Genarbo")}},
        {"two, in Bottles' prefixes, sorted by path",
         {flatpak + kPf86 + QStringLiteral("/Genarbo/Genarbo.iniprogram"),
          bottles + QStringLiteral("drive_c/Genarbo/Genarbo.iniprogram")},
         {},
         {bottles + QStringLiteral("drive_c/Genarbo"),
          flatpak + kPf86 + QStringLiteral("/Genarbo")}},
        {"none, in prefixes with other programs",
         {pol + kPf86 + QStringLiteral("/Ander/Ander.ini"),
          wine + QStringLiteral("drive_c/Genarbo.iniprogram")},
         {},
         {}},
        {"two levels too deep",
         {pol + kPf86 + QStringLiteral("/Uitgever/Genarbo/Genarbo.iniprogram")},
         {},
         {}},
        {"only behind links: Wine's drive Z, a linked folder and a linked file",
         {QStringLiteral("elders/Genarbo/Genarbo.iniprogram"),
          QStringLiteral("elders/Genarbo.iniprogram")},
         {{wine + QStringLiteral("dosdevices/z:"), QStringLiteral("/")},
          {wine + QStringLiteral("drive_c/z"), QStringLiteral("/")},
          {wine + kPf86 + QStringLiteral("/Genarbo"), QStringLiteral("elders/Genarbo")},
          {wine + QStringLiteral("drive_c/Spel/Genarbo.iniprogram"),
           QStringLiteral("elders/Genarbo.iniprogram")}},
         {}},
    };
    for (const PrefixCase& c : cases) {
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        for (const QString& file : c.files)
            touch(file);
        for (const auto& [from, to] : c.links)
            link(from, to.startsWith(QLatin1Char('/')) ? to : path(to));
        EXPECT_EQ(found(), c.expected) << c.name;
    }
}

TEST_F(WineHome, PrefixNamedByWineprefixComesOnceAndMayLieAnywhere) {
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("drive_c/Genarbo/Genarbo.iniprogram")), {});
    touch(QStringLiteral(".wine/drive_c/Genarbo/Genarbo.iniprogram"));
    // ~/.wine may itself be a link, named again by $WINEPREFIX.
    link(QStringLiteral(".local/share/wineprefixes/standaard"), path(QStringLiteral(".wine")));
    qputenv("WINEPREFIX", elsewhere.path().toUtf8());
    const QString prefix = QFileInfo(elsewhere.path()).canonicalFilePath();
    EXPECT_EQ(WinePrefixes(), (QStringList{prefix, path(QStringLiteral(".wine"))}));
    qputenv("WINEPREFIX", path(QStringLiteral(".wine")).toUtf8());
    EXPECT_EQ(found(), QStringList{QStringLiteral(".wine/drive_c/Genarbo")});
}

// A prefix whose Windows folder holds 50,000 files beside others with Genarbo: the search
// looks where Genarbo is likely first (Program Files, then straight on drive C, then two
// deep, Wine's own folders last) and stops at its limits.
TEST_F(WineHome, SearchLooksWhereGenarboIsLikelyFirstAndEndsWithinItsLimits) {
    const QString system32 = path(QStringLiteral(".wine/drive_c/windows/system32/"));
    QDir().mkpath(system32);
    for (int i = 0; i < 50000; ++i) {
        QFile file(system32 + QString::number(i) + QStringLiteral(".dll"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    touch(QStringLiteral(".local/share/wineprefixes/b/drive_c/Genarbo/Genarbo.iniprogram"));
    touch(
        QStringLiteral(".local/share/wineprefixes/c/drive_c/Programs/Genarbo/Genarbo.iniprogram"));
    touch(QStringLiteral(".local/share/wineprefixes/d/") + kPf86 +
          QStringLiteral("/Genarbo/Genarbo.iniprogram"));
    const QString b = QStringLiteral(".local/share/wineprefixes/b/drive_c/Genarbo");
    const QString c = QStringLiteral(".local/share/wineprefixes/c/drive_c/Programs/Genarbo");
    const QString d =
        QStringLiteral(".local/share/wineprefixes/d/") + kPf86 + QStringLiteral("/Genarbo");
    struct LimitsCase {
        const char* name;
        WineSearchLimits limits;
        QStringList expected;
    };
    const LimitsCase cases[] = {
        {"the usual limits", {}, {b, c, d}},
        {"entries for Program Files and drive C", {10s, 5}, {b, d}},
        {"entries for Program Files only", {10s, 2}, {d}},
        {"no time", {0ms, 100000}, {}},
    };
    for (const LimitsCase& c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(found(c.limits), c.expected) << c.name;
        if (c.limits.time < 1s) {
            // The check between entries costs a little beyond the budget, not more.
            EXPECT_LT(clock.elapsed(), c.limits.time.count() + 100) << c.name;
        }
    }
}

// Thousands of prefixes, more than the search may read: Genarbo in Program Files of the
// first is found all the same.
TEST_F(WineHome, ManyPrefixesDoNotHideGenarboInProgramFiles) {
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(QDir().mkpath(
            path(QStringLiteral(".local/share/wineprefixes/p%1/drive_c/users").arg(i))));
    touch(QStringLiteral(".wine/") + kPf86 + QStringLiteral("/Genarbo/Genarbo.iniprogram"));
    EXPECT_EQ(found({10s, 4000}),
              QStringList{QStringLiteral(".wine/") + kPf86 + QStringLiteral("/Genarbo")});
}

} // namespace
