#include "palette/PaletteSettings.h"

#include "platform/IniFile.h"
#include "util/PathUtils.h"

#include <QDir>

namespace {
const QString kFiles = QStringLiteral("Files");

// Where the file name begins: after the last separator, or after a drive's colon ("D:").
qsizetype NameStart(const QString& path) {
    const qsizetype drive =
        path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() ? 1 : -1;
    return std::max(
               {path.lastIndexOf(QDir::separator()), path.lastIndexOf(QLatin1Char('/')), drive}) +
           1;
}

bool Write(const QString& key, const QString& value, const QString& settingsPath) {
    platform::IniFile ini(settingsPath);
    ini.writeString(kFiles, key, value);
    ini.updateFile();
    return true;
}
} // namespace

bool SaveLastFolder(const QString& filePath, const QString& key, const QString& settingsPath) {
    return !filePath.isEmpty() && Write(key, filePath.left(NameStart(filePath)), settingsPath);
}

bool SaveLastFileName(const QString& filePath, const QString& key, const QString& settingsPath) {
    return !filePath.isEmpty() && Write(key, filePath.mid(NameStart(filePath)), settingsPath);
}

bool SaveLastFilterIndex(int index, const QString& key, const QString& settingsPath) {
    return index != -1 && Write(key, QString::number(index), settingsPath);
}

QString LoadLastFolder(const QString& key, const QString& settingsPath) {
    return platform::IniFile(settingsPath).readString(kFiles, key, kNone);
}

QString LoadLastFileName(const QString& key, const QString& settingsPath) {
    return platform::IniFile(settingsPath).readString(kFiles, key, QString());
}

int LoadLastFilterIndex(const QString& key, const QString& settingsPath) {
    return platform::IniFile(settingsPath).readInteger(kFiles, key, 0);
}
