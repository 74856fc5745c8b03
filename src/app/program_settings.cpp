// The program's own settings: the window's place and Genarbo's installation folder.

#include "app/mainform_unit.h"

#include "util/PathUtils.h"

#include "controls/ExButtonEdit.h"
#include "platform/IniFile.h"

#include <QFileInfo>

namespace {
const QString kWindow = QStringLiteral("Window");
const QString kOptions = QStringLiteral("options");
const QString kFolderKey = QStringLiteral("cGenarboMap");
} // namespace

void TMainForm::LoadProgramData() {
    const platform::IniFile ini(SettingsPath);
    const int top = ini.readInteger(kWindow, QStringLiteral("Top"), 35);
    const int left = ini.readInteger(kWindow, QStringLiteral("Left"), 35);
    // The stored "Height" and "Width" are not applied: the window's size is fixed.
    move(left, top);

    InstallFolder = ini.readString(kOptions, kFolderKey, kNone);
    // An empty stored folder means no folder, like "[none]".
    if (InstallFolder.isEmpty())
        InstallFolder = kNone;
    ui.edGenarboMap->setText(InstallFolder);
    if (InstallFolder == kNone || !QFileInfo(InstallFolder).isDir())
        ui.edGenarboMap->setText(kNone);
}

void TMainForm::SaveProgramData() {
    if (!folderKnownOrTell())
        return;
    platform::IniFile ini(SettingsPath);
    ini.writeInteger(kWindow, QStringLiteral("Top"), y());
    ini.writeInteger(kWindow, QStringLiteral("Left"), x());
    ini.writeInteger(kWindow, QStringLiteral("Height"), ClientHeight());
    ini.writeInteger(kWindow, QStringLiteral("Width"), ClientWidth());
    ini.writeString(kOptions, kFolderKey, ui.edGenarboMap->text());
    ini.updateFile();
}
