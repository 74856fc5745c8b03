#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace profiles {

// Where a first start looks for Genarbo: the user's Wine prefixes, where $WINEPREFIX,
// Wine itself and the prefix managers (Bottles, also as a Flatpak, and PlayOnLinux) put
// them under the home folder.

// How much of the disk one search may read: it ends with what it found so far once
// either runs out, so that a huge prefix or a slow disk cannot keep the offer waiting.
struct WineSearchLimits {
    std::chrono::milliseconds time{300};
    int entries = 20000; // folder entries read, all prefixes together
};

// The prefixes that exist: $WINEPREFIX, ~/.wine, then the managers' prefixes, each
// manager's by name. A prefix named twice is listed once.
QStringList WinePrefixes();

// A folder holding Genarbo's program file, and the drive C of its prefix.
struct WineGenarbo {
    QString folder;
    QString driveC;
};

// The folders drive_c/<folder>/ and drive_c/<folder>/<folder>/ of the prefixes (as
// "Program Files (x86)/Genarbo") that hold Genarbo's program file, its name matched
// without regard to case; sorted by path. Where Genarbo is likely is read first, so that
// the limits are spent on the rest: the folders of Program Files of every prefix, then the
// folders straight on each drive C, then the folders below those, Wine's own last. No
// symbolic link below a prefix is followed: Wine links its drives to the whole file
// system.
std::vector<WineGenarbo> FindGenarboUnderWine(const WineSearchLimits& limits = {});

} // namespace profiles
