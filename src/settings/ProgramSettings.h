#pragma once

#include <QString>

namespace settings {

// The text that stands for no folder, in the folder box, the settings and the dialogs.
inline const QString kNone = QStringLiteral("[none]");

// The program's own settings file: the window's place, Genarbo's installation folder, the
// colours picked lately and the readability's limit (sections "Window" and "options").
struct ProgramSettings {
    int top = 35;
    int left = 35;
    // Written for the record; the window's size is fixed, so they are never read back.
    int height = 0;
    int width = 0;
    // "[none]" when no folder is stored; an empty stored folder counts as none.
    QString installFolder;
    // The colours picked lately, as one text; empty when none are stored. Read with the
    // rest, but written on its own (SaveRecentPicks).
    QString recentPicks;
    // "Strenge leesbaarheid": text needs 7 : 1 instead of 4.5 : 1. Written on its own
    // (SaveStrictReadability).
    bool strictReadability = false;
};

// All the values; what the file does not hold has its default.
ProgramSettings LoadProgramSettings(const QString& settingsPath);
// Writes all the values but the picks in one write; throws EIniFileException when the file
// may not be written.
void SaveProgramSettings(const QString& settingsPath, const ProgramSettings& settings);

// Writes the colours picked lately on their own, as soon as a pick changes them: the other
// values are saved only where Genarbo's folder is known, the picks always. Throws
// EIniFileException when the file may not be written.
void SaveRecentPicks(const QString& settingsPath, const QString& text);

// Writes the readability's limit on its own, as soon as the user switches it. Throws
// EIniFileException when the file may not be written.
void SaveStrictReadability(const QString& settingsPath, bool strict);

} // namespace settings
