// Restore points made by the saves into profiles, and the command that puts them back.

#include "app/MainFormFixture.h"

#include "color/ColorText.h"
#include "platform/ChoiceDialog.h"

#include "ini/SaveChecks.h"

#include <QAction>
#include <QScopeGuard>

namespace {

// Fixture that writes three profiles and a program file naming a.ini into a temporary folder,
// remembers that folder, opens the form, and replaces the choice dialog so each restore records
// what it was shown and answers with nextChoice.
class RestoreCommand : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
        put("a.ini", "[General]\nKeep=a\n[PreferencesScreen]\nColorMale=1\n");
        put("b.ini", "[General]\nKeep=b\n");
        put("c.ini", "[PreferencesScreen]\r\nColorStandard=clWhite\r\n");
        rememberFolder(genarbo.path());
        createForm();
        // The handler is installed after createForm and returns nextChoice as it stands when the
        // dialog opens; an empty optional acts as a cancelled dialog.
        platform::ChoiceDialog::setHandler([this](const QString& label, const QStringList& items) {
            choices.append({label, items});
            return nextChoice;
        });
    }
    void TearDown() override {
        // Resetting to an empty handler means the lambda, which captures this, cannot be called
        // after the fixture is gone.
        platform::ChoiceDialog::setHandler({});
        MainFormFixture::TearDown();
    }
    void put(const char* name, const QByteArray& content) {
        writeFile(genarbo.filePath(QLatin1String(name)), content);
    }
    QByteArray get(const char* name) const {
        return readFile(genarbo.filePath(QLatin1String(name)));
    }
    // A snapshot of all three profiles by file name, compared whole so that any change to any byte
    // of any profile shows.
    std::map<QString, QByteArray> profiles() const {
        std::map<QString, QByteArray> all;
        for (const char* name : {"a.ini", "b.ini", "c.ini"})
            all[QLatin1String(name)] = get(name);
        return all;
    }
    // The dialog is only shown when a restore point exists, so with none the answer set here is
    // never read.
    void restore(std::optional<int> choice) {
        nextChoice = choice;
        action("restoreItem")->trigger();
    }

    struct Choice {
        QString label;
        QStringList items;
    };
    QTemporaryDir genarbo;
    QList<Choice> choices;
    std::optional<int> nextChoice;
};

TEST_F(RestoreCommand, PutsBackTheProfilesOfTheSaveChosenAndLeavesWhatGenarboWrote) {
    const auto original = profiles();
    // With no save yet there is nothing to choose: choices stays empty and only a message appears.
    restore(0);
    EXPECT_TRUE(choices.isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Er is nog geen herstelpunt. Elk bewaren van kleuren in profielen "
                            "maakt er een.")});
    messages.clear();

    // Two saves make two points. The save into all profiles changes three, the later save into the
    // current profile changes one, so newest first the list reads 1 then 3.
    chooseColor("cbColorMale", color::clRed);
    form->BewaarKleureninAlleProfielen();
    chooseColor("cbColorMale", color::clBlue);
    form->BewaarKleureninProfiel();
    ASSERT_NE(profiles(), original);

    // Cancelled: nothing changes.
    const auto saved = profiles();
    restore(std::nullopt);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(profiles(), saved);
    EXPECT_TRUE(messages.isEmpty());

    // Newest first, with the number of profiles each save changed.
    const QStringList& items = choices[0].items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].endsWith(QStringLiteral(", 1 profiel"))) << items[0].toStdString();
    EXPECT_TRUE(items[1].endsWith(QStringLiteral(", 3 profielen"))) << items[1].toStdString();

    // b.ini is changed outside the form after the last save. Choosing item 1, the older point with
    // all three profiles, puts back a.ini and c.ini but leaves b.ini, so the message counts 2.
    put("b.ini", "[General]\nKeep=b\nGenarbo=wrote this\n");
    // The modified mark is cleared first, so status(0) afterwards shows that the restore itself
    // set it.
    form->ShowModified(false);
    restore(1);
    EXPECT_EQ(get("a.ini"), original.at(QStringLiteral("a.ini")));
    EXPECT_EQ(get("c.ini"), original.at(QStringLiteral("c.ini")));
    EXPECT_EQ(get("b.ini"), QByteArray("[General]\nKeep=b\nGenarbo=wrote this\n"));
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Teruggezet: 2 profielen.\nNiet teruggezet, want "
                                         "sindsdien door een ander programma gewijzigd: b.ini.")});
    // The current profile no longer holds the colours shown.
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    EXPECT_TRUE(errors.isEmpty());
}

// The way back comes first: a profile whose old content cannot be kept is not saved, and
// the command stops there.
TEST_F(RestoreCommand, AProfileWhoseOldContentCannotBeKeptIsNotSavedAndTheCommandStops) {
    // A file where the restore points' folder belongs.
    writeFile(home.path() + QStringLiteral("/AInstellingen/Herstelpunten"), "in the way");
    const auto original = profiles();
    chooseColor("cbColorMale", color::clRed);
    action("act_BewaarKleureninAlleProfielen")->trigger();
    // Making the points folder fails because a file sits at its path. The first profile is refused
    // before anything is written, and the command stops, so one error names a.ini and none of the
    // three are saved.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(
        QStringLiteral("Bewaard: 0 van de 3 profielen. Niet bewaard: 3, vanaf a.ini.")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("a.ini is niet bewaard: de oude inhoud")));
    for (const char* name : {"a.ini", "b.ini", "c.ini"})
        EXPECT_EQ(get(name), original.at(QString::fromLatin1(name))) << name;
    // The colours chosen are in no profile, so the form still shows them as modified.
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
}

