// Reading the colour scheme from a profile file and writing it back.

#include "support/MainFormFixture.h"

#include "controls/FlatCheckBox.h"
#include "controls/VLKColorComboBoxCSS.h"
#include "platform/ColorText.h"
#include "platform/Errors.h"

#include <QFileDevice>

namespace {

class ProfileColorFile : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
        form->FolderKnown = true;
    }
    QString profile(const char* name = "p.ini") const {
        return folder.filePath(QLatin1String(name));
    }
    static QByteArray fixture(const char* name) {
        return readFile(QStringLiteral(TINTOREL_FIXTURES "/profiles/") + QLatin1String(name));
    }
    QTemporaryDir folder;
};

TEST_F(ProfileColorFile, ReadsColourTextsAsTheFileHoldsThem) {
    struct {
        QByteArray value;
        QString schemeText;
        platform::TColor boxColor;
    } cases[] = {
        {"clRed", QStringLiteral("clRed"), 0x0000FF},
        {"$000000FF", QStringLiteral("$000000FF"), 0x0000FF},
        {"\"16711935\"", QStringLiteral("16711935"), 0xFF00FF},
        {"  clwhite  ", QStringLiteral("clwhite"), 0xFFFFFF},
        {"clBtnFace", QStringLiteral("clBtnFace"), platform::ColorToRGB(platform::clBtnFace)},
    };
    for (const auto& c : cases) {
        writeFile(profile(), "[preferencesscreen]\r\ncolortreeroot=" + c.value + "\r\n");
        form->GetColorsFromFile(profile());
        EXPECT_EQ(form->ColorScheme[2], c.schemeText) << c.value.constData();
        EXPECT_EQ(form->ui.cbColorTreeRoot->ColorValue(), c.boxColor) << c.value.constData();
    }
}

TEST_F(ProfileColorFile, MissingSectionsReadAsWhiteAndListsOff) {
    form->ui.cboxInclLists->setChecked(true);
    for (const QByteArray& content : {QByteArray(), QByteArray("[Other]\nColorMale=0\n")}) {
        writeFile(profile(), content);
        form->GetColorsFromFile(profile());
        for (const QString& text : form->ColorScheme)
            EXPECT_EQ(text, QStringLiteral("clWhite"));
        EXPECT_FALSE(form->ui.cboxInclLists->isChecked());
    }
    form->GetColorsFromFile(profile("absent.ini"));
    EXPECT_EQ(form->ColorScheme[10], QStringLiteral("clWhite"));
}

TEST_F(ProfileColorFile, IncludeListsSwitchIsALenientInteger) {
    const struct {
        const char* line;
        bool checked;
    } cases[] = {{"ColorIncludeLists=1", true},     {"ColorIncludeLists=2", true},
                 {"ColorIncludeLists=0x1", true},   {"ColorIncludeLists=$10", true},
                 {"ColorIncludeLists=0", false},    {"ColorIncludeLists=", false},
                 {"ColorIncludeLists=true", false}, {"Other=1", false}};
    for (const auto& c : cases) {
        form->ui.cboxInclLists->setChecked(!c.checked);
        writeFile(profile(), QByteArray("[PreferencesScreen]\n") + c.line + "\n");
        form->GetColorsFromFile(profile());
        EXPECT_EQ(form->ui.cboxInclLists->isChecked(), c.checked) << c.line;
    }
}

TEST_F(ProfileColorFile, ANonColourEndsTheReadingAtItsKey) {
    form->ResetKleuren();
    const ColorSchemeTexts before = form->ColorScheme;
    const platform::TColor box4 = form->ui.cbColorSelection->ColorValue();
    writeFile(profile(), "[PreferencesScreen]\nColorStandard=clRed\nColorAncestors=clLime\n"
                         "ColorTreeRoot=clBlue\nColorDescendants=groen\nColorSelection=clRed\n"
                         "ColorIncludeLists=1\n");
    try {
        form->GetColorsFromFile(profile());
        FAIL() << "no error";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("''groen'' is not a valid integer value"));
    }
    EXPECT_EQ(form->ColorScheme[0], QStringLiteral("clRed"));
    EXPECT_EQ(form->ui.cbColorTreeRoot->ColorValue(), platform::clBlue);
    EXPECT_EQ(form->ColorScheme[3], QStringLiteral("groen")); // kept as the file has it
    EXPECT_EQ(form->ColorScheme[4], before[4]);
    EXPECT_EQ(form->ui.cbColorSelection->ColorValue(), box4);
    EXPECT_FALSE(form->ui.cboxInclLists->isChecked());
}

