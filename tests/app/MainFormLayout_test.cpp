// The main window's layout, built on a plain window: places and sizes, the fixed window,
// the model's inert edits, the pop-up menus, the events list, the status panels and the
// links between menu items, buttons and actions.

#include "app/MainFormLayout.h"
#include "app/MainFormUi.h"
#include "controls/ButtonEdit.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "controls/HoverPanel.h"
#include "controls/ImageButton.h"
#include "controls/ReadOnlyEdit.h"
#include "platform/Fonts.h"
#include "support/QStringPrinter.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A right-click as the window system reports it: a context-menu request at `pos`.
void rightClick(QWidget* control, const QPoint& pos) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, control->mapToGlobal(pos));
    QApplication::sendEvent(control, &event);
}

class MainFormLayout : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LoadApplicationFonts(); // the program's fonts, as it starts
        setupMainFormUi(&form, ui);
    }

    void showForm() {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget* find(const char* name) const { return form.findChild<QWidget*>(QLatin1String(name)); }

    QMainWindow form;
    MainFormUi ui;
};

struct Place {
    const char* name;
    const char* parent;
    int x, y, width, height;
};

TEST_F(MainFormLayout, ControlsStandWhereTheLayoutPutsThem) {
    const Place places[] = {
        {"StatusBar1", "vlkPanel1", 1, 556, 992, 19},
        {"JvCaptionPanel1", "vlkPanel1", 4, 4, 599, 549},
        {"JvCaptionPanel2", "vlkPanel1", 609, 4, 380, 549},
        {"Panel12", "JvCaptionPanel1", 4, 36, 346, 487},
        {"PageControl1", "JvCaptionPanel1", 354, 36, 243, 488},
        {"cboxReferentie", "JvCaptionPanel1", 31, 529, 215, 17},
        {"edCode", "Panel12", 48, 12, 205, 16},
        {"edNaam2", "Panel12", 49, 51, 204, 16},
        {"edOvl1", "Panel12", 156, 110, 186, 16},
        {"edBgr1", "Panel12", 156, 129, 186, 16},
        {"pnHuw", "Panel12", 0, 150, 347, 65},
        {"pnKinderen", "Panel12", 0, 214, 347, 111},
        {"pnGezin", "Panel12", 0, 396, 347, 95},
        {"pnCapKind", "pnKinderen", 0, 0, 346, 22},
        {"pnKind4", "pnKinderen", 0, 79, 327, 19},
        {"pnGezin2", "pnGezin", 0, 41, 327, 19},
        {"ScrollBar4", "pnGezin", 328, 22, 17, 71},
        {"TabSheet3", "qt_tabwidget_stackedwidget", 0, 0, 235, 460},
        {"ListView1", "TabSheet3", 0, 0, 235, 214},
        {"Panel14", "TabSheet3", 0, 214, 235, 18},
        {"Memo1", "TabSheet3", 0, 232, 235, 228},
        {"edlengte", "Panel1", 154, 22, 34, 16},
        {"edDoopBron", "Panel1", 45, 154, 207, 16},
        {"Panel6", "Panel1", 1, 282, 235, 19},
        {"pnGetuigen", "Panel1", 0, 198, 232, 85},
        {"pnGetuige1", "pnGetuigen", 0, 0, 327, 19},
        {"Memo2", "Panel1", 0, 301, 235, 159},
        {"pnHuwelijk", "TabSheet5", 3, 37, 226, 41},
        {"pnOverlijden", "TabSheet6", 3, 37, 226, 41},
        {"cbColorStandard", "JvCaptionPanel2", 9, 53, 135, 22},
        {"cbColorTreeRoot", "JvCaptionPanel2", 9, 174, 135, 22},
        {"cbColorSecondary", "JvCaptionPanel2", 9, 475, 135, 22},
        {"cbColorMale", "SpTBXGroupBox1", 109, 19, 100, 22},
        {"cbColorUnknown", "SpTBXGroupBox1", 111, 112, 100, 22},
        {"Label8", "JvCaptionPanel2", 9, 326, 137, 26},
        {"cboxInclLists", "JvCaptionPanel2", 9, 507, 97, 17},
        {"JvGroupBox1", "JvCaptionPanel2", 156, 40, 220, 53},
        {"edGenarboMap", "JvGroupBox1", 11, 21, 199, 21},
        {"SpeedButton1", "JvCaptionPanel2", 156, 100, 220, 31},
        {"vlkButtonEX1", "JvCaptionPanel2", 156, 234, 220, 31},
        {"btnResetKleuren", "JvCaptionPanel2", 156, 272, 220, 31},
        {"SpTBXGroupBox1", "JvCaptionPanel2", 156, 308, 220, 162},
        {"pnColorFemale", "SpTBXGroupBox1", 9, 66, 94, 42},
        {"ColorPanel", "JvCaptionPanel2", 156, 476, 220, 48},
    };
    showForm();
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* control = find(p.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(p.parent));
        EXPECT_EQ(control->geometry(), QRect(p.x, p.y, p.width, p.height));
    }
    // The labels of the person header keep their own size; their corners are fixed.
    EXPECT_EQ(find("Label24")->pos(), QPoint(274, 12));
    EXPECT_EQ(find("Label33")->pos(), QPoint(139, 130));
    // Each line of the note fits on one row of its 235 pixels.
    for (QTextBlock line = ui.Memo1->document()->begin(); line.isValid(); line = line.next())
        EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
}

