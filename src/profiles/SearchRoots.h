#pragma once

#include <QStringList>

namespace profiles {

// The folders below which a first start looks for Genarbo (one and two folders deep): on
// Windows the program folders (%ProgramFiles%, %ProgramFiles(x86)%) and the root of each
// fixed drive; elsewhere drive C of each Wine prefix (WinePrefixes). Only folders that
// exist and are no links.
QStringList GenarboSearchRoots();

} // namespace profiles
