// The twelve keys of a profile (or palette) file that hold the colour scheme.

#include "app/mainform_unit.h"

#include "controls/FlatCheckBox.h"
#include "controls/VLKColorComboBoxCSS.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

#include <QSignalBlocker>

namespace {
const QString kScreen = QStringLiteral("PreferencesScreen");
const QString kIncludeLists = QStringLiteral("ColorIncludeLists");
const QString kMissingColor = QStringLiteral("clWhite");
constexpr int kScreenSlots = 8; // slots 0..7 live in "PreferencesScreen"

QString Section(int slot) {
    return QLatin1String(kColorSlots[slot].section);
}
QString Key(int slot) {
    return QLatin1String(kColorSlots[slot].key);
}
} // namespace

// Profiles are read and written only once Genarbo's folder is known; otherwise the user
// is told to choose it first.
bool TMainForm::folderKnownOrTell() {
    if (!FolderKnown)
        platform::MessageBoxes::information(
            this, QStringLiteral("eerst de map van Genarbo zoeken en vastleggen"));
    return FolderKnown;
}

void TMainForm::GetColorsFromFile(const QString& fn) {
    if (folderKnownOrTell())
        readColors(fn);
}

void TMainForm::WriteColorsToFile(const QString& fn) {
    if (folderKnownOrTell())
        writeColors(fn);
}

void TMainForm::readColors(const QString& fn) {
    const platform::IniFile ini(fn);
    for (int slot = 0; slot < kScreenSlots; ++slot) {
        // The text is kept as the file has it; a text that is no colour ends the reading.
        ColorScheme[slot] = ini.readString(Section(slot), Key(slot), kMissingColor);
        ui.ColorBoxes[slot]->setColorValue(platform::StringToColor(ColorScheme[slot]));
    }
    for (int slot = kScreenSlots; slot < kSlotCount; ++slot)
        ColorScheme[slot] = ini.readString(Section(slot), Key(slot), kMissingColor);
    // A flip recolours the model at once, as a click on the box does; a failure of that
    // goes up through the caller like any other of this reading.
    const bool includeLists = ini.readBool(kScreen, kIncludeLists, false);
    if (ui.cboxInclLists->isChecked() == includeLists)
        return;
    {
        const QSignalBlocker quiet(ui.cboxInclLists);
        ui.cboxInclLists->setChecked(includeLists);
    }
    DoAllColors();
}

void TMainForm::writeColors(const QString& fn) {
    platform::IniFile ini(fn);
    const auto writeSlot = [&](int slot) {
        ini.writeString(Section(slot), Key(slot),
                        ColorNumberText(ui.ColorBoxes[slot]->HTMLcolor()));
    };
    try {
        for (int slot = 0; slot < kScreenSlots; ++slot)
            writeSlot(slot);
        ini.writeString(kScreen, kIncludeLists,
                        ui.cboxInclLists->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        for (int slot = kScreenSlots; slot < kSlotCount; ++slot)
            writeSlot(slot);
    } catch (const platform::EConvertError&) {
        // The keys before the one that failed are written; the rest keep their values.
        ini.updateFile();
        throw;
    }
    ini.updateFile();
}
