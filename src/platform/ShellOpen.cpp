#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A "%" that starts no escape cannot stand in an address; written as "%25" it is the one
// character escaped here. Qt's tolerant parser would otherwise take the whole address
// for unescaped text and escape every "%" of it a second time.
QString escapeStrayPercents(const QString& address) {
    QString escaped;
    escaped.reserve(address.size());
    for (qsizetype i = 0; i < address.size(); ++i) {
        escaped += address[i];
        if (address[i] == u'%' &&
            !(i + 2 < address.size() && isHexDigit(address[i + 1]) && isHexDigit(address[i + 2])))
            escaped += QStringLiteral("25");
    }
    return escaped;
}

} // namespace

void ShellOpen(const QString& filePath, QObject* context, std::function<void(bool opened)> done) {
#ifdef Q_OS_WIN
    Q_UNUSED(context);
    done(QDesktopServices::openUrl(QUrl::fromLocalFile(filePath)));
#else
    // Qt's desktop services only start the desktop's opener; xdg-open's exit code says
    // whether a program took the file (3: none is there for it, 4: it failed).
    auto* opener = new QProcess(context);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::finished, context,
                     [opener, done](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         done(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, context,
                     [opener, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         opener->deleteLater();
                         done(false);
                     });
    // Ending xdg-open leaves the viewer it started running.
    QObject::connect(context, &QObject::destroyed, opener, [opener] {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished(1000);
    });
    opener->start(QStringLiteral("xdg-open"), {filePath});
#endif
}

bool ShellOpenAddress(const QString& address) {
    // Escapes and "#" stay as written; only what an address cannot carry as it is (a
    // space, a letter beyond ASCII) goes to the desktop in its escaped form.
    return QDesktopServices::openUrl(QUrl(escapeStrayPercents(address), QUrl::TolerantMode));
}

} // namespace platform
