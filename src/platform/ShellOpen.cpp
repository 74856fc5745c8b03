#include "platform/ShellOpen.h"

#include <QDesktopServices>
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

bool ShellOpen(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

bool ShellOpenAddress(const QString& address) {
    // Escapes and "#" stay as written; only what an address cannot carry as it is (a
    // space, a letter beyond ASCII) goes to the desktop in its escaped form.
    return QDesktopServices::openUrl(QUrl(escapeStrayPercents(address), QUrl::TolerantMode));
}

} // namespace platform
