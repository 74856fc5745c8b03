// The scheme's readability where the user works: the count in status panel 2, live; the
// list of the pairs; the model as seen with a colour-vision deficiency.

#include "app/ReadabilityFixture.h"

#include "color/ColorVision.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "platform/ErrorBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

using Readability = ReadabilityFixture;

const color::TColor kNavy = 0x800000;

TEST_F(Readability, StatusPanelCountsTheWeakPairsAsTheSchemeAndSwitchesChange) {
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"));
    EXPECT_TRUE(child<QLabel>("StatusPanel2")->isVisibleTo(form.get()));

    // A dark selection under the dark texts: the standard text and the three relations.
    chooseColor("cbColorSelection", kNavy);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 4 problemen"));
    // Without the relations only the standard text is drawn on the selection.
    check("cboxReferentie")->setChecked(false);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 1 probleem"));
    check("cboxReferentie")->setChecked(true);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 4 problemen"));
    chooseColor("cbColorSelection", color::clWhite);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"));

    // The secondary input colour carries the window text; with "inclusief lijsten" it is
    // also the lists' background under the four texts.
    chooseColor("cbColorSecondary", kNavy);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 1 probleem"));
    check("cboxInclLists")->setChecked(true);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 5 problemen"));

    // Genarbo's own colours after a reset: its red reference person and green descendants
    // read poorly on its light selection and on the lists' grey, and its light yellow for
    // men is close to the white of unknown sex with tritanopia.
    check("cboxInclLists")->setChecked(false);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 1 probleem"));
    form->ResetKleuren();
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 5 problemen"));
}

// The texts a label shows each time it is painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            texts.append(static_cast<QLabel*>(watched)->text());
        return false;
    }
};

TEST_F(Readability, TheFirstCountWaitsForTheWindowsFirstFrame) {
    // A window that starts: its scheme set while it is made, then shown.
    form.reset();
    createForm();
    QLabel* panel = child<QLabel>("StatusPanel2");
    PaintedTexts painted(panel);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(!painted.texts.isEmpty());
    EXPECT_EQ(painted.texts.first(), QString());
    QTRY_COMPARE(panel->text(), QStringLiteral("leesbaarheid: 5 problemen"));
}

TEST_F(Readability, ASchemeTextThatIsNoColorShowsUnknownAndThrowsNothing) {
    // A palette of the readable scheme whose report colour for women is no colour: the
    // scheme takes the text, and the recolouring reports it.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("p.palt"));
    QByteArray content;
    for (int slot = 0; slot < color::kSlotCount; ++slot) {
        const color::ColorSlot& s = color::kColorSlots[slot];
        if (slot == color::kStandardText || slot == color::kScreenSlots)
            content += "[" + QByteArray(s.section) + "]\n";
        content += s.key + QByteArray("=") +
                   (slot == color::kFemaleBox ? QByteArray("roze")
                                              : QByteArray::number(html(kReadableScheme[slot]))) +
                   "\n";
    }
    writeFile(path, content);
    nextFile = platform::FileDialogAnswer{path, 1};
    platform::RunGuarded(form.get(), [this] { form->LoadColorPalette(); });
    EXPECT_EQ(errors, QStringList{QStringLiteral("''roze'' is not a valid integer value")});
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: onbekend"));
    form->OpenReadabilityList();
    ASSERT_NE(rows(), nullptr);
    EXPECT_EQ(rows()->topLevelItemCount(), 0);
    EXPECT_EQ(errors.size(), 1);

    // The user picks a colour: the scheme is whole again and measured.
    chooseColor("cbColorFemale", html("#FFA0C0"));
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"));
    EXPECT_EQ(rows()->topLevelItemCount(), 22);
}

