#pragma once

#include "ini/FileSave.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace profiles {

// What comes before any profile is read or saved, in the window or on the command line:
// the recovery folder that in-place saves keep their old content in, the undoing of saves
// that a crash interrupted, and the removal of the unfinished files that killed saves left
// beside the profiles.

// Sets the recovery folder (the settings folder) and undoes interrupted saves.
std::vector<ini::InterruptedSave> RecoverSaves(const QString& settingsFolder);
// Removes what killed saves left beside the profiles of Genarbo's folder.
std::vector<ini::InterruptedSave> CleanGenarboFolder(const QString& genarboFolder);

// What the user is told of each, in Dutch.
QString InterruptedSaveText(const ini::InterruptedSave& save);

} // namespace profiles
