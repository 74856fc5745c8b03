// Genarbo's installation as one value: the folder, its current profile and its profiles.

#include "profiles/GenarboInstallation.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

using profiles::GenarboInstallation;

class Installation : public ::testing::Test {
protected:
    void put(const char* name, const QByteArray& content) {
        writeFile(folder.filePath(QLatin1String(name)), content);
    }
    QString path(const char* name) const {
        return folder.path() + QDir::separator() + QLatin1String(name);
    }
    QTemporaryDir folder;
};

// The current profile's path is the very text of its entry among the profiles, whatever
// case the program file names it in, so that it is found among them by its text.
TEST_F(Installation, CurrentProfileIsItsEntryAmongTheProfiles) {
    const struct {
        std::optional<QByteArray> program; // nothing: no program file
        const char* current;               // nullptr: none
    } cases[] = {
        {"[Profile]\nIni=b.ini\n", "b.ini"},
        {"[Profile]\nIni=A.ini\n", "A.INI"},
        {"[Profile]\nIni=../b.ini\n", nullptr},
        {std::nullopt, nullptr},
    };
    put("A.INI", "");
    put("b.ini", "");
    for (const auto& c : cases) {
        QFile::remove(folder.filePath(QStringLiteral("Genarbo.iniprogram")));
        if (c.program)
            put("Genarbo.iniprogram", *c.program);
        const GenarboInstallation installation = GenarboInstallation::at(folder.path());
        const QString context = QString::fromUtf8(c.program.value_or("no program file"));
        EXPECT_TRUE(installation.known) << context.toStdString();
        EXPECT_EQ(installation.profiles, (QStringList{path("A.INI"), path("b.ini")}))
            << context.toStdString();
        EXPECT_EQ(installation.hasCurrentProfile(), c.current != nullptr) << context.toStdString();
        EXPECT_EQ(installation.currentProfilePath(), c.current ? path(c.current) : QString())
            << context.toStdString();
    }
}

// A folder given with a separator at its end (the root folder, "C:\\", one typed by hand):
// its current profile is still the text of its entry.
TEST_F(Installation, FolderEndingInASeparatorSpellsItsProfileAsItsList) {
    put("a.ini", "");
    put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
    const GenarboInstallation installation =
        GenarboInstallation::at(folder.path() + QDir::separator());
    ASSERT_EQ(installation.profiles.size(), 1);
    EXPECT_EQ(installation.currentProfilePath(), installation.profiles.at(0));
}

TEST(NoInstallation, IsNotKnownAndHoldsNoProfile) {
    for (const QString& folder : {QString(), QStringLiteral("[none]")}) {
        const GenarboInstallation installation = GenarboInstallation::at(folder);
        EXPECT_FALSE(installation.known) << folder.toStdString();
        EXPECT_EQ(installation.folder, QStringLiteral("[none]"));
        EXPECT_FALSE(installation.hasCurrentProfile());
        EXPECT_TRUE(installation.currentProfilePath().isEmpty());
        EXPECT_TRUE(installation.profiles.isEmpty());
    }
}

} // namespace
