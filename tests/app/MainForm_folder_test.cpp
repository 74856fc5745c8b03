// Choosing Genarbo's folder, its current profile and the menu of all profiles.

#include "app/MainFormFixture.h"

#include "controls/ButtonEdit.h"
#include "controls/ColorComboBox.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "util/PathUtils.h"

namespace {

class InstallFolder : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
    }
    void put(const char* name, const QByteArray& content) {
        writeFile(genarbo.filePath(QLatin1String(name)), content);
    }
    void choose(const QString& folder) { chooseFolder(folder); }
    QStringList menuCaptions() const {
        QStringList captions;
        for (QAction* item : profileItems())
            captions << item->text();
        return captions;
    }
    QTemporaryDir genarbo;
};

TEST_F(InstallFolder, ChoosingTheFolderFindsTheCurrentProfileAndTheMenu) {
    put("Genarbo.iniprogram", "[Profile]\nIni=Standaard.ini\n");
    put("Standaard.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("Familie.ini", "");
    put("my.inifile.ini", "");
    const auto before = boxColors();
    choose(genarbo.path());

    EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->text(), genarbo.path());
    EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->toolTip(), genarbo.path());
    EXPECT_EQ(status(1), QStringLiteral("profiel: Standaard"));
    EXPECT_EQ(boxColors(), before); // the colours wait for "Laad kleuren"
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("Familie"), QStringLiteral("my.inifile"),
                                           QStringLiteral("Standaard")}));

    // The folder is known and the current profile is Standaard.ini.
    form->LaadProfielKleuren();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), color::clRed);
}

TEST_F(InstallFolder, ItemsLeaveOutTheProgramFileAndOpenTheirOwnProfiles) {
    put("a.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
    put("z.ini", "[PreferencesScreen]\nColorStandard=clLime\n");
    choose(genarbo.path());
    // The program file is no profile: the menu leaves it out, and each item carries its
    // profile's place among the profiles.
    QList<int> tags;
    for (QAction* item : profileItems())
        tags << item->data().toInt();
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("a"), QStringLiteral("z")}));
    EXPECT_EQ(tags, (QList<int>{0, 1}));
    EXPECT_FALSE(profileItems().at(0)->icon().isNull()); // the folder picture

    form->ProfileMenuClick(profileItems().at(1));
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), color::clLime);
}

TEST_F(InstallFolder, ChoosingAProfileLoadsItWithoutTouchingTheModifiedState) {
    put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
    put("a.ini", "[PreferencesScreen]\nColorStandard=clRed\n");
    put("b.ini", "[PreferencesScreen]\nColorStandard=clLime\n");
    choose(genarbo.path());
    form->ShowModified(true);
    form->ProfileMenuClick(profileItems().at(1));
    EXPECT_EQ(status(1), QStringLiteral("profiel: b"));
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), 0x00FF00);
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));

    // Choosing it again reloads it from the file.
    put("b.ini", "[PreferencesScreen]\nColorStandard=clBlue\n");
    form->ProfileMenuClick(profileItems().at(1));
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), color::clBlue);

    // It is now the current profile: saving goes there.
    chooseColor("cbColorStandard", color::clRed);
    form->BewaarKleureninProfiel();
    EXPECT_TRUE(readFile(genarbo.filePath(QStringLiteral("b.ini"))).contains("ColorStandard=255"));
}

TEST_F(InstallFolder, ProgramFileProblemsGiveNone) {
    // Every rule of the program file is tested on the folder itself; here the window shows
    // what the folder gives, the current profile or "[none]".
    const struct {
        std::optional<QByteArray> content; // nothing: no program file
        const char* profileName;
    } cases[] = {
        {std::nullopt, "[none]"},
        {"[Profile]\nIni=../outside.ini\n", "[none]"},
        {"[Profile]\nIni=STANDAARD.INI\n", "Standaard.ini"},
    };
    put("Standaard.ini", "");
    for (const auto& c : cases) {
        QFile::remove(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")));
        if (c.content)
            put("Genarbo.iniprogram", *c.content);
        choose(genarbo.path());
        EXPECT_EQ(status(1),
                  QStringLiteral("profiel: ") + FileBaseName(QLatin1String(c.profileName)))
            << c.content.value_or("no program file").constData();
    }
    // No current profile: nothing to save into, and no file named "[none]" is made.
    put("Genarbo.iniprogram", "[Profile]\nIni=../x.ini\n");
    choose(genarbo.path());
    form->BewaarKleureninProfiel();
    EXPECT_EQ(messages.value(messages.size() - 1),
              QStringLiteral("er is geen actueel profiel; kies een profiel in menu Profielen"));
    EXPECT_FALSE(QFile::exists(genarbo.filePath(QStringLiteral("[none]"))));
}

TEST_F(InstallFolder, RootFolderCanBeChosen) {
    choose(QStringLiteral("/"));
    EXPECT_EQ(status(1), QStringLiteral("profiel: [none]"));
    choose(QStringLiteral("/"));
    EXPECT_EQ(folderDialogs.last().initial, QStringLiteral("/"));
}

TEST_F(InstallFolder, DialogTitleAndStartFolderFollowTheFirstChoice) {
    nextFolder.reset();
    form->GetGeanrboMap(); // cancelled: nothing changes
    EXPECT_EQ(child<TButtonEdit>("edGenarboMap")->text(), QStringLiteral("[none]"));
    form->LaadProfielKleuren(); // the folder is still unknown
    EXPECT_EQ(messages.size(), 1);
    choose(genarbo.path());
    choose(genarbo.path());
    ASSERT_EQ(folderDialogs.size(), 3);
    EXPECT_EQ(folderDialogs[0].title,
              QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd"));
    EXPECT_EQ(folderDialogs[0].initial, QString());
    EXPECT_EQ(folderDialogs[1].title,
              QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd"));
    EXPECT_EQ(folderDialogs[2].title,
              QStringLiteral("Selecteer de map waarin Genarbo is geinstalleerd"));
    EXPECT_EQ(folderDialogs[2].initial, genarbo.path());
}

} // namespace