TEST_F(Readability, TheListNamesThePairsWeakestFirstAndFollowsTheScheme) {
    // Red for the reference person on a black selection: 5.25 : 1 with normal vision, too
    // dark with protanopia; the other texts on black fail for every vision, and red on the
    // lists' light grey too.
    chooseColor("cbColorTreeRoot", color::clRed);
    chooseColor("cbColorSelection", color::clBlack);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 5 problemen"));
    form->OpenReadabilityList();
    ASSERT_NE(rows(), nullptr);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->windowTitle(), QStringLiteral("Leesbaarheid"));
    ASSERT_EQ(rows()->topLevelItemCount(), 22);

    const QString everyone = QStringLiteral("normaal zicht, protanopie, deuteranopie, tritanopie");
    const struct {
        const char* pair;
        const char* colors;
        const char* measure;
        QString weakFor;
    } expected[] = {
        {"standaard tekstkleur op achtergrond selectie", "#000000, #000000",
         "1,0 : 1 (normaal zicht)", everyone},
        {"voorgeslacht op achtergrond selectie", "#0000FF, #000000", "2,4 : 1 (normaal zicht)",
         everyone},
        {"referentiepersoon op achtergrond selectie", "#FF0000, #000000", "3,2 : 1 (protanopie)",
         QStringLiteral("protanopie")},
        {"nageslacht referentie op achtergrond selectie", "#006000, #000000",
         "2,5 : 1 (deuteranopie)", everyone},
        // Protanopia darkens red: on light grey that reads better.
        {"referentiepersoon op lichtgrijze lijstachtergrond", "#FF0000, #F0F0F0",
         "2,8 : 1 (deuteranopie)", QStringLiteral("normaal zicht, deuteranopie, tritanopie")},
        {"standaard tekstkleur op lichtgrijze lijstachtergrond", "#000000, #F0F0F0",
         "18,4 : 1 (normaal zicht)", QString()},
        {"man naast vrouw", "#FFE070, #FFA0C0", nullptr, QString()},
    };
    for (const auto& e : expected) {
        QTreeWidgetItem* found = row(e.pair);
        ASSERT_NE(found, nullptr) << e.pair;
        EXPECT_EQ(found->toolTip(1), QLatin1String(e.colors)) << e.pair;
        if (e.measure)
            EXPECT_EQ(found->text(2), QLatin1String(e.measure)) << e.pair;
        else
            EXPECT_TRUE(found->text(2).startsWith(QStringLiteral("ΔE "))) << e.pair;
        EXPECT_EQ(found->text(3), e.weakFor) << e.pair;
        // The five weak pairs come first.
        EXPECT_EQ(rows()->indexOfTopLevelItem(found) < 5, !e.weakFor.isEmpty()) << e.pair;
    }
    // The swatches: the text colour left, its background right.
    const QImage swatches =
        row("referentiepersoon op achtergrond selectie")->icon(1).pixmap(32, 14).toImage();
    EXPECT_EQ(swatches.pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(swatches.pixelColor(25, 7), QColor(Qt::black));
    EXPECT_EQ(child<QLabel>("ReadabilitySummary")->text(),
              QStringLiteral("5 van de 22 paren zijn te zwak."));

    // Open beside the window, it follows the scheme: red stays weak on white (3.998 : 1).
    chooseColor("cbColorSelection", color::clWhite);
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 2 problemen"));
    EXPECT_EQ(row("standaard tekstkleur op achtergrond selectie")->text(3), QString());
    EXPECT_EQ(row("referentiepersoon op achtergrond selectie")->text(2),
              QStringLiteral("3,1 : 1 (deuteranopie)"));
    EXPECT_EQ(child<QLabel>("ReadabilitySummary")->text(),
              QStringLiteral("2 van de 22 paren zijn te zwak."));
}

TEST_F(Readability, TheStatusPanelAndTheMenuOpenTheOneList) {
    QTest::mouseClick(child<QLabel>("StatusPanel2"), Qt::LeftButton);
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(child<QLabel>("ReadabilitySummary")->text(),
              QStringLiteral("Alle 22 paren zijn goed."));
    list()->close();

    // Made once, shown again as the scheme stands now: without the relations, the
    // standard text alone on a dark selection.
    check("cboxReferentie")->setChecked(false);
    chooseColor("cbColorSelection", kNavy);
    action("readabilityItem")->trigger();
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(form->findChildren<ReadabilityDialog*>().size(), 1);
    EXPECT_EQ(child<QLabel>("ReadabilitySummary")->text(),
              QStringLiteral("1 van de 11 paren is te zwak."));

    // The commands stand together at the end of menu "Kleuren", behind a separator.
    const QList<QAction*> items = menu("Kleuren1")->actions();
    ASSERT_GE(items.size(), 6);
    EXPECT_TRUE(items[items.size() - 6]->isSeparator());
    EXPECT_EQ(items[items.size() - 5], action("readabilityItem"));
    EXPECT_EQ(items[items.size() - 4], action("strictReadabilityItem"));
    EXPECT_EQ(items[items.size() - 3], action("makeReadableItem"));
    EXPECT_EQ(items[items.size() - 2]->menu(), menu("schemesMenu"));
    EXPECT_EQ(items.last()->menu(), menu("viewAsMenu"));
}