// Whatever keeps the next record out of the point (a file size limit, a points folder that
// refuses new files, a full disk), every profile that was changed is in the point and the
// rest are as they were; where the disk is too full for the point, the user is asked first.
TEST_F(RestoreCommand, EveryProfileChangedIsInThePointWhateverStopsIt) {
    const QString points = home.path() + QStringLiteral("/AInstellingen/Herstelpunten");
    ASSERT_TRUE(QDir().mkpath(points));
    // Each profile is grown past 20000 bytes so that every record of old content is large. Under
    // the 45000-byte limit the third record does not fit: a.ini and b.ini are saved and c.ini is
    // refused.
    QByteArray large = "[General]\r\n";
    while (large.size() < 20000)
        large += "Setting=a value of Genarbo's own\r\n";
    for (const char* name : {"a.ini", "b.ini", "c.ini"})
        put(name, large + QByteArray(name) + "\r\n");
    const auto original = profiles();
    const QString notKept = QStringLiteral("%1 is niet bewaard: de oude inhoud kon niet in een "
                                           "herstelpunt in %2 worden bewaard");
    const QString stopped = QStringLiteral("\nBewaard: %1 van de 3 profielen. Niet bewaard: %2, "
                                           "vanaf %3.");
    enum class Way { FileSizeLimit, FolderRefusesFiles, DiskFullSaidNo, DiskFullSaidYes };
    for (const Way way :
         {Way::FileSizeLimit, Way::FolderRefusesFiles, Way::DiskFullSaidNo, Way::DiskFullSaidYes}) {
        SCOPED_TRACE(int(way));
        // Every way starts from the same profiles, since an earlier way may have saved some of
        // them.
        for (const auto& [name, content] : original)
            writeFile(genarbo.filePath(name), content);
        errors.clear();
        QStringList questions;
        platform::MessageBoxes::setQuestionHandler([&](const QString& text) {
            questions.append(text);
            return way == Way::DiskFullSaidYes;
        });
        // The guard resets the question handler at the end of every pass, also when continue skips
        // a way.
        const auto answered = qScopeGuard([] { platform::MessageBoxes::setQuestionHandler({}); });
        // Each obstacle lives only in the way that uses it and is reset before the restore below,
        // so the restore runs with nothing in its way.
        std::optional<FileSizeLimit> limit;
        std::optional<ImmutableFolder> immutable;
        std::optional<SmallFileSystem> small;
        switch (way) {
        case Way::FileSizeLimit:
            limit.emplace(45000); // the point's beginning and two records
            break;
        case Way::FolderRefusesFiles:
            immutable.emplace(points);
            if (!immutable->made())
                continue; // no way here to make a folder refuse new files
            break;
        case Way::DiskFullSaidNo:
        case Way::DiskFullSaidYes:
            small.emplace(points);
            if (!small->mounted())
                continue; // mounting a tmpfs needs root
            // The small file system is filled so that it is already too full for the point before
            // any profile is saved.
            small->fill(2000);
            break;
        }
        chooseColor("cbColorMale", way == Way::DiskFullSaidYes ? color::clLime : color::clRed);
        action("act_BewaarKleureninAlleProfielen")->trigger();
        const QStringList names{QStringLiteral("a.ini"), QStringLiteral("b.ini"),
                                QStringLiteral("c.ini")};
        // Counts the profiles whose bytes differ from the start of this pass; each comparison adds
        // 0 or 1.
        int changed = 0;
        for (const QString& name : names)
            changed += readFile(genarbo.filePath(name)) != original.at(name);
        switch (way) {
        case Way::FileSizeLimit:
            // Only c.ini failed, so the error names it and reports 2 saved and 1 not, starting
            // from c.ini.
            EXPECT_EQ(errors, QStringList{notKept.arg(genarbo.filePath(names[2]), points) +
                                          stopped.arg(2).arg(1).arg(names[2])});
            EXPECT_EQ(changed, 2);
            break;
        case Way::FolderRefusesFiles:
            // The folder refuses the very first record, so nothing is saved: 0 of 3, starting from
            // a.ini.
            EXPECT_EQ(errors, QStringList{notKept.arg(genarbo.filePath(names[0]), points) +
                                          stopped.arg(0).arg(3).arg(names[0])});
            EXPECT_EQ(changed, 0);
            break;
        // A full disk asks the user once instead of reporting an error; saying no saves nothing
        // and leaves the form modified.
        case Way::DiskFullSaidNo:
            EXPECT_EQ(questions.size(), 1);
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(changed, 0);
            EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
            break;
        case Way::DiskFullSaidYes:
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions[0].contains(QStringLiteral("Toch bewaren, zonder herstelpunt?")));
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(changed, 3);
            break;
        }
        if (way == Way::FileSizeLimit || way == Way::FolderRefusesFiles) {
            EXPECT_TRUE(questions.isEmpty());
        }
        limit.reset();
        immutable.reset();
        small.reset();
        // Every changed profile comes back from the newest point.
        if (way == Way::FileSizeLimit) {
            // Only this way leaves a point with records, for a.ini and b.ini. Restoring the newest
            // point brings those two back, and c.ini was never changed, so all three match the
            // start.
            restore(0);
            EXPECT_EQ(profiles(), original);
        }
    }
}

} // namespace
