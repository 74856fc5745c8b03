// The screen pick on real X servers of other layouts, as the environment says
// (TINTOREL_TEST_LAYOUT; the test is run once per layout):
// - "xscreens": two X screens of one display; the pick reads the panel's own screen;
// - "wm": a window manager; minimising or closing the window during a drag ends the pick
//   as Esc does: no square on the screen, the pointer back, the clipboard unchanged.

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
#include <QTest>

#include <xcb/xcb.h>

namespace {

using desktop_background::colorOf;
using desktop_background::htmlOf;
using real_input::button;
using real_input::moveTo;
using real_input::xdotool;

const QByteArray kLayout = qgetenv("TINTOREL_TEST_LAYOUT");

QStringList serverArguments() {
    const auto screen = [](const char* number, const char* size) {
        return QStringList{QStringLiteral("-screen"), QLatin1String(number), QLatin1String(size)};
    };
    if (kLayout == "xscreens")
        return screen("0", "1280x1024x24") + screen("1", "1280x1024x24");
    return screen("0", "1280x1024x24");
}
OwnXServer server(serverArguments());

// The whole root window as another program reads it.
QImage rootPicture() {
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

class PickOnScreens : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        qunsetenv("XDG_SESSION_TYPE");
        QGuiApplication::setQuitOnLastWindowClosed(false);
        if (kLayout == "wm")
            server.startWindowManager();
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

    static QString clipboardOfOtherProgram() {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000));
        return QString::fromUtf8(xclip.readAllStandardOutput());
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

    TMagnifier* magnifier = nullptr;
};

TEST_F(PickOnScreens, TwoXScreensThePanelsOwnIsRead) {
    if (kLayout != "xscreens")
        GTEST_SKIP() << "layout xscreens";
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

TEST_F(PickOnScreens, MinimisingOrClosingDuringADragEndsThePickAsEscape) {
    if (kLayout != "wm")
        GTEST_SKIP() << "layout wm";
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

} // namespace
