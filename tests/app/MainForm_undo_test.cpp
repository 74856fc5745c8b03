// Undo and redo of the scheme's changes, and the modified state they leave.

#include "app/MainFormFixture.h"

#include "color/ColorText.h"
#include "platform/ChoiceDialog.h"
#include "platform/ColorDialog.h"
#include "profiles/ProfileColorFile.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace {

using Colors = std::array<color::TColor, color::kSlotCount>;

class Undo : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        writeFile(genarbo.filePath(QStringLiteral("Genarbo.iniprogram")), "[Profile]\nIni=p.ini\n");
        writeFile(genarbo.filePath(QStringLiteral("p.ini")),
                  "[PreferencesScreen]\nColorTreeRoot=clRed\nColorIncludeLists=0\n");
        writeFile(files.filePath(QStringLiteral("herfst.palt")),
                  "[PreferencesScreen]\nColorStandard=clYellow\nColorIncludeLists=1\n");
        rememberFolder(genarbo.path());
        createForm();
    }
    void TearDown() override {
        platform::ColorDialog::setHandler({});
        MainFormFixture::TearDown();
    }

    struct Scheme {
        Colors colors;
        bool includeLists;
        bool operator==(const Scheme& o) const {
            return colors == o.colors && includeLists == o.includeLists;
        }
    };
    // The scheme as the window shows i
    Scheme shown() const { return {boxColors(), check("cboxInclLists")->isChecked()}; }
    QString undoText() const { return action("undoItem")->text(); }
    QString redoText() const { return action("redoItem")->text(); }
    void undo() const { action("undoItem")->trigger(); }
    void redo() const { action("redoItem")->trigger(); }
    // A box pressed as the user presses it, so that the slot menu's commands act on i
    void press(const char* name) const {
        QTest::mousePress(box(name), Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(box(name), Qt::RightButton, {}, QPoint(5, 5));
    }
    // One move through the box's list from the keyboard, as the box has the focus.
    void moveDown(const char* name) const { QTest::keyClick(box(name), Qt::Key_Down); }

    QTemporaryDir genarbo;
    QTemporaryDir files;
};

TEST_F(Undo, EveryKindOfChangeIsOneStepBackAndForth) {
    struct Case {
        const char* change;
        std::function<void()> make;
        QString step;
    };
    const Case cases[] = {
        {"chosen in a box", [this] { chooseColor("cbColorMale", color::clRed); },
         QStringLiteral("kleur man")},
        {"pasted",
         [this] {
             QGuiApplication::clipboard()->setText(QStringLiteral("#123456"));
             press("cbColorFemale");
             action("pastefromclipboard1")->trigger();
         },
         QStringLiteral("kleur vrouw")},
        {"from the colour dialog",
         [this] {
             platform::ColorDialog::setHandler(
                 [](const QColor&) -> std::optional<QColor> { return QColor(0x56, 0x34, 0x12); });
             press("cbColorUnknown");
             action("CustomColor1")->trigger();
         },
         QStringLiteral("kleur onbekend")},
        {"standard colours", [this] { action("act_ResetKleurennaarDefault")->trigger(); },
         QStringLiteral("standaard Genarbo kleuren")},
        {"palette loaded",
         [this] {
             nextFile =
                 platform::FileDialogAnswer{files.filePath(QStringLiteral("herfst.palt")), 0};
             action("act_LaadPaletteKleuren")->trigger();
         },
         QStringLiteral("laden van herfst")},
        {"profile loaded",
         [this] {
             chooseColor("cbColorTreeRoot", color::clBlue);
             action("act_LaadProfielKleuren")->trigger();
         },
         QStringLiteral("laden van p")},
        {"lists switched", [this] { check("cboxInclLists")->setChecked(true); },
         QStringLiteral("inclusief lijsten")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        createForm();
        EXPECT_FALSE(action("undoItem")->isEnabled()); // the start is not a step
        EXPECT_EQ(undoText(), QStringLiteral("Ongedaan maken"));
        c.make();
        const Scheme after = shown();
        ASSERT_TRUE(action("undoItem")->isEnabled());
        EXPECT_EQ(undoText(), QStringLiteral("Ongedaan maken: ") + c.step);
        undo();
        const Scheme before = shown();
        EXPECT_FALSE(before == after);
        EXPECT_EQ(redoText(), QStringLiteral("Opnieuw: ") + c.step);
        redo();
        EXPECT_TRUE(shown() == after);
        undo();
        EXPECT_TRUE(shown() == before);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(Undo, TheStepBackPutsTheSchemeEverywhereTheWindowShowsIt) {
    // A profile without the key reads it as white.
    chooseColor("cbColorMale", color::clRed);
    undo();
    // The model's sample and the scheme that a save writes follow, not only the box.
    EXPECT_EQ(color::FromQColor(child<QLabel>("pnColorMale")->palette().color(QPalette::Window)),
              color::clWhite);
    form->BewaarKleureninProfiel();
    EXPECT_TRUE(
        readFile(genarbo.filePath(QStringLiteral("p.ini"))).contains("\nColorMale=16777215\n"));
}

TEST_F(Undo, MovesThroughOneBoxsListAreOneStep) {
    const color::TColor start = box("cbColorStandard")->ColorValue();
    for (int i = 0; i < 3; ++i)
        moveDown("cbColorStandard");
    const color::TColor third = box("cbColorStandard")->ColorValue();
    ASSERT_NE(third, start);
    undo();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), start);
    EXPECT_FALSE(action("undoItem")->isEnabled());
    redo();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), third);

    // Pressed again: a new series. Another box: a step of its own.
    QTest::mousePress(box("cbColorStandard"), Qt::LeftButton, {}, QPoint(5, 5));
    box("cbColorStandard")->hidePopup();
    moveDown("cbColorStandard");
    moveDown("cbColorMale");
    undo();
    undo();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), third);
    undo();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), start);

    // A series that comes back to where it began leaves nothing to undo.
    redo();
    const color::TColor male = box("cbColorMale")->ColorValue();
    moveDown("cbColorMale");
    QTest::keyClick(box("cbColorMale"), Qt::Key_Up);
    EXPECT_EQ(box("cbColorMale")->ColorValue(), male);
    undo();
    EXPECT_EQ(box("cbColorStandard")->ColorValue(), start);
}

