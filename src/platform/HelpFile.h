#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// The program's help: the compiled help file, and the same pages as HTML in the folder
// "help" beside it.
class HelpFile {
public:
    using ViewerQuery = std::function<bool(const QString& mimeType)>;

    // Asks the desktop to open the compiled help file where a program is registered for
    // its type; otherwise (most Linux desktops have none, and opening the file would then
    // show nothing) the HTML pages in the browser. Tells `done` whether a program opened
    // it, as ShellOpen does.
    static void open(const QString& helpPath, QObject* context,
                     std::function<void(bool opened)> done);

    // The compiled help file beside the program, "TintorelHelp.chm".
    static QString besideProgram();

    // The help that a person can open by hand, in a browser: the HTML pages' start page,
    // or the compiled help where the pages are missing.
    static QString readable(const QString& helpPath);

    // Whether the desktop's MIME database names a program for files of this type or one
    // of its aliases (on Linux through xdg-mime, as xdg-open decides).
    static bool desktopHasViewer(const QString& mimeType);

    // Replaces the question to the desktop (an empty query brings it back); returns the
    // old one.
    static ViewerQuery setViewerQuery(ViewerQuery query);
};

} // namespace platform
