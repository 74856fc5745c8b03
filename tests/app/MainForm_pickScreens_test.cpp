// The screen pick on real X servers of other layouts, as the environment says
// (TINTOREL_TEST_LAYOUT, the name of the layout's fixture; the test is run once per layout,
// with that fixture's tests only):
// - XScreens: two X screens of one display; the pick reads the panel's own screen;
// - WindowManager: minimising or closing the window during a drag ends the pick as Esc
//   does: no square on the screen, the pointer back, the clipboard unchanged;
// - TwoScales: two monitors side by side, the second scaled by 2 (Xorg's dummy driver,
//   as Xvfb gives Qt one screen only); the second monitor's physical pixels are read
//   exactly, and the square stays whole across the border.

#include "app/MainFormFixture.h"

#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "support/DesktopBackground.h"
#include "support/OwnXServer.h"
#include "support/RealInput.h"

#include <QClipboard>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

namespace {

using real_input::clipboardOfOtherProgram;

using desktop_background::colorOf;
using desktop_background::htmlOf;
using real_input::button;
using real_input::moveTo;
using real_input::xdotool;

const QByteArray kLayout = qgetenv("TINTOREL_TEST_LAYOUT");

// Before the application starts: each monitor's scale, by the names the dummy driver gives.
const bool scaled =
    kLayout != "TwoScales" || qputenv("QT_SCREEN_SCALE_FACTORS", "DUMMY0=1;DUMMY1=2");
const QTemporaryDir serverLog;

OwnXServer startServer() {
    const auto screen = [](const char* number, const char* size) {
        return QStringList{QStringLiteral("-screen"), QLatin1String(number), QLatin1String(size)};
    };
    if (kLayout == "XScreens")
        return OwnXServer(screen("0", "1280x1024x24") + screen("1", "1280x1024x24"));
    if (kLayout == "TwoScales")
        return OwnXServer(
            {QStringLiteral("-config"), QStringLiteral(TINTOREL_FIXTURES "/x11/two_monitors.conf"),
             QStringLiteral("-logfile"), serverLog.filePath(QStringLiteral("Xorg.log"))},
            "Xorg");
    return OwnXServer(screen("0", "1280x1024x24"));
}
OwnXServer server = startServer();

// The whole root window as another program reads it.
QImage rootPicture() {
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// The tests of one layout; those of another are skipped (the test run asks for the
// layout's own only).
class PickOnScreens : public MainFormFixture {
protected:
    explicit PickOnScreens(const char* layout) : layout(layout) {}

    void SetUp() override {
        if (kLayout != layout)
            GTEST_SKIP() << "TINTOREL_TEST_LAYOUT=" << layout;
        MainFormFixture::SetUp();
        qunsetenv("XDG_SESSION_TYPE");
        QGuiApplication::setQuitOnLastWindowClosed(false);
        desktop_background::paint();
        ASSERT_NO_FATAL_FAILURE(showForm());
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    }
    void showForm() {
        createForm();
        form->move(0, 0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        magnifier = child<TMagnifier>("Magnifier");
    }
    void TearDown() override {
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        MainFormFixture::TearDown();
    }

    // Presses on ColorPanel and drags to the physical pixel `to`, button held, until the
    // pick reads it.
    void dragTo(const QPoint& to, const QString& expected) {
        auto* panel = child<TPanel>("ColorPanel");
        const qreal ratio = panel->screen()->devicePixelRatio();
        const QPointF centre = panel->mapToGlobal(QPointF(panel->rect().center())) * ratio;
        moveTo(centre.toPoint());
        button("mousedown", 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return magnifier->Picking(); }, 3000));
        moveTo(to + QPoint(-30, 20));
        moveTo(to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return magnifier->HTMLColor() == expected; }, 3000))
            << magnifier->HTMLColor().toStdString();
    }

    void releaseAndExpect(const QString& clipboard) {
        button("mouseup", 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !magnifier->Picking(); }, 3000));
        EXPECT_EQ(clipboardOfOtherProgram(), clipboard);
    }

    const char* const layout;
    TMagnifier* magnifier = nullptr;
};

class XScreens : public PickOnScreens {
protected:
    XScreens() : PickOnScreens("XScreens") {}
};

TEST_F(XScreens, ThePanelsOwnIsRead) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QPoint p(1001, 801);
    ASSERT_NO_FATAL_FAILURE(dragTo(p, htmlOf(p.x(), p.y())));
    ASSERT_NO_FATAL_FAILURE(releaseAndExpect(htmlOf(p.x(), p.y())));
}