TEST_F(MainFormLayout, WindowKeepsItsSizeWhateverHappens) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("MainForm"));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.centralWidget(), ui.vlkPanel1);
    showForm();
    const QSize size = form.size();
    EXPECT_EQ(ui.vlkPanel1->size(), QSize(994, 576));
    EXPECT_EQ(ui.vlkPanel1->y(), form.menuBar()->height());
    EXPECT_EQ(form.minimumSize(), size);
    EXPECT_EQ(form.maximumSize(), size);

    form.resize(1200, 900);
    EXPECT_EQ(form.size(), size);
    form.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(ui.vlkPanel1->size(), QSize(994, 576));
}

TEST_F(MainFormLayout, ModelEditsTakeNoTypingPastingOrFocus) {
    const QList<TReadOnlyEdit*> edits = ui.JvCaptionPanel1->findChildren<TReadOnlyEdit*>();
    ASSERT_EQ(edits.size(), 21); // 13 in the person header, 8 on tab "Geboorte"
    showForm();
    QApplication::clipboard()->setText(QStringLiteral("geplakt"));
    for (TReadOnlyEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setVisible(true);
        const QString before = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_FALSE(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(edit->acceptDrops());
    }

    // Tabbing through the whole window never stops in one of them.
    ui.cboxReferentie->setFocus();
    for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(qobject_cast<TReadOnlyEdit*>(QApplication::focusWidget()), nullptr);
    }
}

