// On a real X server, as a person uses it: a colour picked from the screen and pasted into a
// slot is taken back with Ctrl+Z and given again with Ctrl+Y; the profiles saved with it
// are put back through "Profielen terugzetten…" and its list. Real pointer and keyboard
// input, the screen's own pixels, the profiles' bytes on disk.

#include "app/MainFormFixture.h"

#include "controls/ColorComboBox.h"
#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "support/RealInput.h"
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

using real_input::button;
using real_input::keys;
using real_input::moveTo;
using screen_checks::screenshot;

const QColor kTarget(0x3A, 0x7B, 0xD5);

class UndoShown : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        qunsetenv("XDG_SESSION_TYPE"); // a desktop session of the runner's is not this X server
        put("Genarbo.iniprogram", "[Profile]\nIni=a.ini\n");
        put("a.ini", "[General]\r\nKeep=a\r\n[PreferencesReportGraphic]\r\nColorMale=255\r\n");
        put("b.ini", "[General]\nKeep=b\n");
        rememberFolder(genarbo.path());

        target.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        target.setGeometry(1040, 680, 200, 200);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

        createForm();
        form->move(0, 0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        button("mouseup", 1);
        MainFormFixture::TearDown();
    }

    void put(const char* name, const QByteArray& content) {
        writeFile(genarbo.filePath(QLatin1String(name)), content);
    }
    QByteArray get(const char* name) const {
        return readFile(genarbo.filePath(QLatin1String(name)));
    }

    static void clickOn(const QWidget* widget, const QPoint& place, int number = 1) {
        moveTo(widget->mapToGlobal(place));
        button("click", number);
    }

    // Chooses an item of menu "Kleuren" with the pointer.
    void chooseFromColorsMenu(const char* item) const {
        QMenuBar* bar = form->menuBar();
        QMenu* colors = menu("Kleuren1");
        clickOn(bar, bar->actionGeometry(colors->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([colors] { return colors->isVisible(); }, 3000));
        clickOn(colors, colors->actionGeometry(action(item)).center());
    }

    // What the screen shows of the model's sample for men.
    QColor maleSampleShown() const {
        const QWidget* sample = child<QWidget>("pnColorMale");
        return screenshot().pixelColor(sample->mapToGlobal(QPoint(2, 2)));
    }
    bool maleSampleShows(const QColor& color) const {
        return QTest::qWaitFor([&] { return maleSampleShown() == color; }, 3000);
    }

    QTemporaryDir genarbo;
    screen_checks::Plain target{kTarget};
};

TEST_F(UndoShown, APickPastedIsTakenBackWithCtrlZAndTheSavedProfilesArePutBack) {
    const QByteArray a = get("a.ini");
    const QByteArray b = get("b.ini");
    TColorComboBox* male = box("cbColorMale");
    ASSERT_EQ(male->ColorValue(), color::clRed);
    ASSERT_TRUE(maleSampleShows(Qt::red));

    // The colour of the window beside, picked from the screen.
    const TPanel* panel = child<TPanel>("ColorPanel");
    moveTo(panel->mapToGlobal(panel->rect().center()));
    button("mousedown", 1);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return child<TMagnifier>("Magnifier")->Picking(); }, 3000));
    moveTo(QPoint(600, 800));
    moveTo(target.geometry().center());
    button("mouseup", 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QLatin1String("#3A7BD5"); }, 3000));

    // Pasted into the slot for men.
    clickOn(male, male->rect().center(), 3);
    QMenu* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000));
    QTest::qWait(100);
    clickOn(popup, popup->actionGeometry(action("pastefromclipboard1")).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return male->ColorValue() == 0xD57B3A; }, 3000));
    EXPECT_TRUE(maleSampleShows(kTarget));
    EXPECT_EQ(action("undoItem")->text(), QStringLiteral("Ongedaan maken: kleur man"));

    moveTo(QPoint(1200, 1000));
    keys({QStringLiteral("ctrl+z")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return male->ColorValue() == color::clRed; }, 3000));
    EXPECT_TRUE(maleSampleShows(Qt::red));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    keys({QStringLiteral("ctrl+y")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return male->ColorValue() == 0xD57B3A; }, 3000));
    EXPECT_TRUE(maleSampleShows(kTarget));

    // Saved into both profiles, then put back from the list of restore points.
    chooseFromColorsMenu("Bewaarkleureninalleprofielen1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status(0) == QLatin1String("ongewijzigd"); }, 5000));
    const QByteArray picked = "ColorMale=" + QByteArray::number(0xD57B3A);
    EXPECT_TRUE(get("a.ini").contains(picked));
    EXPECT_TRUE(get("b.ini").contains(picked));

    // The list is modal: it is answered from the keyboard once it shows.
    QStringList listed;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* list = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!list)
            return;
        // The keys go to the window that has the focus: the list's, once it has it.
        if (!list->isActiveWindow()) {
            list->activateWindow();
            return;
        }
        answer.stop();
        listed = list->comboBoxItems();
        keys({QStringLiteral("Return")});
    });
    answer.start();
    chooseFromColorsMenu("restoreItem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].endsWith(QStringLiteral(", 2 profielen"))) << listed[0].toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Teruggezet: 2 profielen.")});
    EXPECT_EQ(get("a.ini"), a);
    EXPECT_EQ(get("b.ini"), b);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
