#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The program's modal message boxes (title "Tintorel", one OK button). Tests install a
// handler that receives each message instead of a box being shown.
class MessageBoxes {
public:
    enum class Kind { Information, Error };
    using Handler = std::function<void(Kind, const QString&)>;

    static void information(QWidget* parent, const QString& text);
    static void error(QWidget* parent, const QString& text);

    // Replaces the modal boxes (an empty handler brings them back); returns the old one.
    static Handler setHandler(Handler handler);
};

} // namespace platform
