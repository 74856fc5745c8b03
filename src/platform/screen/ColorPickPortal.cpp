/*
 * Asks the desktop's Screenshot portal over D-Bus to pick a colour and turns its answer into a
 * PickAnswer. pickColor makes a PickRequest, which subscribes to the Response signal on the
 * request path it expects before the method call goes out. The call's reply names the real request
 * path, which the request then follows. When the Response arrives, or the call fails, the request
 * hands the answer on while its context lives and then deletes itself.
 */
#include "platform/screen/ColorPickPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QUuid>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");

// Receives the one Response signal of a pick's request object and hands it on.
class PickRequest : public QObject {
    Q_OBJECT

public:
    PickRequest(const QDBusConnection& bus, QObject* context, ScreenAccess::AnswerHandler answer)
        : m_bus(bus), m_context(context), m_answer(std::move(answer)) {}

    // Listens on the request object the portal will create for `token`. Done before the
    // call, so that a quick answer is not missed.
    bool listen(const QString& token) {
        // The unique bus name such as ":1.42" loses its colon and turns its dots into underscores,
        // giving "1_42" in the request path.
        QString sender = m_bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        m_path = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
        // On false, pickColor answers at once with a default PickAnswer, which is Unavailable.
        return m_bus.connect(kService, m_path, kRequest, kResponse, this,
                             SLOT(onResponse(uint, QVariantMap)));
    }

    // Follows the portal's request object where it differs from the one expected (older
    // portals ignore the token).
    void follow(const QString& path) {
        if (path == m_path)
            return;
        // The old subscription is dropped so that a Response on the expected path can no longer
        // reach this request.
        m_bus.disconnect(kService, m_path, kRequest, kResponse, this,
                         SLOT(onResponse(uint, QVariantMap)));
        m_path = path;
        m_bus.connect(kService, m_path, kRequest, kResponse, this,
                      SLOT(onResponse(uint, QVariantMap)));
    }

    void finish(const ScreenAccess::PickAnswer& answer) {
        // m_context is a QPointer, so it is null once the context is destroyed; the answer is
        // dropped, but the request is still deleted.
        if (m_context)
            m_answer(answer);
        deleteLater();
    }

public slots:
    void onResponse(uint response, const QVariantMap& results) {
        ScreenAccess::PickAnswer answer;
        answer.outcome = ScreenAccess::PickAnswer::Outcome::Cancelled;
        double red = 0, green = 0, blue = 0;
        // Any response other than 0, or no "color" in the results, counts as Cancelled.
        if (response == 0 && results.contains(QStringLiteral("color"))) {
            const auto color = results.value(QStringLiteral("color")).value<QDBusArgument>();
            color.beginStructure();
            // The portal's colour is a structure of three doubles from 0 to 1; 0.5 becomes
            // qRound(127.5), which is 128.
            color >> red >> green >> blue;
            color.endStructure();
            answer.outcome = ScreenAccess::PickAnswer::Outcome::Picked;
            // A screen pixel has 8 bits per channel.
            answer.color = QColor(qRound(red * 255), qRound(green * 255), qRound(blue * 255));
        }
        finish(answer);
    }

private:
    QDBusConnection m_bus;
    QPointer<QObject> m_context;
    ScreenAccess::AnswerHandler m_answer;
    QString m_path;
};

} // namespace

ColorPickPortal::ColorPickPortal(const QDBusConnection& bus) : m_bus(bus) {}

// This desktop lets no program read the screen, so the snapshot is null.
DesktopSnapshot ColorPickPortal::grabDesktop(const QScreen*) {
    return {};
}

void ColorPickPortal::pickColor(QObject* context, AnswerHandler answer) {
    auto* request = new PickRequest(m_bus, context, std::move(answer));
    // "tintorel" followed by the first 12 hex digits of a fresh UUID (Id128 has no braces or
    // dashes), so each pick listens on its own request path.
    const QString token =
        QStringLiteral("tintorel") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (!m_bus.isConnected() || !request->listen(token)) { // no session bus: no portal
        // Queued, so the Unavailable answer comes from the event loop after pickColor has
        // returned, as a portal answer would.
        QMetaObject::invokeMethod(
            request, [request] { request->finish({}); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    // An empty parent window identifier, and the token the portal uses to build the request path.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // Parented to the request, so the watcher goes when the request deletes itself.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                     [request](QDBusPendingCallWatcher* w) {
                         const QDBusPendingReply<QDBusObjectPath> reply = *w;
                         // No portal, or none with a colour picker.
                         if (reply.isError())
                             request->finish({});
                         else
                             request->follow(reply.value().path());
                         w->deleteLater();
                     });
}

} // namespace platform

#include "ColorPickPortal.moc"
