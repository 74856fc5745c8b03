// Saving the colour scheme to a palette file of the user's choosing, and loading it.

#include "app/mainform_unit.h"

#include "palette/PaletteSettings.h"
#include "platform/FileDialogs.h"
#include "util/PathUtils.h"

#include <QLabel>

namespace {

// The dialog's presets from the keys of one direction (saving or loading).
platform::FileDialogRequest PaletteDialog(platform::FileDialogRequest::Mode mode,
                                          const QString& suffix, const QString& settingsPath) {
    platform::FileDialogRequest request;
    request.mode = mode;
    request.filters = {QStringLiteral("Kleurenpalet (*.palt)"),
                       QStringLiteral("Tekstbestand (*.txt)"),
                       QStringLiteral("Alle bestanden (*)")};
    request.defaultSuffix = QStringLiteral("palt");
    request.folder = LoadLastFolder(QStringLiteral("LOP") + suffix, settingsPath);
    if (request.folder == kNone)
        request.folder = TMainForm::SettingsFolder();
    request.fileName = LoadLastFileName(QStringLiteral("LFN") + suffix, settingsPath);
    request.filterIndex = LoadLastFilterIndex(QStringLiteral("FI") + suffix, settingsPath);
    return request;
}

void RememberPalette(const platform::FileDialogAnswer& answer, const QString& suffix,
                     const QString& settingsPath) {
    SaveLastFolder(answer.path, QStringLiteral("LOP") + suffix, settingsPath);
    SaveLastFileName(answer.path, QStringLiteral("LFN") + suffix, settingsPath);
    SaveLastFilterIndex(answer.filterIndex, QStringLiteral("FI") + suffix, settingsPath);
}

} // namespace

// A palette is the user's own file and touches nothing of Genarbo's, so the palette
// commands work whether or not the installation folder is known.

void TMainForm::SaveColorPalette() {
    const auto answer = platform::FileDialogs::run(
        this, PaletteDialog(platform::FileDialogRequest::Mode::Save, QString(), SettingsPath));
    if (!answer)
        return;
    writeColors(answer->path);
    RememberPalette(*answer, QString(), SettingsPath);
    ui.StatusPanels[3]->setText(QStringLiteral("palet bewaard: ") + FileBaseName(answer->path));
}

void TMainForm::LoadColorPalette() {
    const QString suffix = QStringLiteral("1");
    const auto answer = platform::FileDialogs::run(
        this, PaletteDialog(platform::FileDialogRequest::Mode::Open, suffix, SettingsPath));
    if (!answer)
        return;
    readColors(answer->path);
    DoAllColors();
    RememberPalette(*answer, suffix, SettingsPath);
    ui.StatusPanels[3]->setText(QStringLiteral("palet geopend: ") + FileBaseName(answer->path));
    ShowModified(true);
}
