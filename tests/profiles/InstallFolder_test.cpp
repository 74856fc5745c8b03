// Choosing Genarbo's folder, its current profile and the menu of all profiles.

#include "support/MainFormFixture.h"

#include "controls/ExButtonEdit.h"
#include "controls/VLKColorComboBoxCSS.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// Runs the main form's folder choice with a temporary folder standing in for Genarbo's
// installation.
class InstallFolder : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
    }
    void put(const char* name, const QByteArray& content) {
        writeFile(genarbo.filePath(QLatin1String(name)), content);
    }
    // nextFolder is the answer the fixture's folder dialog gives; GetGeanrboMap then reads the
    // folder's program file and fills the profile menu.
    void choose(const QString& folder) {
        nextFolder = folder;
        form->GetGeanrboMap();
    }
    // The captions of the Profielen1 menu's items, in menu order.
    QStringList menuCaptions() const {
        QStringList captions;
        for (QAction* item : form->ui.Profielen1->actions())
            captions << item->text();
        return captions;
    }
    QTemporaryDir genarbo;
};

// Captions are the file names without ".ini", sorted by name, so "my.inifile" keeps its inner
// ".inifile".
TEST_F(InstallFolder, ChoosingTheFolderFindsTheCurrentProfileAndTheMenu) {
    put("Genarbo.iniprogram", "[Profile]\nIni=Standaard.ini\n");
    put("Standaard.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("Familie.ini", "");
    put("my.inifile.ini", "");
    const ColorSchemeTexts before = form->ColorScheme;
    choose(genarbo.path());

    EXPECT_TRUE(form->FolderKnown);
    EXPECT_EQ(form->ui.edGenarboMap->text(), genarbo.path());
    EXPECT_EQ(form->ui.edGenarboMap->toolTip(), genarbo.path());
    // The profile path is the folder joined to the name read from the program file.
    EXPECT_EQ(form->ProfilePath, genarbo.path() + QStringLiteral("/Standaard.ini"));
    EXPECT_EQ(form->ui.StatusPanels[1]->text(), QStringLiteral("profiel: Standaard"));
    EXPECT_EQ(form->ColorScheme, before); // the colours wait for "Laad kleuren"
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("ongewijzigd"));
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("Familie"), QStringLiteral("my.inifile"),
                                           QStringLiteral("Standaard")}));
}

TEST_F(InstallFolder, ItemsCarryTheirFilesIndexNotTheirMenuPosition) {
    put("a.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
    put("z.ini", "[PreferencesScreen]\nColorStandard=clLime\n");
    choose(genarbo.path());
    // "*.ini" does not find the program file here; where a search does (short names),
    // the menu leaves it out and the later items keep their files' indexes.
    form->ProfileList.insert(1, genarbo.filePath(QStringLiteral("GENARBO.INIPROGRAM")));
    form->FillProfileMenu();
    QList<int> tags;
    for (QAction* item : form->ui.Profielen1->actions())
        tags << item->data().toInt();
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("a"), QStringLiteral("z")}));
    EXPECT_EQ(tags, (QList<int>{0, 2}));
    EXPECT_FALSE(form->ui.Profielen1->actions().at(0)->icon().isNull()); // the folder picture

    // The second item, z, loads ProfileList[2] by its tag, which gives clLime.
    form->ProfileMenuClick(form->ui.Profielen1->actions().at(1));
    EXPECT_EQ(form->ColorScheme[0], QStringLiteral("clLime"));
}

TEST_F(InstallFolder, ChoosingAProfileLoadsItWithoutTouchingTheModifiedState) {
    put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
    put("a.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("b.ini", "[PreferencesScreen]\nColorStandard=clLime\n");
    choose(genarbo.path());
    // The modified mark set here must survive the profile load below.
    form->ShowModified(true);
    form->ProfileMenuClick(form->ui.Profielen1->actions().at(1));
    EXPECT_EQ(form->ProfilePath, genarbo.path() + QStringLiteral("/b.ini"));
    EXPECT_EQ(form->ProfileName, QStringLiteral("b.ini"));
    EXPECT_EQ(form->ui.StatusPanels[1]->text(), QStringLiteral("profiel: b"));
    EXPECT_EQ(form->ColorScheme[0], QStringLiteral("clLime"));
    // clLime, read from the file, comes out as 0x00FF00 in the colour box.
    EXPECT_EQ(form->ui.cbColorStandard->ColorValue(), 0x00FF00);
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("gewijzigd"));

    // Choosing it again reloads it from the file.
    put("b.ini", "[PreferencesScreen]\nColorStandard=clBlue\n");
    form->ProfileMenuClick(form->ui.Profielen1->actions().at(1));
    EXPECT_EQ(form->ColorScheme[0], QStringLiteral("clBlue"));

    // With Creating set, the click is dropped and b.ini stays the profile.
    form->Creating = true; // clicks while the window is created are ignored
    form->ProfileMenuClick(form->ui.Profielen1->actions().at(0));
    EXPECT_EQ(form->ProfileName, QStringLiteral("b.ini"));
}

// The same program files as the folder reading's own tests, now gone through the form's folder
// choice.
TEST_F(InstallFolder, ProgramFileProblemsGiveNone) {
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
        QFile::remove(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")));
        if (c.content)
            put("Genarbo.iniprogram", *c.content);
        choose(genarbo.path());
        EXPECT_EQ(form->ProfileName, QLatin1String(c.profileName))
            << c.content.value_or("no program file").constData();
    }
    put("Genarbo.iniprogram", "[Profile]\nIni=../x.ini\n");
    choose(genarbo.path());
    // A refused name still leaves a path: the folder joined to "[none]".
    EXPECT_EQ(form->ProfilePath, genarbo.path() + QStringLiteral("/[none]"));
    EXPECT_EQ(form->ui.StatusPanels[1]->text(), QStringLiteral("profiel: [none]"));
}

TEST_F(InstallFolder, RootFolderGivesAProfilePathWithTwoSeparators) {
    choose(QStringLiteral("/"));
    EXPECT_EQ(form->InstallFolder, QStringLiteral("/"));
    // The root already ends in "/", and the form adds another before the name.
    EXPECT_EQ(form->ProfilePath, QStringLiteral("//[none]"));
}

TEST_F(InstallFolder, DialogTitleAndStartFolderFollowTheFirstChoice) {
    // With no answer the dialog counts as cancelled.
    nextFolder.reset();
    form->GetGeanrboMap(); // cancelled: nothing changes
    EXPECT_FALSE(form->FolderKnown);
    EXPECT_EQ(form->ui.edGenarboMap->text(), QStringLiteral("[none]"));
    choose(genarbo.path());
    choose(genarbo.path());
    // One dialog per GetGeanrboMap call: the cancelled one and the two choices.
    ASSERT_EQ(folderDialogs.size(), 3);
    EXPECT_EQ(folderDialogs[0].title,
              QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd"));
    EXPECT_EQ(folderDialogs[0].initial, QString());
    EXPECT_EQ(folderDialogs[1].title,
              QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd"));
    // Only once a folder is known does the title begin with a capital, and the dialog opens at
    // that folder.
    EXPECT_EQ(folderDialogs[2].title,
              QStringLiteral("Selecteer de map waarin Genarbo is geinstalleerd"));
    EXPECT_EQ(folderDialogs[2].initial, genarbo.path());
}

} // namespace