TEST_F(MainFormLayout, RightClicksOpenTheRightMenu) {
    struct Case {
        const char* control;
        QPoint at; // null: the control's centre
        const char* menu;
    };
    const Case cases[] = {
        {"cbColorStandard", {}, "PopupMenuCopy"},
        {"cbColorFrame", {}, "PopupMenuCopy"},
        {"cbColorUnknown", {}, "PopupMenuCopy"},
        {"JvCaptionPanel2", {150, 540}, "pmBewaarKleur"}, // free area
        {"JvCaptionPanel2", {100, 10}, "pmBewaarKleur"},  // caption bar
        {"Label9", {}, "pmBewaarKleur"},
        {"Label8", {}, "pmBewaarKleur"},
        {"ColorPanel", {}, "pmBewaarKleur"},
        {"pnColorMale", {}, "pmBewaarKleur"},
    };
    showForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = find(c.control);
        ASSERT_NE(control, nullptr);
        rightClick(control, c.at.isNull() ? control->rect().center() : c.at);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), QLatin1String(c.menu));
        popup->close();
    }

    // The model panel has no menu.
    rightClick(find("Panel12"), {10, 10});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainFormLayout, EventsListShowsElevenRowsInOrderAndIgnoresHeaderClicks) {
    struct Row {
        const char* age;
        const char* relation;
        const char* event;
    };
    const Row rows[] = {
        {"4 dagen", "nicht", "geboren"},    {"5 weken", "neef", "overleden"},
        {"12", "tante", "getrouwd"},        {"15 jaar", "grootvader", "overleden"},
        {"16", "achternicht", "overleden"}, {"30", "zoon", "geboren"},
        {"32", "tante", "overleden"},       {"32", "zoon", "geboren"},
        {"33", "vader", "overleden"},       {"34", "dochter", "geboren"},
        {"37", "zoon", "geboren"},
    };
    QTreeWidget* list = ui.ListView1;
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Leeftijd"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Persoon"));
    EXPECT_EQ(list->columnWidth(0), 65);
    EXPECT_EQ(list->columnWidth(1), 170);
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);

    showForm();
    const auto expectRows = [&] {
        ASSERT_EQ(list->topLevelItemCount(), 11);
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            const QTreeWidgetItem* item = list->topLevelItem(i);
            EXPECT_EQ(item->text(0), QLatin1String(rows[i].age));
            const QStringList words = item->text(1).split(QLatin1Char(' '));
            ASSERT_GE(words.size(), 3);
            EXPECT_EQ(words.first(), QLatin1String(rows[i].relation));
            EXPECT_EQ(words.last(), QLatin1String(rows[i].event));
        }
    };
    expectRows();
    QHeaderView* header = list->header();
    for (int column = 0; column < 2; ++column) {
        const QPoint inSection(header->sectionViewportPosition(column) + 20, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inSection);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inSection);
    }
    EXPECT_FALSE(header->isSortIndicatorShown());
    expectRows();
}