TEST_F(Readability, TheStrictLimitIsSwitchedInTheMenuNamedInTheListAndRemembered) {
    QAction* strict = action("strictReadabilityItem");
    EXPECT_EQ(strict->text(), QStringLiteral("Strenge leesbaarheid (7 : 1)"));
    EXPECT_FALSE(strict->isChecked()); // off by default
    form->OpenReadabilityList();
    EXPECT_TRUE(child<QLabel>("ReadabilityLimits")->text().contains(QStringLiteral("4,5 : 1")));

    // The red of the reference person, among others, reads 6.5 : 1 on the lists' grey.
    strict->trigger();
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 6 problemen"));
    ASSERT_NE(row("referentiepersoon op lichtgrijze lijstachtergrond"), nullptr);
    EXPECT_TRUE(row("referentiepersoon op lichtgrijze lijstachtergrond")
                    ->text(3)
                    .startsWith(QStringLiteral("normaal zicht")));
    EXPECT_TRUE(child<QLabel>("ReadabilityLimits")->text().contains(QStringLiteral("7,0 : 1")));
    EXPECT_TRUE(readFile(settingsPath()).contains("StrictReadability=1"));

    // The next start takes it up again.
    closeForm();
    createForm();
    EXPECT_TRUE(action("strictReadabilityItem")->isChecked());
    action("strictReadabilityItem")->trigger();
    EXPECT_TRUE(readFile(settingsPath()).contains("StrictReadability=0"));
}

