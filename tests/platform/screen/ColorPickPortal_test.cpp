// The desktop's colour picker over D-Bus, against a stand-in portal on a bus of the
// test's own: the request, the answer by the Response signal, a cancel, no portal.

#include "platform/screen/ColorPickPortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Answer = platform::ScreenAccess::PickAnswer;
using Outcome = Answer::Outcome;

// Answers PickColor as the portal does: a request object's path at once, its Response
// signal a moment later.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}

    uint response = 0;
    bool honourToken = true; // older portals make up their own request path
    QStringList parents;

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options,
                              const QDBusMessage& message) {
        parents << parentWindow;
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString token = honourToken ? options.value(QStringLiteral("handle_token")).toString()
                                          : QStringLiteral("own");
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                             QLatin1Char('/') + token;
        QTimer::singleShot(50, this, [this, path] {
            QDBusArgument color;
            color.beginStructure();
            color << 0.2 << 0.5 << 1.0;
            color.endStructure();
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response
                   << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(color)}};
            m_bus.send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

class ColorPickPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon";
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        static int n = 0;
        ++n;
        serviceName = QStringLiteral("portal%1").arg(n);
        clientName = QStringLiteral("client%1").arg(n);
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(serviceName);
        QDBusConnection::disconnectFromBus(clientName);
        daemon.kill();
        daemon.waitForFinished();
    }

    // Puts a portal on the bus.
    void offerPortal() {
        QDBusConnection bus = QDBusConnection::connectToBus(address, serviceName);
        ASSERT_TRUE(bus.isConnected());
        portal = std::make_unique<FakePortal>(bus);
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                       portal.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    std::optional<Answer> pick(QObject* context) {
        platform::ColorPickPortal picker(QDBusConnection::connectToBus(address, clientName));
        std::optional<Answer> answer;
        picker.pickColor(context, [&](const Answer& a) { answer = a; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) << "no answer";
        return answer;
    }

    QProcess daemon;
    QString address, serviceName, clientName;
    std::unique_ptr<FakePortal> portal;
    QObject context;
};

TEST_F(ColorPickPortalTest, ThePortalsColourIsTheAnswer) {
    offerPortal();
    for (bool honourToken : {true, false}) {
        SCOPED_TRACE(honourToken);
        portal->honourToken = honourToken;
        const std::optional<Answer> answer = pick(&context);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, Outcome::Picked);
        EXPECT_EQ(answer->color, QColor(51, 128, 255));
    }
    EXPECT_EQ(portal->parents, QStringList({QString(), QString()}));
}

TEST_F(ColorPickPortalTest, ACancelledPickIsNoColour) {
    offerPortal();
    portal->response = 1; // the user cancelled
    const std::optional<Answer> answer = pick(&context);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::Cancelled);
}

TEST_F(ColorPickPortalTest, WithoutPortalThePickIsUnavailable) {
    const std::optional<Answer> answer = pick(&context);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::Unavailable);

    // Without a session bus as well; the answer still comes later, never during the ask.
    platform::ColorPickPortal noBus(QDBusConnection(QStringLiteral("no such bus")));
    std::optional<Answer> later;
    noBus.pickColor(&context, [&](const Answer& a) { later = a; });
    EXPECT_FALSE(later);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.has_value(); }, 1000));
    EXPECT_EQ(later->outcome, Outcome::Unavailable);
}

TEST_F(ColorPickPortalTest, NoAnswerOnceTheAskerIsGone) {
    offerPortal();
    auto asker = std::make_unique<QObject>();
    platform::ColorPickPortal picker(QDBusConnection::connectToBus(address, clientName));
    bool answered = false;
    picker.pickColor(asker.get(), [&](const Answer&) { answered = true; });
    asker.reset();
    QTest::qWait(300);
    EXPECT_FALSE(answered);
}

} // namespace

#include "ColorPickPortal_test.moc"
