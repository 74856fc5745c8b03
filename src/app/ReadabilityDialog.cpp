#include "app/ReadabilityDialog.h"

#include "color/ColorPerception.h"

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

enum Column { PairColumn, ColorsColumn, MeasureColumn, WeakForColumn };

constexpr int kSwatch = 14;
constexpr int kSwatchGap = 4;

// The pair's two colours side by side, each framed so that white shows on white.
QIcon Swatches(const QColor& first, const QColor& second) {
    QPixmap pixmap(2 * kSwatch + kSwatchGap, kSwatch);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    int x = 0;
    for (const QColor& color : {first, second}) {
        painter.setBrush(color);
        painter.drawRect(x, 0, kSwatch - 1, kSwatch - 1);
        x += kSwatch + kSwatchGap;
    }
    return QIcon(pixmap);
}

QTreeWidgetItem* Row(const color::ReadabilityCheck& check) {
    using color::kCheckedVisions;
    QStringList weakFor;
    QStringList measures;
    for (std::size_t v = 0; v < check.visionCount; ++v) {
        const QString name = color::VisionName(kCheckedVisions[v]);
        if (check.failsFor(v))
            weakFor.append(name);
        measures.append(name + QStringLiteral(": ") +
                        color::MeasureText(check.kind, check.measure[v]));
    }
    auto* row = new QTreeWidgetItem({check.description, QString(), color::WeakestMeasureText(check),
                                     weakFor.join(QStringLiteral(", "))});
    row->setIcon(ColorsColumn, Swatches(check.firstColor, check.secondColor));
    // The colours' names and every vision's measure, for who wants them.
    const QString names = check.firstColor.name().toUpper() + QStringLiteral(", ") +
                          check.secondColor.name().toUpper();
    row->setToolTip(ColorsColumn, names);
    row->setData(ColorsColumn, Qt::AccessibleTextRole, names);
    const QString allMeasures = measures.join(QLatin1Char('\n'));
    for (int column : {PairColumn, MeasureColumn, WeakForColumn})
        row->setToolTip(column, allMeasures);
    return row;
}

} // namespace

ReadabilityDialog::ReadabilityDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReadabilityDialog"));
    // In the main window's font, as a part of it.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QStringLiteral("Leesbaarheid"));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ReadabilitySummary"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);

    limits_ = new QLabel(this);
    limits_->setObjectName(QStringLiteral("ReadabilityLimits"));
    limits_->setWordWrap(true);

    pairs_ = new QTreeWidget(this);
    pairs_->setObjectName(QStringLiteral("ReadabilityPairs"));
    pairs_->setHeaderLabels({QStringLiteral("Paar"), QStringLiteral("Kleuren"),
                             QStringLiteral("Waarde"), QStringLiteral("Te zwak voor")});
    pairs_->setRootIsDecorated(false);
    pairs_->setUniformRowHeights(true);
    pairs_->setSelectionMode(QAbstractItemView::NoSelection);
    pairs_->setFocusPolicy(Qt::NoFocus);
    pairs_->setIconSize(QSize(2 * kSwatch + kSwatchGap, kSwatch));
    pairs_->header()->setStretchLastSection(true);
    pairs_->header()->setSectionsClickable(false);

    auto* close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("ReadabilityClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(summary_);
    layout->addWidget(limits_);
    layout->addWidget(pairs_, 1);
    layout->addLayout(buttons);
}

void ReadabilityDialog::showLimits(double minimumContrast) {
    const bool strict = minimumContrast > color::kMinimumContrast;
    limits_->setText(
        QStringLiteral("Tekst vraagt een contrast van ten minste %1 met zijn achtergrond%2; "
                       "kleuren die men uit elkaar moet kunnen houden, een verschil van ten "
                       "minste %3. Gemeten voor normaal zicht en zoals mensen met protanopie, "
                       "deuteranopie of tritanopie de kleuren zien; de kleuren van de "
                       "rapporten ook in grijs, zoals ze vaak worden afgedrukt.")
            .arg(color::MeasureText(color::ReadabilityCheck::Contrast, minimumContrast),
                 strict ? QStringLiteral(" (strenge leesbaarheid, voor oudere ogen)") : QString(),
                 color::MeasureText(color::ReadabilityCheck::Difference, color::kClearDifference)));
}

void ReadabilityDialog::showChecks(const QList<color::ReadabilityCheck>& checks) {
    const int failing = color::FailingCount(checks);
    if (failing == 0)
        summary_->setText(QStringLiteral("Alle %1 paren zijn goed.").arg(checks.size()));
    else
        summary_->setText(QStringLiteral("%1 van de %2 paren %3 te zwak.")
                              .arg(failing)
                              .arg(checks.size())
                              .arg(failing == 1 ? QStringLiteral("is") : QStringLiteral("zijn")));
    QList<color::ReadabilityCheck> ordered = checks;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const color::ReadabilityCheck& check) { return check.fails(); });
    pairs_->clear();
    for (const color::ReadabilityCheck& check : ordered)
        pairs_->addTopLevelItem(Row(check));
    for (int column = PairColumn; column <= WeakForColumn; ++column)
        pairs_->resizeColumnToContents(column);
    // Every text whole: the list widens where a text needs it.
    pairs_->setMinimumWidth(pairs_->header()->length() + 2 * pairs_->frameWidth());
}

void ReadabilityDialog::showNoColors(const QString& reason) {
    summary_->setText(QStringLiteral("De leesbaarheid is niet te bepalen: %1").arg(reason));
    pairs_->clear();
}
