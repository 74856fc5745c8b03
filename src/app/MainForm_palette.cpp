// Saving the colour scheme to a palette file of the user's choosing, and loading it.

#include "app/MainForm.h"

#include "platform/FileDialogs.h"
#include "settings/PaletteSettings.h"
#include "settings/SettingsFolder.h"
#include "util/PathUtils.h"

#include <QLabel>

namespace {

platform::FileDialogRequest PaletteDialog(settings::Direction direction,
                                          const QString& settingsPath,
                                          const QString& fallbackFolder) {
    const settings::DialogPresets presets =
        settings::LoadDialogPresets(direction, settingsPath, fallbackFolder);
    platform::FileDialogRequest request;
    request.mode = direction == settings::Direction::Save ? platform::FileDialogRequest::Mode::Save
                                                          : platform::FileDialogRequest::Mode::Open;
    request.filters = presets.filters;
    request.defaultSuffix = presets.defaultSuffix;
    request.folder = presets.folder;
    request.fileName = presets.fileName;
    request.filterIndex = presets.filterIndex;
    return request;
}

} // namespace

// A palette is the user's own file and touches nothing of Genarbo's, so the palette
// commands work whether or not the installation folder is known.

void TMainForm::SaveColorPalette() {
    const auto answer = platform::FileDialogs::run(
        this, PaletteDialog(settings::Direction::Save, m_settingsPath, settings::SettingsFolder()));
    if (!answer)
        return;
    writeColors(answer->path, ini::IniFile::Missing::Create);
    settings::RememberDialogAnswer(settings::Direction::Save, answer->path, answer->filterIndex,
                                   m_settingsPath);
    ui.StatusPanels[3]->setText(QStringLiteral("palet bewaard: ") + FileBaseName(answer->path));
}

void TMainForm::LoadColorPalette() {
    const auto answer = platform::FileDialogs::run(
        this, PaletteDialog(settings::Direction::Load, m_settingsPath, settings::SettingsFolder()));
    if (!answer)
        return;
    readColors(answer->path);
    DoAllColors();
    settings::RememberDialogAnswer(settings::Direction::Load, answer->path, answer->filterIndex,
                                   m_settingsPath);
    ui.StatusPanels[3]->setText(QStringLiteral("palet geopend: ") + FileBaseName(answer->path));
    ShowModified(true);
}
