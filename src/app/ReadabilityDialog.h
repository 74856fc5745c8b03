#pragma once

#include "color/ReadabilityChecks.h"
#include "color/ReadableProposal.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The list of the scheme's colour pairs that must stay readable or apart: each pair with
// its two colours as swatches, its weakest measure and the visions it is too weak for, a
// proposal for each weak pair, the failing pairs first; each row opens to the measures of
// every vision. It stays open beside the window, so that the user can change colours and
// watch the list and the model follow.
class ReadabilityDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReadabilityDialog(QWidget* parent);

    // The limits the explanation names: the least contrast of text as the checks use it.
    void showLimits(double minimumContrast);
    // proposals: one for each check, empty for a passing one.
    void showChecks(const QList<color::ReadabilityCheck>& checks,
                    const QList<std::optional<color::ReadableProposal>>& proposals);
    // The scheme holds a text that is no colour: nothing can be measured.
    void showNoColors(const QString& reason);

signals:
    // "Voorstel gebruiken": the selected pair's proposal.
    void proposalChosen(int slot, const QColor& color);
    // A pair double-clicked or Enter pressed on it: the colour box of its slot.
    void slotOpened(int slot);
    // "Maak leesbaar".
    void makeReadableChosen();

private:
    void selectionChanged();
    // The row of the pair (or of its vision) that is selected, if any.
    int selectedPair() const;

    QLabel* m_summary;
    QLabel* m_limits;
    QTreeWidget* m_pairs;
    QPushButton* m_useProposal;
    QPushButton* m_makeReadable;
    // What the rows show, in their order.
    QList<color::ReadabilityCheck> m_checks;
    QList<std::optional<color::ReadableProposal>> m_proposals;
};