TEST_F(Readability, AProposalOfTheListGoesIntoItsSlotAsOneStepBack) {
    form->ResetKleuren();
    form->ShowModified(false);
    form->OpenReadabilityList();
    QCoreApplication::processEvents();
    QTreeWidgetItem* green = row("nageslacht referentie op lichtgrijze lijstachtergrond");
    ASSERT_NE(green, nullptr);
    // Genarbo's green, darker: it passes on the grey, on the selection and in the events
    // list for every vision, and stays apart from the black text.
    EXPECT_EQ(green->text(4), QStringLiteral("nageslacht referentie: #0F7500 (ΔE 3,7)"));
    EXPECT_EQ(green->childCount(), 4); // a measure for each vision of the screens
    EXPECT_EQ(green->child(1)->text(0), QStringLiteral("protanopie"));
    EXPECT_EQ(green->child(1)->text(3), QStringLiteral("te zwak"));
    EXPECT_EQ(row("man naast onbekend")->childCount(), 5); // and grey for the reports

    auto* use = list()->findChild<QPushButton*>(QStringLiteral("ReadabilityUseProposal"));
    ASSERT_NE(use, nullptr);
    EXPECT_FALSE(use->isEnabled()); // nothing selected yet
    rows()->setCurrentItem(green);
    EXPECT_TRUE(use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(slotBox(color::kDescendantsText)->ColorValue(), html("#0F7500"));
    EXPECT_EQ(child<QLabel>("pnKind1")->palette().color(QPalette::WindowText),
              QColor(0x0F, 0x75, 0x00));
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 3 problemen"));
    EXPECT_EQ(action("undoItem")->text(),
              QStringLiteral("Ongedaan maken: kleur nageslacht referentie"));
    // The pair stays selected, now without a proposal to take.
    ASSERT_NE(rows()->currentItem(), nullptr);
    EXPECT_EQ(rows()->currentItem()->text(0),
              QStringLiteral("nageslacht referentie op lichtgrijze lijstachtergrond"));
    EXPECT_FALSE(use->isEnabled());

    action("undoItem")->trigger();
    EXPECT_EQ(slotBox(color::kDescendantsText)->ColorValue(), html("#008000"));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: 5 problemen"));
}

TEST_F(Readability, MakeReadableMendsGenarbosColorsAsOneStepAndNamesWhatCannotBeMended) {
    form->ResetKleuren();
    const auto genarbo = boxColors();
    action("makeReadableItem")->trigger();
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"));
    EXPECT_EQ(action("undoItem")->text(), QStringLiteral("Ongedaan maken: maak leesbaar"));
    EXPECT_TRUE(messages.isEmpty());
    // The reference person, the descendants and the men: the rest as it was.
    int changed = 0;
    for (int slot = 0; slot < color::kSlotCount; ++slot)
        changed += boxColors()[slot] != genarbo[slot];
    EXPECT_EQ(changed, 3);
    action("undoItem")->trigger();
    EXPECT_EQ(boxColors(), genarbo);

    // The same from the list, on a dark desktop: the standard text would have to be dark
    // on the lists' light grey and light on the events list's dark background, neither of
    // which is a colour of the scheme.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    QGuiApplication::setPalette(dark);
    form->OpenReadabilityList();
    QTest::mouseClick(list()->findChild<QPushButton*>(QStringLiteral("ReadabilityMakeReadable")),
                      Qt::LeftButton);
    const QString after = readability();
    QGuiApplication::setPalette(before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Deze paren blijven te zwak")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("- standaard tekstkleur op ")))
        << messages[0].toStdString();
    // The message names each pair that the status still counts.
    EXPECT_EQ(after, QStringLiteral("leesbaarheid: %1 problemen")
                         .arg(messages[0].count(QStringLiteral("\n- "))));
}

TEST_F(Readability, AReadyMadeSchemeIsTakenAsOneStepAndReadsAtSevenToOne) {
    action("strictReadabilityItem")->trigger();
    const auto before = boxColors();
    const QList<QAction*> schemes = menu("schemesMenu")->actions();
    ASSERT_EQ(schemes.size(), 2);
    EXPECT_EQ(schemes[0]->text(), QStringLiteral("Hoog contrast"));
    EXPECT_EQ(schemes[1]->text(), QStringLiteral("Kleurenblind-veilig"));
    for (QAction* scheme : schemes) {
        scheme->trigger();
        EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"))
            << scheme->text().toStdString();
        EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
        EXPECT_EQ(action("undoItem")->text(),
                  QStringLiteral("Ongedaan maken: kleurenschema ") + scheme->text());
    }
    EXPECT_EQ(slotBox(color::kMaleBox)->ColorValue(), html("#56B4E9"));
    action("undoItem")->trigger();
    action("undoItem")->trigger();
    EXPECT_EQ(boxColors(), before);
}

TEST_F(Readability, TheListTakesTheFocusSpeaksItsCellsAndOpensTheSlotsBox) {
    form->ResetKleuren();
    form->show();
    form->OpenReadabilityList();
    QCoreApplication::processEvents();
    EXPECT_EQ(rows()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(rows()->selectionMode(), QAbstractItemView::SingleSelection);
    // Tab from the list's buttons comes to the rows.
    QWidget* close = list()->findChild<QWidget*>(QStringLiteral("ReadabilityClose"));
    QWidget* next = close->nextInFocusChain();
    while (next != close && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, rows());

    // What a screen reader is told of a weak row: its pair, colours, value, visions and
    // proposal.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(rows());
    ASSERT_NE(table, nullptr);
    QStringList cells;
    for (int i = 0; i < table->childCount(); ++i)
        cells.append(table->child(i)->text(QAccessible::Name));
    const auto has = [&cells](const QString& text) { return cells.contains(text); };
    EXPECT_TRUE(has(QStringLiteral("nageslacht referentie op lichtgrijze lijstachtergrond")));
    EXPECT_TRUE(has(QStringLiteral("#008000, #F0F0F0")));
    EXPECT_TRUE(has(QStringLiteral("4,1 : 1 (protanopie)")));
    EXPECT_TRUE(has(QStringLiteral("nageslacht referentie: #0F7500 (ΔE 3,7)")));

    // A double click on a pair opens the colour box of the slot its proposal changes.
    QTreeWidgetItem* green = row("nageslacht referentie op lichtgrijze lijstachtergrond");
    const QPoint at = rows()->visualItemRect(green).center();
    QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    EXPECT_TRUE(slotBox(color::kDescendantsText)->isAncestorOf(QApplication::activePopupWidget()));
    EXPECT_TRUE(slotBox(color::kDescendantsText)->hasFocus());
    QApplication::activePopupWidget()->close();
}

class ViewAs : public ReadabilityFixture {
protected:
    QImage window() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where the model stands in the window, once the window is laid out.
    QRect model() const {
        const QWidget* panel = child<QWidget>("JvCaptionPanel1");
        return QRect(panel->mapTo(form.get(), QPoint(0, 0)), panel->size());
    }
    void viewAs(const char* item) const { action(item)->trigger(); }
    QRect place(const char* name) const {
        const QWidget* widget = child<QWidget>(name);
        return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    }
    // The window as drawn, at the partner's line right of its text, on the selection.
    QColor selection() const {
        const QImage drawn = window(); // lays the window out first
        const QLabel* line = child<QLabel>("pnPartner");
        return drawn.pixelColor(line->mapTo(form.get(), QPoint(line->width() - 3, 3)));
    }
};

TEST_F(ViewAs, TheModelAndTheReportSamplesAreDrawnAsSeenWithTheVisionAndComeBackExactly) {
    const QImage normal = window();
    const auto* caption = child<TCaptionPanel>("JvCaptionPanel1");
    // Below the caption, which names the vision.
    const QRect model = this->model().adjusted(0, caption->CaptionHeight(), 0, 0);
    const QRect simulated[] = {model, place("pnColorMale"), place("pnColorFemale"),
                               place("pnColorUnknown")};
    for (const VisionItem& v : kOtherVisions) {
        viewAs(v.item);
        EXPECT_TRUE(action(v.item)->isChecked());
        EXPECT_FALSE(action("viewAsNormal")->isChecked());
        const QImage seen = window();
        // Every pixel of the model and of the samples as seen with the vision; the rest as
        // it was.
        for (const QRect& part : simulated)
            EXPECT_EQ(seen.copy(part), color::SimulateVision(normal.copy(part), v.vision))
                << v.item;
        EXPECT_EQ(
            caption->Caption(),
            QStringLiteral("Genarbo model (bekeken als %1)").arg(color::VisionName(v.vision)));
        QImage outside = seen;
        QImage normalOutside = normal;
        for (QImage* image : {&outside, &normalOutside}) {
            QPainter blank(image);
            blank.fillRect(this->model(), Qt::black);
            for (const QRect& part : simulated)
                blank.fillRect(part, Qt::black);
        }
        EXPECT_EQ(outside, normalOutside) << v.item;
    }
    viewAs("viewAsNormal");
    EXPECT_EQ(child<QWidget>("JvCaptionPanel1")->graphicsEffect(), nullptr);
    EXPECT_EQ(caption->Caption(), QStringLiteral("Genarbo model"));
    EXPECT_EQ(window(), normal);
}

TEST_F(ViewAs, ReportColorsThatDeuteranopiaConfusesLookAlike) {
    chooseColor("cbColorMale", html("#E06666"));
    chooseColor("cbColorFemale", html("#60A860"));
    viewAs("viewAsDeuteranopia");
    const QImage seen = window();
    // A corner of each sample, away from its text.
    EXPECT_EQ(seen.pixelColor(place("pnColorMale").topLeft() + QPoint(3, 3)),
              QColor(0xA1, 0x96, 0x63));
    EXPECT_EQ(seen.pixelColor(place("pnColorFemale").topLeft() + QPoint(3, 3)),
              QColor(0xA0, 0x95, 0x64));
}

TEST_F(ViewAs, TheSchemeBoxesAndModelColorsStayAndChangesShowSimulated) {
    const auto boxes = boxColors();
    const QPalette partner = child<QLabel>("pnPartner")->palette();
    viewAs("viewAsDeuteranopia");
    QCoreApplication::processEvents();
    EXPECT_EQ(boxColors(), boxes);
    EXPECT_EQ(child<QLabel>("pnPartner")->palette(), partner);
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd")); // as the fixture's choice left it
    EXPECT_EQ(readability(), QStringLiteral("leesbaarheid: goed"));

    // A colour chosen meanwhile is shown as seen, until the vision is switched back.
    chooseColor("cbColorSelection", color::clRed);
    EXPECT_EQ(selection(), color::SimulateVision(QColor(Qt::red), color::Vision::Deuteranopia));
    viewAs("viewAsNormal");
    EXPECT_EQ(selection(), QColor(Qt::red));
}

} // namespace
