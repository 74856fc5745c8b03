#pragma once

#include "color/ColorScheme.h"
#include "ini/IniFile.h"
#include "ini/RestorePoints.h"

#include <QString>

namespace profiles {

// The twelve keys of a profile (or palette) file that hold a colour scheme: the eleven
// slots in sections "PreferencesScreen" and "PreferencesReportGraphic", and the switch
// "ColorIncludeLists" (whether Genarbo's lists take kSecondaryInputBackground as background).
struct ProfileColors {
    // As the file holds them, unchecked: a text that is no colour is for the reader to
    // find. A missing key reads as "clWhite".
    color::ColorSchemeTexts texts;
    // Read leniently as an integer; missing or unreadable is off.
    bool includeLists = false;
};

// Reads the file once. Throws EIniFileException when the file is not there or could not be
// read whole: colours read from nothing would pass for the file's, and be saved as such.
ProfileColors ReadProfileColors(const QString& path);

// Writes the slots' colours as colour number texts and the switch, key by key in slot
// order with the switch after the screens' colours, in one write of the file. A text that
// is no colour throws EConvertError after the keys before it are written; the rest keep
// their values.
// Throws EIniFileException when the file may not be written, and with Missing::Refuse (a
// profile) when it is not there; Missing::Create makes it (a palette). Where a restore
// point is given, what the file holds goes into that point before the file is touched; a
// file whose content cannot be kept there is not saved (ENotInRestorePoint).
void WriteProfileColors(const QString& path, const ProfileColors& colors,
                        ini::IniFile::Missing missing,
                        ini::RestorePointWriter* restorePoint = nullptr);

} // namespace profiles
