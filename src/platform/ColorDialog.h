#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The program's colour dialog, with its custom-colour part shown. Tests install a handler
// that answers instead of a dialog being shown.
class ColorDialog {
public:
    using Handler = std::function<std::optional<QColor>(const QColor& initial)>;

    // The colour the user confirmed; nothing on cancel.
    static std::optional<QColor> getColor(QWidget* parent, const QColor& initial);

    // Replaces the dialog (an empty handler brings it back); returns the old handler.
    static Handler setHandler(Handler handler);
};

} // namespace platform
