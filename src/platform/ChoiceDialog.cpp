#include "platform/ChoiceDialog.h"

#include <QComboBox>
#include <QInputDialog>

#include <utility>

namespace platform {

namespace {
ChoiceDialog::Handler& handler() {
    static ChoiceDialog::Handler h;
    return h;
}
} // namespace

std::optional<int> ChoiceDialog::choose(QWidget* parent, const QString& label,
                                        const QStringList& items) {
    if (handler())
        return handler()(label, items);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Tintorel"));
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // By place, not by text: two items may read alike.
    return dialog.findChild<QComboBox*>()->currentIndex();
}

ChoiceDialog::Handler ChoiceDialog::setHandler(Handler h) {
    return std::exchange(handler(), std::move(h));
}

} // namespace platform
