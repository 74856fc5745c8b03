#include "settings/ProgramSettings.h"

#include "ini/IniFile.h"

namespace settings {

namespace {
const QString kWindow = QStringLiteral("Window");
const QString kOptions = QStringLiteral("options");
const QString kFolderKey = QStringLiteral("cGenarboMap");
const QString kRecentPicksKey = QStringLiteral("RecentPicks");
const QString kStrictReadabilityKey = QStringLiteral("StrictReadability");
} // namespace

ProgramSettings LoadProgramSettings(const QString& settingsPath) {
    const ini::IniFile ini(settingsPath);
    ProgramSettings settings;
    settings.top = ini.readInteger(kWindow, QStringLiteral("Top"), settings.top);
    settings.left = ini.readInteger(kWindow, QStringLiteral("Left"), settings.left);
    settings.installFolder = ini.readString(kOptions, kFolderKey, kNone);
    if (settings.installFolder.isEmpty())
        settings.installFolder = kNone;
    settings.recentPicks = ini.readString(kOptions, kRecentPicksKey, QString());
    settings.strictReadability = ini.readBool(kOptions, kStrictReadabilityKey, false);
    return settings;
}

void SaveProgramSettings(const QString& settingsPath, const ProgramSettings& settings) {
    ini::IniFile ini(settingsPath);
    ini.writeInteger(kWindow, QStringLiteral("Top"), settings.top);
    ini.writeInteger(kWindow, QStringLiteral("Left"), settings.left);
    ini.writeInteger(kWindow, QStringLiteral("Height"), settings.height);
    ini.writeInteger(kWindow, QStringLiteral("Width"), settings.width);
    ini.writeString(kOptions, kFolderKey, settings.installFolder);
    ini.updateFile();
}

void SaveRecentPicks(const QString& settingsPath, const QString& text) {
    ini::IniFile ini(settingsPath);
    ini.writeString(kOptions, kRecentPicksKey, text);
    ini.updateFile();
}

void SaveStrictReadability(const QString& settingsPath, bool strict) {
    ini::IniFile ini(settingsPath);
    ini.writeBool(kOptions, kStrictReadabilityKey, strict);
    ini.updateFile();
}

} // namespace settings