TEST_F(ProfileColorFile, WritingChangesOnlyTheTwelveValues) {
    // Values that stay the same keep their lines as they are (spacing, quotes).
    const QByteArray original = fixture("Standaard.ini");
    writeFile(profile(), original);
    form->ResetKleuren();
    form->ui.cboxInclLists->setChecked(true);
    form->ui.cbColorTreeRoot->setColorValue(platform::clBlue);
    form->WriteColorsToFile(profile());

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
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProfileColorFile, MissingSwitchIsAddedAtTheEndOfItsSection) {
    writeFile(profile(), fixture("NoIncludeLists.ini"));
    form->ResetKleuren();
    form->WriteColorsToFile(profile());
    EXPECT_EQ(readFile(profile()),
              "[PreferencesScreen]\nColorStandard=0\nColorAncestors=7798844\nColorTreeRoot=255\n"
              "ColorDescendants=32768\nColorSelection=15263976\nColorFrame=13883868\n"
              "ColorPrimary=16777211\nColorSecondary=15793151\nZoom=100\nColorIncludeLists=0\n\n"
              "# commentaar blijft onder de sectie\n[Other]\nA=1\n"
              "[PreferencesReportGraphic]\nColorMale=13434879\nColorFemale=16764159\n"
              "ColorUnknown=16777215\n");
}

TEST_F(ProfileColorFile, NewFileHoldsTheTwelveKeysInOrder) {
    form->ResetKleuren();
    form->WriteColorsToFile(profile("new.palt"));
    EXPECT_EQ(readFile(profile("new.palt")),
              "[PreferencesScreen]\r\nColorStandard=0\r\nColorAncestors=7798844\r\n"
              "ColorTreeRoot=255\r\nColorDescendants=32768\r\nColorSelection=15263976\r\n"
              "ColorFrame=13883868\r\nColorPrimary=16777211\r\nColorSecondary=15793151\r\n"
              "ColorIncludeLists=0\r\n[PreferencesReportGraphic]\r\nColorMale=13434879\r\n"
              "ColorFemale=16764159\r\nColorUnknown=16777215\r\n");
}

TEST_F(ProfileColorFile, ReadingThenWritingGivesColourNumbers) {
    writeFile(profile(), "[PreferencesScreen]\nColorTreeRoot=clRed\nColorStandard=clBtnFace\n");
    form->GetColorsFromFile(profile());
    form->DoAllColors();
    form->WriteColorsToFile(profile());
    const platform::TColor face = platform::ColorToRGB(platform::clBtnFace);
    const QByteArray written = readFile(profile());
    EXPECT_TRUE(written.contains("\nColorTreeRoot=255\n")) << written.constData();
    EXPECT_TRUE(written.contains("\nColorStandard=" + QByteArray::number(face) + "\n"));
}

TEST_F(ProfileColorFile, TransparentIsWrittenAsItsNumber) {
    form->ResetKleuren();
    form->ui.cbColorFrame->setColorValue(0x00FDFEE2);
    ASSERT_EQ(form->ui.cbColorFrame->HTMLcolor(), QStringLiteral("transparent"));
    form->WriteColorsToFile(profile());
    EXPECT_TRUE(readFile(profile()).contains("\r\nColorFrame=16645858\r\n"));
}

TEST_F(ProfileColorFile, ReadOnlyFileFailsBeforeAnyKey) {
    const QByteArray original = fixture("Standaard.ini");
    writeFile(profile(), original);
    QFile(profile()).setPermissions(QFileDevice::ReadOwner);
    form->ResetKleuren();
    try {
        form->WriteColorsToFile(profile());
        ADD_FAILURE() << "no error";
    } catch (const platform::EIniFileException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + profile());
    }
    QFile(profile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(profile()), original);
}

TEST_F(ProfileColorFile, AColourThatCannotBeConvertedStopsTheWritingAtItsKey) {
    writeFile(profile(), "[PreferencesScreen]\nColorStandard=1\nColorAncestors=1\n"
                         "ColorTreeRoot=1\nColorDescendants=1\nColorSelection=1\n");
    form->ResetKleuren();
    form->ui.cbColorDescendants->setHTMLcolor(QStringLiteral("#FF0000XYZ"));
    EXPECT_THROW(form->WriteColorsToFile(profile()), platform::EConvertError);
    EXPECT_EQ(readFile(profile()), "[PreferencesScreen]\nColorStandard=0\nColorAncestors=7798844\n"
                                   "ColorTreeRoot=255\nColorDescendants=1\nColorSelection=1\n");
}

TEST_F(ProfileColorFile, NoFolderKnownRefusesAndTouchesNoFile) {
    form->FolderKnown = false;
    writeFile(profile(), "[PreferencesScreen]\nColorStandard=clRed\n");
    const ColorSchemeTexts before = form->ColorScheme;
    form->GetColorsFromFile(profile());
    form->WriteColorsToFile(profile());
    form->WriteColorsToFile(profile("created.ini"));
    EXPECT_EQ(messages,
              QStringList(3, QStringLiteral("eerst de map van Genarbo zoeken en vastleggen")));
    EXPECT_EQ(form->ColorScheme, before);
    EXPECT_EQ(readFile(profile()), "[PreferencesScreen]\nColorStandard=clRed\n");
    EXPECT_FALSE(QFile::exists(profile("created.ini")));
}

} // namespace
