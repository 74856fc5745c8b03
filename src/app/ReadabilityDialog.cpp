#include "app/ReadabilityDialog.h"

#include "color/ColorPerception.h"
#include "controls/ColorSwatch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { PairColumn, ColorsColumn, MeasureColumn, WeakForColumn, ProposalColumn };

constexpr int kSwatch = 14;
constexpr int kSwatchGap = 4;
constexpr int kCheckIndex = Qt::UserRole; // a pair's row: its index among the checks

// Colours side by side, each framed so that white shows on white.
QIcon Swatches(std::initializer_list<QColor> colors) {
    QPixmap pixmap(2 * kSwatch + kSwatchGap, kSwatch);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    int x = 0;
    for (const QColor& color : colors) {
        PaintColorSwatch(painter, QRect(x, 0, kSwatch, kSwatch), color, Qt::darkGray);
        x += kSwatch + kSwatchGap;
    }
    return QIcon(pixmap);
}

QString Html(const QColor& color) {
    return color.name().toUpper();
}

QString ProposalText(const color::ReadabilityCheck& check,
                     const std::optional<color::ReadableProposal>& proposal) {
    if (!check.fails())
        return QString();
    if (!proposal)
        return QStringLiteral("geen kleur haalt alle grenzen");
    return QStringLiteral("%1: %2 (%3)")
        .arg(QString::fromUtf8(color::kColorSlots[proposal->slot].label), Html(proposal->color),
             color::MeasureText(color::ReadabilityCheck::Difference, proposal->deltaE));
}

QTreeWidgetItem* Row(const color::ReadabilityCheck& check,
                     const std::optional<color::ReadableProposal>& proposal) {
    using color::kCheckedVisions;
    QStringList weakFor;
    for (std::size_t v = 0; v < check.visionCount; ++v) {
        if (check.failsFor(v))
            weakFor.append(color::VisionName(kCheckedVisions[v]));
    }
    auto* row =
        new QTreeWidgetItem({check.description, QString(), color::WeakestMeasureText(check),
                             weakFor.join(QStringLiteral(", ")), ProposalText(check, proposal)});
    row->setIcon(ColorsColumn, Swatches({check.firstColor, check.secondColor}));
    // The colours' names, for who wants them and for a screen reader.
    const QString names = Html(check.firstColor) + QStringLiteral(", ") + Html(check.secondColor);
    row->setToolTip(ColorsColumn, names);
    row->setData(ColorsColumn, Qt::AccessibleTextRole, names);
    if (proposal)
        row->setIcon(ProposalColumn, Swatches({proposal->color}));
    // Opened, the row shows every vision's measure.
    for (std::size_t v = 0; v < check.visionCount; ++v) {
        auto* measure = new QTreeWidgetItem(
            {color::VisionName(kCheckedVisions[v]), QString(),
             color::MeasureText(check.kind, check.measure[v]),
             check.failsFor(v) ? QStringLiteral("te zwak") : QString(), QString()});
        row->addChild(measure);
    }
    return row;
}

} // namespace

ReadabilityDialog::ReadabilityDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReadabilityDialog"));
    // In the main window's font, as a part of it.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QStringLiteral("Leesbaarheid"));

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("ReadabilitySummary"));
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);

    m_limits = new QLabel(this);
    m_limits->setObjectName(QStringLiteral("ReadabilityLimits"));
    m_limits->setWordWrap(true);

    m_pairs = new QTreeWidget(this);
    m_pairs->setObjectName(QStringLiteral("ReadabilityPairs"));
    m_pairs->setAccessibleName(QStringLiteral("Kleurparen"));
    m_pairs->setHeaderLabels({QStringLiteral("Paar"), QStringLiteral("Kleuren"),
                              QStringLiteral("Waarde"), QStringLiteral("Te zwak voor"),
                              QStringLiteral("Voorstel")});
    m_pairs->setUniformRowHeights(true);
    m_pairs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pairs->setFocusPolicy(Qt::StrongFocus);
    m_pairs->setExpandsOnDoubleClick(false); // a double click opens the slot's colour box
    m_pairs->setIconSize(QSize(2 * kSwatch + kSwatchGap, kSwatch));
    m_pairs->header()->setStretchLastSection(true);
    m_pairs->header()->setSectionsClickable(false);
    connect(m_pairs, &QTreeWidget::itemSelectionChanged, this,
            &ReadabilityDialog::selectionChanged);
    const auto openSlot = [this] {
        const int pair = selectedPair();
        if (pair < 0)
            return;
        const color::ReadabilityCheck& check = m_checks[pair];
        const auto& proposal = m_proposals[pair];
        emit slotOpened(proposal ? proposal->slot : std::max(check.first, check.second));
    };
    connect(m_pairs, &QTreeWidget::itemDoubleClicked, this, openSlot);
    connect(m_pairs, &QTreeWidget::itemActivated, this, openSlot);

    m_useProposal = new QPushButton(QStringLiteral("Voorstel gebruiken"), this);
    m_useProposal->setObjectName(QStringLiteral("ReadabilityUseProposal"));
    m_useProposal->setEnabled(false);
    connect(m_useProposal, &QPushButton::clicked, this, [this] {
        const int pair = selectedPair();
        if (pair >= 0 && m_proposals[pair])
            emit proposalChosen(m_proposals[pair]->slot, m_proposals[pair]->color);
    });
    m_makeReadable = new QPushButton(QStringLiteral("Maak leesbaar"), this);
    m_makeReadable->setObjectName(QStringLiteral("ReadabilityMakeReadable"));
    connect(m_makeReadable, &QPushButton::clicked, this, &ReadabilityDialog::makeReadableChosen);
    auto* close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("ReadabilityClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_useProposal);
    buttons->addWidget(m_makeReadable);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_summary);
    layout->addWidget(m_limits);
    layout->addWidget(m_pairs, 1);
    layout->addLayout(buttons);
}

