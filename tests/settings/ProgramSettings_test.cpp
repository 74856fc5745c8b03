// The colours picked lately in the program's settings file, beside the other settings.

#include "settings/ProgramSettings.h"

#include "color/RecentPicks.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace settings;

TEST(ProgramSettings, RecentPicksRoundTripThroughTheFileAndLeaveTheRestAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tintorel.ini"));
    EXPECT_EQ(LoadProgramSettings(path).recentPicks, QString()); // no file yet

    const QByteArray before = "[Window]\r\nTop=70\r\nLeft=90\r\n; mine\r\n"
                              "[options]\r\ncGenarboMap=/opt/genarbo\r\n";
    writeFile(path, before);
    color::RecentPicks picks;
    for (const color::TColor c : {0x0000FF, 0xD57B3A, 0x000000})
        picks.add(c);
    SaveRecentPicks(path, picks.toText());

    EXPECT_EQ(readFile(path), before + "RecentPicks=#000000,#3A7BD5,#FF0000\r\n");
    const ProgramSettings read = LoadProgramSettings(path);
    EXPECT_EQ(color::RecentPicks::fromText(read.recentPicks).colors(), picks.colors());
    EXPECT_EQ(read.top, 70);
    EXPECT_EQ(read.installFolder, QStringLiteral("/opt/genarbo"));

    // Saving all the other settings leaves the picks to their own writes.
    ProgramSettings others = read;
    others.recentPicks = QStringLiteral("#FFFFFF");
    SaveProgramSettings(path, others);
    EXPECT_EQ(LoadProgramSettings(path).recentPicks, picks.toText());
}

TEST(ProgramSettings, ADamagedValueGivesTheColoursItStillHolds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tintorel.ini"));
    writeFile(path, "[options]\nRecentPicks = \"#00ff00,,#00FF00,#12,\xe9\xff,#0000FF\"\n"
                    "RecentPicks=#FFFFFF\n");
    EXPECT_EQ(color::RecentPicks::fromText(LoadProgramSettings(path).recentPicks).colors(),
              (QList<color::TColor>{0x00FF00, 0xFF0000}));
}

} // namespace
