#pragma once

#include "color/ReadabilityChecks.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// The list of the scheme's colour pairs that must stay readable or apart: each pair with
// its two colours as swatches, its weakest measure and the visions it is too weak for, the failing
// pairs first. It stays open beside the window, so that the user can change colours and watch the
// list follow.
class ReadabilityDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReadabilityDialog(QWidget* parent);

    // The limits the explanation names: the least contrast of text as the checks use it.
    void showLimits(double minimumContrast);
    void showChecks(const QList<color::ReadabilityCheck>& checks);
    // The scheme holds a text that is no colour: nothing can be measured.
    void showNoColors(const QString& reason);

private:
    QLabel* summary_;
    QLabel* limits_;
    QTreeWidget* pairs_;
};