TEST_F(Undo, BackAtTheSchemeLoadedOrSavedItIsUnmodifiedAgain) {
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    chooseColor("cbColorMale", color::clRed);
    chooseColor("cbColorFemale", color::clBlue);
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    undo();
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    undo();
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    redo();
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));

    form->BewaarKleureninProfiel();
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    undo(); // before the save: the red man alone
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    redo();
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));

    // A new change after stepping back: the saved scheme can no longer be reached.
    undo();
    chooseColor("cbColorUnknown", color::clRed);
    undo();
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
}

// "ongewijzigd" is a promise that the current profile holds the scheme shown: whatever the
// user does in whatever order (change, save, load, choose a profile, load a palette,
// restore, undo, redo), the promise holds after every step. Random sequences, with the two
// that once broke it.
TEST_F(Undo, UnmodifiedAlwaysMeansTheCurrentProfileHoldsTheScheme) {
    writeFile(genarbo.filePath(QStringLiteral("Familie.ini")),
              "[PreferencesScreen]\nColorMale=clBlue\nColorIncludeLists=1\n");
    form.reset();
    createForm();
    platform::ChoiceDialog::setHandler([](const QString&, const QStringList&) { return 0; });
    const auto noChoices = qScopeGuard([] { platform::ChoiceDialog::setHandler({}); });
    enum Step { Change, Save, Load, Choose, Palette, Restore, UndoStep, RedoStep, kSteps };
    const char* const names[] = {"change",  "save",    "load", "choose",
                                 "palette", "restore", "undo", "redo"};
    int colour = 0;
    const auto take = [&](Step step) {
        switch (step) {
        case Change:
            chooseColor("cbColorMale", color::TColor(0x010101 * (++colour % 200)));
            break;
        case Save:
            form->BewaarKleureninProfiel();
            break;
        case Load:
            form->LaadProfielKleuren();
            break;
        case Choose: {
            const QList<QAction*> items = profileItems();
            for (QAction* item : items)
                if (!item->isChecked()) {
                    item->trigger();
                    break;
                }
            break;
        }
        case Palette:
            nextFile = platform::FileDialogAnswer{files.filePath(QStringLiteral("herfst.palt")), 1};
            form->LoadColorPalette();
            break;
        case Restore:
            action("restoreItem")->trigger();
            break;
        case UndoStep:
            undo();
            break;
        case RedoStep:
            redo();
            break;
        case kSteps:
            break;
        }
    };
    const auto holdsTheScheme = [&] {
        const QString name = status(1).mid(QStringLiteral("profiel: ").size());
        const profiles::ProfileColors held =
            profiles::ReadProfileColors(genarbo.filePath(name + QStringLiteral(".ini")));
        return Scheme{colorsOf(held.texts), held.includeLists} == shown();
    };
    QList<QList<Step>> sequences{{Change, Save, Restore, Change, UndoStep},
                                 {Change, Choose, UndoStep, UndoStep}};
    QRandomGenerator random(20261217);
    for (int i = 0; i < 60; ++i) {
        QList<Step> steps;
        for (int n = 0; n < 8; ++n)
            steps.append(Step(random.bounded(int(kSteps))));
        sequences.append(steps);
    }
    for (const QList<Step>& steps : sequences) {
        QString done;
        for (const Step step : steps) {
            take(step);
            done += QLatin1String(names[step]) + QLatin1Char(' ');
            if (status(0).startsWith(QStringLiteral("ongewijzigd"))) {
                ASSERT_TRUE(holdsTheScheme()) << done.toStdString();
            }
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
