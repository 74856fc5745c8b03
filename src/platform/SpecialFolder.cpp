/*
 * Takes Qt's writable generic data location, makes its separators native and passes it through
 * StripTrailingSlashes.
 */
#include "platform/SpecialFolder.h"

#include "util/PathUtils.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString LocalAppDataFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return StripTrailingSlashes(QDir::toNativeSeparators(path));
}

} // namespace platform
