#include "platform/ColorDialog.h"

#include <QColorDialog>

namespace platform {

namespace {
ColorDialog::Handler& handler() {
    static ColorDialog::Handler h;
    return h;
}
} // namespace

std::optional<QColor> ColorDialog::getColor(QWidget* parent, const QColor& initial) {
    if (handler())
        return handler()(initial);
    QColorDialog dialog(initial, parent);
    // Qt's own dialog always shows its custom colours; a desktop's native one may not.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

ColorDialog::Handler ColorDialog::setHandler(Handler h) {
    std::swap(handler(), h);
    return h;
}

} // namespace platform