// Asks the window to close as a window manager does on the title bar's close button.
void sendDeleteWindow(QWidget* window) {
    xcb_connection_t* c = desktop_background::connection();
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

class WindowManager : public PickOnScreens {
protected:
    WindowManager() : PickOnScreens("WindowManager") {}
    void SetUp() override {
        if (kLayout == layout)
            server.startWindowManager();
        PickOnScreens::SetUp();
    }
};

TEST_F(WindowManager, MinimisingOrClosingDuringADragEndsThePickAsEscape) {
    const QPoint p(1101, 901);
    struct Case {
        const char* what;
        std::function<void()> loseWindow;
    };
    const Case cases[] = {
        {"minimised",
         [this] {
             xdotool({QStringLiteral("windowminimize"), QString::number(form->winId())});
         }},
        {"closed", [this] { sendDeleteWindow(form.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window's end, once closed, tells of the missing folder with no pick under
        // way.
        bool pickingAtMessage = false;
        platform::MessageBoxes::setHandler([&](platform::MessageBoxes::Kind, const QString&) {
            pickingAtMessage = magnifier->Picking() || QGuiApplication::overrideCursor();
        });
        closeForm();
        ASSERT_NO_FATAL_FAILURE(showForm());
        const color::TColor before = child<TPanel>("ColorPanel")->Color();
        ASSERT_NO_FATAL_FAILURE(dragTo(p, htmlOf(p.x(), p.y())));
        c.loseWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !magnifier->Picking(); }, 3000));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // No square left on the screen: the desktop shows its own pixels around p.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage root = rootPicture();
                for (const QPoint d :
                     {QPoint(0, 0), QPoint(-37, -37), QPoint(37, 37), QPoint(0, 50)})
                    if (root.pixel(p + d) != colorOf(p.x() + d.x(), p.y() + d.y()))
                        return false;
                return true;
            },
            3000));
        button("mouseup", 1);
        QTest::qWait(200);
        EXPECT_EQ(clipboardOfOtherProgram(), QStringLiteral("kept"));
        EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), before);
        closeForm();
        EXPECT_FALSE(pickingAtMessage);
    }
}

class TwoScales : public PickOnScreens {
protected:
    TwoScales() : PickOnScreens("TwoScales") {}
};

TEST_F(TwoScales, TheSecondMonitorsPhysicalPixelIsReadAndTheSquareStaysWholeAcrossTheBorder) {
    ASSERT_TRUE(scaled);
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0]->devicePixelRatio(), 1);
    ASSERT_EQ(screens[1]->devicePixelRatio(), 2);
    ASSERT_EQ(screens[1]->geometry().topLeft(), QPoint(1280, 0)); // its pixels start there

    for (const QPoint p : {QPoint(1901, 701), QPoint(2302, 1002)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        ASSERT_NO_FATAL_FAILURE(dragTo(p, htmlOf(p.x(), p.y())));
        ASSERT_NO_FATAL_FAILURE(releaseAndExpect(htmlOf(p.x(), p.y())));
    }

    // Just right of the border: the square, sized for the second monitor, reaches onto the
    // first and shows both monitors' pixels in whole blocks.
    const QPoint p(1283, 501);
    ASSERT_NO_FATAL_FAILURE(dragTo(p, htmlOf(p.x(), p.y())));
    const int edge = magnifier::Edge(magnifier->Size(), 2), h = edge / 2;
    const int zoom = magnifier->ZoomFactor();
    const auto blockOf = [&](int x) { return p.x() - zoom / 2 + (x - p.x()) * zoom; };
    const int row = p.y() - 1; // in the centre row's blocks, above the cross-hair
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage root = rootPicture();
            for (const QPoint corner :
                 {p - QPoint(h, h), p + QPoint(h, -h), p + QPoint(-h, h), p + QPoint(h, h)})
                if (root.pixelColor(corner) != QColor(Qt::red))
                    return false;
            for (const int x : {1279, 1280, p.x()})
                for (const int at : {blockOf(x), blockOf(x) + zoom - 1})
                    if (at != p.x() && root.pixel(at, row) != colorOf(x, p.y()))
                        return false;
            return true;
        },
        3000));
    ASSERT_NO_FATAL_FAILURE(releaseAndExpect(htmlOf(p.x(), p.y())));
}

} // namespace