void ReadabilityDialog::showLimits(double minimumContrast) {
    const bool strict = minimumContrast > color::kMinimumContrast;
    m_limits->setText(
        QStringLiteral("Tekst vraagt een contrast van ten minste %1 met zijn achtergrond%2; "
                       "kleuren die men uit elkaar moet kunnen houden, een verschil van ten "
                       "minste %3. Gemeten voor normaal zicht en zoals mensen met protanopie, "
                       "deuteranopie of tritanopie de kleuren zien; de kleuren van de "
                       "rapporten ook in grijs, zoals ze vaak worden afgedrukt.")
            .arg(color::MeasureText(color::ReadabilityCheck::Contrast, minimumContrast),
                 strict ? QStringLiteral(" (strenge leesbaarheid, voor oudere ogen)") : QString(),
                 color::MeasureText(color::ReadabilityCheck::Difference, color::kClearDifference)));
}

void ReadabilityDialog::showChecks(const QList<color::ReadabilityCheck>& checks,
                                   const QList<std::optional<color::ReadableProposal>>& proposals) {
    const int failing = color::FailingCount(checks);
    if (failing == 0)
        m_summary->setText(QStringLiteral("Alle %1 paren zijn goed.").arg(checks.size()));
    else
        m_summary->setText(QStringLiteral("%1 van de %2 paren %3 te zwak.")
                               .arg(failing)
                               .arg(checks.size())
                               .arg(failing == 1 ? QStringLiteral("is") : QStringLiteral("zijn")));
    // The weak pairs first, each pair in the order of the checks.
    QList<int> order;
    for (int i = 0; i < checks.size(); ++i)
        order.append(i);
    std::stable_partition(order.begin(), order.end(), [&](int i) { return checks[i].fails(); });
    // The pair selected stays selected as the rows are made again.
    const int selected = selectedPair();
    const QString kept = selected >= 0 ? m_checks[selected].description : QString();
    m_checks.clear();
    m_proposals.clear();
    m_pairs->clear();
    for (int i : order) {
        QTreeWidgetItem* row = Row(checks[i], proposals.value(i));
        row->setData(PairColumn, kCheckIndex, m_checks.size());
        m_checks.append(checks[i]);
        m_proposals.append(proposals.value(i));
        m_pairs->addTopLevelItem(row);
        if (!kept.isEmpty() && checks[i].description == kept)
            m_pairs->setCurrentItem(row);
    }
    for (int column = PairColumn; column <= ProposalColumn; ++column)
        m_pairs->resizeColumnToContents(column);
    // Every text whole: the list widens where a text needs it.
    m_pairs->setMinimumWidth(m_pairs->header()->length() + 2 * m_pairs->frameWidth());
    m_makeReadable->setEnabled(failing > 0);
    selectionChanged();
}

void ReadabilityDialog::showNoColors(const QString& reason) {
    m_summary->setText(QStringLiteral("De leesbaarheid is niet te bepalen: %1").arg(reason));
    m_checks.clear();
    m_proposals.clear();
    m_pairs->clear();
    m_makeReadable->setEnabled(false);
    selectionChanged();
}

int ReadabilityDialog::selectedPair() const {
    QTreeWidgetItem* item = m_pairs->currentItem();
    if (!item || !item->isSelected())
        return -1;
    if (item->parent())
        item = item->parent();
    return item->data(PairColumn, kCheckIndex).toInt();
}

void ReadabilityDialog::selectionChanged() {
    const int pair = selectedPair();
    m_useProposal->setEnabled(pair >= 0 && m_proposals[pair] && m_proposals[pair]->deltaE > 0);
}
