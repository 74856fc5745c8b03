// The first start's search for Genarbo on Windows (run under Wine): the program folders and
// the roots of the fixed drives, one and two folders deep, each folder offered once.

#include "profiles/WinePrefixes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Folders of the test's own, under a name no other folder has, removed again.
class GenarboFolders : public ::testing::Test {
protected:
    void TearDown() override {
        for (const QString& folder : made_)
            QDir(folder).removeRecursively();
    }
    // Makes `path` with Genarbo's program file in it; the first folder made below an
    // existing one is removed after the test.
    QString genarboAt(const QString& root, const QString& below) {
        const QString top = root + QStringLiteral("/Tintorel test ") + tag_;
        made_.append(top);
        const QString folder = top + below;
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/GENARBO.iniprogram"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QDir::toNativeSeparators(folder);
    }

    const QString tag_ = QString::number(QRandomGenerator::global()->generate());
    QStringList made_;
};

TEST_F(GenarboFolders, AreFoundInTheProgramFoldersAndOnTheDrivesOnceEach) {
    const QString programFiles = qEnvironmentVariable("ProgramFiles");
    ASSERT_FALSE(programFiles.isEmpty());
    const QString inProgramFiles = genarboAt(programFiles, QString());
    const QString twoDeep = genarboAt(QStringLiteral("C:"), QStringLiteral("/Genarbo"));
    const QString threeDeep = genarboAt(programFiles, QStringLiteral("/a/b"));

    QStringList found;
    for (const profiles::WineGenarbo& genarbo :
         profiles::FindGenarboUnderWine({std::chrono::seconds(5), 1000000}))
        found.append(genarbo.folder);
    EXPECT_EQ(found.count(inProgramFiles), 1); // also two deep below C:\ itself
    EXPECT_EQ(found.count(twoDeep), 1);
    EXPECT_EQ(found.count(threeDeep), 0);
}

} // namespace