TEST_F(MainFormLayout, StatusPanelsHaveTheirWidthsAndTheLastReachesTheEnd) {
    showForm();
    EXPECT_EQ(ui.StatusPanels[0]->text(), QStringLiteral("ongewijzigd"));
    const int barWidth = ui.StatusBar1->width();
    const auto rightEnd = [&](int i) {
        const QRect r = ui.StatusPanels[i]->geometry();
        return r.right() + 1;
    };
    // Each panel's width runs to the start of the next one.
    EXPECT_EQ(ui.StatusPanels[1]->x(), 75);
    EXPECT_EQ(ui.StatusPanels[2]->x(), 275);
    EXPECT_EQ(ui.StatusPanels[3]->x(), 375);
    EXPECT_EQ(ui.StatusPanels[0]->frameShadow(), QFrame::Raised);
    EXPECT_EQ(ui.StatusPanels[3]->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(rightEnd(3), barWidth);

    SetStatusPanelWidth(ui, 2, 0);
    EXPECT_FALSE(ui.StatusPanels[2]->isVisible());
    EXPECT_EQ(ui.StatusPanels[3]->x(), 275);
    EXPECT_EQ(rightEnd(3), barWidth);

    SetStatusPanelWidth(ui, 3, 10); // the last one still reaches the end
    EXPECT_EQ(rightEnd(3), barWidth);
    SetStatusPanelWidth(ui, 2, 100);
    EXPECT_TRUE(ui.StatusPanels[2]->isVisible());
    EXPECT_EQ(ui.StatusPanels[3]->x(), 375);
}

TEST_F(MainFormLayout, MenuItemsAndButtonsRunTheirActions) {
    const QStringList titles = {QStringLiteral("Bestand"), QStringLiteral("Kleuren"),
                                QStringLiteral("Profielen"), QStringLiteral("Help")};
    QStringList shown;
    for (QAction* menu : form.menuBar()->actions())
        shown << menu->text();
    EXPECT_EQ(shown, titles);
    EXPECT_TRUE(ui.Profielen1->actions().isEmpty());

    struct Link {
        QObject* trigger; // a menu item or a button
        QAction* action;
    };
    const Link links[] = {
        {ui.Openkleurenpalet1, ui.act_LaadPaletteKleuren},
        {ui.Bewaarkleurenpalet1, ui.act_BewaarPaletteKleuren},
        {ui.LaadkleurenvanGenarboprofiel1, ui.act_LaadProfielKleuren},
        {ui.N1, ui.act_BewaarProfielKleuren},
        {ui.Bewaarkleureninalleprofielen1, ui.act_BewaarKleureninAlleProfielen},
        {ui.ResetnaarstandaardGenarbokleuren1, ui.act_ResetKleurennaarDefault},
        {ui.Laadkleurenpalet1, ui.act_LaadPaletteKleuren},
        {ui.Bewaarkleurenpalet2, ui.act_BewaarPaletteKleuren},
        {ui.Laadkleurenvanactueleprofiel1, ui.act_LaadProfielKleuren},
        {ui.Bewaarkleureninactueleprofiel1, ui.act_BewaarProfielKleuren},
        {ui.Bewaarkleureninalleprofielen2, ui.act_BewaarKleureninAlleProfielen},
        {ui.StandaardGenarbokleuren1, ui.act_ResetKleurennaarDefault},
        {ui.SpeedButton1, ui.act_LaadPaletteKleuren},
        {ui.SpeedButton2, ui.act_BewaarPaletteKleuren},
        {ui.btnLaadKleuren, ui.act_LaadProfielKleuren},
        {ui.btnBewaarKleuren, ui.act_BewaarProfielKleuren},
        {ui.vlkButtonEX1, ui.act_BewaarKleureninAlleProfielen},
        {ui.btnResetKleuren, ui.act_ResetKleurennaarDefault},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.trigger->objectName().toStdString());
        QSignalSpy ran(link.action, &QAction::triggered);
        if (auto* item = qobject_cast<QAction*>(link.trigger)) {
            EXPECT_NE(item, link.action);
            EXPECT_EQ(item->text(), link.action->text());
            item->trigger();
        } else {
            auto* button = qobject_cast<TImageButton*>(link.trigger);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), link.action->text());
            button->click();
        }
        EXPECT_EQ(ran.size(), 1);
    }

    // An item can be greyed on its own while its action stays available.
    ui.Bewaarkleureninalleprofielen1->setEnabled(false);
    EXPECT_TRUE(ui.act_BewaarKleureninAlleProfielen->isEnabled());
    EXPECT_TRUE(ui.Bewaarkleureninalleprofielen2->isEnabled());
}

TEST_F(MainFormLayout, ScreenReadersFindEditsAndColorBoxesByName) {
    QList<QWidget*> edits;
    for (QWidget* edit : ui.JvCaptionPanel1->findChildren<TReadOnlyEdit*>())
        edits << edit;
    edits << ui.edGenarboMap;
    for (QWidget* edit : edits) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), edit->objectName());
    }
    // Qt reports a combo box's name as its value on Linux and as its accessible name
    // elsewhere; the name is set either way.
    // The box's label (or report sample) labels it for screen readers; its value is the
    // selected entry's item text.
    const char* labels[] = {"standaard tekstkleur",
                            "voorgeslacht",
                            "referentiepersoon",
                            "nageslacht referentie",
                            "achtergrond selectie",
                            "kaders en lijnen in tabellen zoals personen en materiaal",
                            "achtergrond primaire invoer",
                            "achtergrond secundaire invoer",
                            "man",
                            "vrouw",
                            "onbekend"};
    for (int slot = 0; slot < color::kSlotCount; ++slot) {
        TColorComboBox* box = ui.ColorBoxes[slot];
        EXPECT_EQ(box->accessibleName(), box->objectName());
        EXPECT_EQ(box->Tag(), slot);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Value), box->currentText());
        QStringList labelledBy;
        for (const auto& relation : face->relations(QAccessible::Label))
            labelledBy << relation.first->text(QAccessible::Name);
        // (The report colours' group box labels them too.)
        EXPECT_EQ(labelledBy.value(0), QString::fromUtf8(labels[slot])) << slot;
    }
}

} // namespace
