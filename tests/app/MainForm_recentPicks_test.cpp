// The colours picked lately in the colour panel's menu: each pick joins them, choosing one
// puts it on the clipboard again, and they are there again after a restart.

#include "app/MainFormFixture.h"

#include "controls/Panel.h"
#include "controls/ScreenPick.h"
#include "ini/IniFile.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <cerrno>

namespace {

class RecentPicks : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
    }
    void TearDown() override {
        if (QWidget* shown = QApplication::activePopupWidget())
            shown->close();
        ini::IniFile::setSaveWriter({});
        MainFormFixture::TearDown();
    }

    // A pick ends as the pick controller ends it.
    void pick(const char* html) const {
        auto* controller = form->findChild<ScreenPick*>();
        ASSERT_NE(controller, nullptr);
        emit controller->colorPicked(*color::HtmlToColor(QLatin1String(html)));
    }

    // The panel's menu as it opens: the texts of the items below the separator of the picks,
    // top to bottom, each item's place on the menu beside it.
    struct Shown {
        QStringList texts;
        QList<QRect> places;
    };
    Shown openMenu() const {
        QMenu* panelMenu = menu("pmBewaarKleur");
        panelMenu->close();
        panelMenu->popup(QPoint(100, 100));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panelMenu));
        Shown shown;
        bool below = false;
        for (QAction* entry : panelMenu->actions()) {
            const QRect place = panelMenu->actionGeometry(entry);
            if (entry == action("recentPicksSeparator")) {
                below = true;
                EXPECT_FALSE(place.isEmpty()) << "the separator is shown with the picks";
            } else if (below && !place.isEmpty()) {
                shown.texts << entry->text();
                shown.places << place;
            }
        }
        return shown;
    }

    // The item's swatch as the menu draws it: a square of `color` in a black outline.
    static bool swatchDrawn(const QImage& menuImage, const QRect& place, const QColor& color) {
        for (int x = place.left(); x < place.left() + 40; ++x) {
            const QPoint inside(x, place.center().y());
            if (menuImage.pixelColor(inside) != color)
                continue;
            int left = x;
            while (menuImage.pixelColor(left - 1, inside.y()) == color)
                --left;
            return menuImage.pixelColor(left - 1, inside.y()) == QColor(Qt::black);
        }
        return false;
    }
};

TEST_F(RecentPicks, NoneBeforeTheFirstPickNeitherItemsNorSeparator) {
    QMenu* panelMenu = menu("pmBewaarKleur");
    panelMenu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panelMenu));
    EXPECT_TRUE(panelMenu->actionGeometry(action("recentPicksSeparator")).isEmpty());
    EXPECT_TRUE(panelMenu->actionGeometry(action("recentPick0")).isEmpty());
    // The last item of before is the last one shown.
    EXPECT_FALSE(panelMenu->actionGeometry(action("StandaardGenarbokleuren1")).isEmpty());
}

TEST_F(RecentPicks, EachPickJoinsThemNewestFirstOnceWithItsSwatch) {
    pick("#3A7BD5");
    pick("#FF8800");
    pick("#00C000");
    pick("#3A7BD5"); // again: to the front, not twice
    const Shown shown = openMenu();
    EXPECT_EQ(shown.texts, (QStringList{QStringLiteral("#3A7BD5"), QStringLiteral("#00C000"),
                                        QStringLiteral("#FF8800")}));
    const QImage drawn = menu("pmBewaarKleur")->grab().toImage();
    for (int i = 0; i < shown.texts.size(); ++i) {
        SCOPED_TRACE(shown.texts[i].toStdString());
        EXPECT_TRUE(swatchDrawn(drawn, shown.places[i], QColor(shown.texts[i])));
    }
    EXPECT_FALSE(swatchDrawn(drawn, shown.places[0], QColor(0xFF, 0x88, 0x00)));

    // The list holds ten: the first three picks have dropped out after ten more.
    for (int i = 1; i <= 10; ++i)
        pick(qPrintable(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QStringList ten = openMenu().texts;
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.front(), QStringLiteral("#000010"));
    EXPECT_EQ(ten.back(), QStringLiteral("#000001"));
}

TEST_F(RecentPicks, ChoosingOnePutsItOnTheClipboardAndShowsItOnThePanel) {
    pick("#3A7BD5");
    pick("#FF8800");
    QGuiApplication::clipboard()->setText(QStringLiteral("iets anders"));

    action("recentPick1")->trigger();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#3A7BD5"));
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), 0xD57B3A);
    // Choosing is no pick: the order stays for the next choice.
    EXPECT_EQ(openMenu().texts,
              (QStringList{QStringLiteral("#FF8800"), QStringLiteral("#3A7BD5")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RecentPicks, TheHistorySurvivesARestartAndHoldsEachColourOnce) {
    pick("#3A7BD5");
    pick("#FF8800");
    pick("#3A7BD5");
    // Without Genarbo's folder the window's other settings are not saved on closing; the
    // picks are kept all the same.
    closeForm();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("eerst de map van Genarbo zoeken en vastleggen")});
    EXPECT_TRUE(readFile(settingsPath()).contains("RecentPicks=#3A7BD5,#FF8800"));

    createForm();
    EXPECT_EQ(openMenu().texts,
              (QStringList{QStringLiteral("#3A7BD5"), QStringLiteral("#FF8800")}));
    pick("#FF8800");
    closeForm();
    createForm();
    EXPECT_EQ(openMenu().texts,
              (QStringList{QStringLiteral("#FF8800"), QStringLiteral("#3A7BD5")}));
}

TEST_F(RecentPicks, WhatIsNoColourInTheSettingsFileIsLeftOutAtTheStart) {
    closeForm();
    writeFile(settingsPath(),
              "[options]\r\nRecentPicks=#12345,#3a7bd5,rood,,#3A7BD5,\xff\xfe,#FF8800\r\n");
    createForm();
    EXPECT_EQ(openMenu().texts,
              (QStringList{QStringLiteral("#3A7BD5"), QStringLiteral("#FF8800")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RecentPicks, APickStillReachesTheClipboardAndTheMenuWhenTheSettingsCannotBeWritten) {
    ini::IniFile::setSaveWriter([](ini::WritableFile&, const ini::ByteSpans&) -> qint64 {
        errno = ENOSPC;
        return -1;
    });
    pick("#3A7BD5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#3A7BD5"));
    EXPECT_EQ(openMenu().texts, QStringList{QStringLiteral("#3A7BD5")});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Tintorel.ini"))) << errors[0].toStdString();
}

} // namespace
