// Readability of the scheme where the user works: the count of weak pairs in status panel
// 2, the list of the pairs, and the model as seen with a colour-vision deficiency.

#include "app/MainForm.h"
#include "app/ReadabilityDialog.h"

#include "color/ColorVision.h"
#include "color/ReadabilityChecks.h"
#include "color/ReadableProposal.h"
#include "color/ReadyMadeSchemes.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBoxes.h"
#include "settings/ProgramSettings.h"
#include "util/Errors.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int kReadabilityPanel = 2;

// Draws a widget and its children as seen with a vision, pixel by pixel as the window
// would show them. The source is drawn into an opaque picture, as the window's own is:
// text is blended differently on a transparent one, and its edges would not be the
// window's pixels.
class VisionEffect : public QGraphicsEffect {
public:
    explicit VisionEffect(color::Vision vision) : m_vision(vision) {}

protected:
    void draw(QPainter* painter) override {
        const QRect device = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
        if (device.isEmpty())
            return;
        const qreal ratio = painter->device()->devicePixelRatio();
        QImage source(device.size() * ratio, QImage::Format_RGB32);
        source.setDevicePixelRatio(ratio);
        {
            QPainter onSource(&source);
            onSource.setWorldTransform(painter->worldTransform() *
                                       QTransform::fromTranslate(-device.x(), -device.y()));
            drawSource(&onSource);
        }
        const QTransform transform = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(device.topLeft(), color::SimulateVision(source, m_vision));
        painter->setWorldTransform(transform);
    }

private:
    color::Vision m_vision;
};

// The readability panel's own events: a left click runs the panel's command; the pointing
// hand is set when the pointer first comes (the first cursor of its kind is loaded from
// the desktop's cursor theme, which the start need not wait for); its first paint, a part
// of the window's first frame, is told once.
class PanelEvents : public QObject {
public:
    PanelEvents(QWidget* panel, std::function<void()> clicked, std::function<void()> firstPainted)
        : QObject(panel), m_clicked(std::move(clicked)), m_firstPainted(std::move(firstPainted)) {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            static_cast<QWidget*>(watched)->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::Paint:
            if (m_firstPainted)
                std::exchange(m_firstPainted, nullptr)();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_clicked();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_clicked;
    std::function<void()> m_firstPainted;
};

QString StatusText(int failing) {
    if (failing == 0)
        return QStringLiteral("leesbaarheid: goed");
    if (failing == 1)
        return QStringLiteral("leesbaarheid: 1 probleem");
    return QStringLiteral("leesbaarheid: %1 problemen").arg(failing);
}

} // namespace

void TMainForm::wireReadability() {
    using platform::Guarded;
    connect(&m_colorScheme, &color::SchemeModel::changed, this, &TMainForm::readabilityChanged);
    connect(ui.cboxReferentie, &QCheckBox::toggled, this, &TMainForm::readabilityChanged);
    QLabel* panel = ui.StatusPanels[kReadabilityPanel];
    panel->setToolTip(QStringLiteral("Klik voor de lijst van de kleurparen"));
    new PanelEvents(panel, Guarded(this, [this] { OpenReadabilityList(); }), [this] {
        m_firstFrameShown = true;
        queueReadability();
    });
    connect(ui.readabilityItem, &QAction::triggered, this,
            Guarded(this, [this] { OpenReadabilityList(); }));
    connect(ui.strictReadabilityItem, &QAction::triggered, this,
            Guarded(this, [this] { StrengeLeesbaarheidClick(); }));
    connect(ui.makeReadableItem, &QAction::triggered, this,
            Guarded(this, [this] { MaakLeesbaarClick(); }));
    const QList<QAction*> schemes = ui.schemesMenu->actions();
    for (int i = 0; i < schemes.size(); ++i) {
        connect(schemes[i], &QAction::triggered, this,
                Guarded(this, [this, i] { KleurenschemaClick(i); }));
    }
    for (QAction* item : ui.viewAsItems) {
        connect(item, &QAction::triggered, this, Guarded(this, [this, item] {
                    ViewModelAs(static_cast<color::Vision>(item->data().toInt()));
                }));
    }
}

void TMainForm::readabilityChanged() {
    // A command changes the scheme in several steps (texts, then the modified state): they
    // are measured once, when the command is done.
    if (m_readabilityDue)
        return;
    m_readabilityDue = true;
    queueReadability();
}

void TMainForm::queueReadability() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Once shown, the window's first frame comes first: the first measuring makes
            // the colour library ready, which takes about as long as drawing a frame. The
            // first paint queues it again.
            if (!m_readabilityDue || (isVisible() && !m_firstFrameShown))
                return;
            m_readabilityDue = false;
            platform::RunGuarded(this, [this] { ShowReadability(); });
        },
        Qt::QueuedConnection);
}

void TMainForm::ShowReadability() {
    QLabel* panel = ui.StatusPanels[kReadabilityPanel];
    QList<color::ReadabilityCheck> checks;
    const color::ReadabilityContext context = readabilityContext();
    if (m_readabilityDialog)
        m_readabilityDialog->showLimits(context.minimumContrast);
    try {
        checks = color::ReadabilityChecks(color::SlotColorsOf(m_colorScheme.texts()), context);
    } catch (const EConvertError& e) {
        // A scheme read from a broken profile: the recolouring reports the text itself.
        panel->setText(QStringLiteral("leesbaarheid: onbekend"));
        if (m_readabilityDialog)
            m_readabilityDialog->showNoColors(e.message());
        return;
    }
    panel->setText(StatusText(color::FailingCount(checks)));
    // The proposals only while the list shows them: a colour change with the list closed
    // costs no search.
    if (m_readabilityDialog && m_readabilityDialog->isVisible())
        m_readabilityDialog->showChecks(
            checks, color::ProposeForWeakPairs(color::SlotColorsOf(m_colorScheme.texts()), context,
                                               checks));
}

void TMainForm::UseReadableProposal(int slot, const QColor& proposal) {
    color::ColorSchemeTexts texts = m_colorScheme.texts();
    texts[slot] = color::ColorToString(color::FromQColor(proposal));
    m_history.record(QStringLiteral("kleur ") + QLatin1String(color::kColorSlots[slot].label),
                     [this, &texts] { m_colorScheme.setTexts(texts); });
    DoAllColors();
    ShowModified(true);
}

void TMainForm::MaakLeesbaarClick() {
    const color::MadeReadable made =
        color::MakeReadable(color::SlotColorsOf(m_colorScheme.texts()), readabilityContext());
    if (!made.changedSlots.isEmpty()) {
        color::ColorSchemeTexts texts = m_colorScheme.texts();
        for (int slot : made.changedSlots)
            texts[slot] = color::ColorToString(color::FromQColor(made.colors[slot]));
        m_history.record(QStringLiteral("maak leesbaar"),
                         [this, &texts] { m_colorScheme.setTexts(texts); });
        DoAllColors();
        ShowModified(true);
    }
    if (made.stillWeak.isEmpty())
        return;
    QStringList pairs;
    for (const color::ReadabilityCheck& weak : made.stillWeak)
        pairs.append(QStringLiteral("- ") + weak.description);
    platform::MessageBoxes::information(
        this, QStringLiteral("Deze paren blijven te zwak: geen kleur van een van hun beide "
                             "kleuren haalt alle grenzen waaraan die kleur moet voldoen, "
                             "zolang de andere kleuren blijven zoals ze zijn.\n\n%1")
                  .arg(pairs.join(QLatin1Char('\n'))));
}

void TMainForm::KleurenschemaClick(int index) {
    const color::ReadyMadeScheme& scheme = color::kReadyMadeSchemes[index];
    m_history.record(QStringLiteral("kleurenschema ") + QString::fromUtf8(scheme.name),
                     [this, &scheme] { m_colorScheme.setTexts(color::TextsOf(scheme)); });
    DoAllColors();
    ShowModified(true);
}

void TMainForm::OpenReadabilitySlot(int slot) {
    // The slot's colour box in the window, its list open, as a click on it would.
    activateWindow();
    TColorComboBox* box = ui.ColorBoxes[slot];
    box->setFocus(Qt::OtherFocusReason);
    // Once the double click is over: its last release would close the list again.
    QTimer::singleShot(QApplication::doubleClickInterval(), box, [box] { box->showPopup(); });
}

void TMainForm::placeReadabilityList() {
    // Beside the window where the screen has room, so that the user sees the model and
    // the list together while trying colours: right of it, below it, left of it; on a
    // screen too small for that, over the model's right half, which leaves the colour
    // boxes and the person's lines free.
    const QRect frame = frameGeometry();
    const QRect screen = this->screen()->availableGeometry();
    const QSize size =
        m_readabilityDialog->sizeHint().expandedTo(m_readabilityDialog->minimumSize());
    const QSize tall(size.width(), std::max(size.height(), frame.height()));
    const QRect beside[] = {
        QRect(QPoint(frame.right() + 1, frame.top()), tall),
        QRect(QPoint(frame.left(), frame.bottom() + 1),
              QSize(size.width(), std::max(size.height(), screen.bottom() - frame.bottom()))),
        QRect(QPoint(frame.left() - tall.width(), frame.top()), tall),
    };
    for (const QRect& place : beside) {
        if (screen.contains(place)) {
            m_readabilityDialog->setGeometry(place);
            return;
        }
    }
    const QRect model(ui.JvCaptionPanel1->mapToGlobal(QPoint(0, 0)), ui.JvCaptionPanel1->size());
    m_readabilityDialog->setGeometry(model.adjusted(model.width() / 2, 0, 0, 0));
}

color::ReadabilityContext TMainForm::readabilityContext() const {
    return {ui.cboxReferentie->isChecked(), m_colorScheme.includeLists(),
            ui.strictReadabilityItem->isChecked() ? color::kEnhancedContrast
                                                  : color::kMinimumContrast};
}

void TMainForm::StrengeLeesbaarheidClick() {
    // Written at once, as the user switched it; the count follows even where the file
    // cannot be written.
    readabilityChanged();
    settings::SaveStrictReadability(m_settingsPath, ui.strictReadabilityItem->isChecked());
}

void TMainForm::OpenReadabilityList() {
    // Made on first use, so that it costs the start nothing; then kept, and shown again
    // where the user left it.
    const bool first = !m_readabilityDialog;
    if (first) {
        m_readabilityDialog = new ReadabilityDialog(this);
        using platform::Guarded;
        connect(m_readabilityDialog, &ReadabilityDialog::proposalChosen, this,
                [this](int slot, const QColor& proposal) {
                    platform::RunGuarded(this, [&] { UseReadableProposal(slot, proposal); });
                });
        connect(m_readabilityDialog, &ReadabilityDialog::slotOpened, this, [this](int slot) {
            platform::RunGuarded(this, [&] { OpenReadabilitySlot(slot); });
        });
        connect(m_readabilityDialog, &ReadabilityDialog::makeReadableChosen, this,
                Guarded(this, [this] { MaakLeesbaarClick(); }));
    }
    m_readabilityDialog->show();
    ShowReadability();
    // Placed once its rows are in: they decide its width.
    if (first)
        placeReadabilityList();
    m_readabilityDialog->raise();
    m_readabilityDialog->activateWindow();
}

void TMainForm::ViewModelAs(color::Vision vision) {
    ui.viewAsItems[static_cast<int>(vision)]->setChecked(true);
    const bool normal = vision == color::Vision::Normal;
    // The model and the samples of the report colours, the pairs told apart in the reports.
    // Without an effect they are drawn as they always are, pixel for pixel.
    for (QWidget* seen : std::initializer_list<QWidget*>{ui.JvCaptionPanel1, ui.pnColorMale,
                                                         ui.pnColorFemale, ui.pnColorUnknown}) {
        seen->setGraphicsEffect(normal ? nullptr : new VisionEffect(vision));
        // A first effect repaints the widget only where no child covers it; the children's
        // pixels must come through the effect too.
        seen->update();
        for (QWidget* child : seen->findChildren<QWidget*>())
            child->update();
    }
    // The caption says so, so that nobody takes the simulated colours for the scheme's.
    if (m_modelCaption.isNull())
        m_modelCaption = ui.JvCaptionPanel1->Caption();
    ui.JvCaptionPanel1->setCaption(
        normal
            ? m_modelCaption
            : QStringLiteral("%1 (bekeken als %2)").arg(m_modelCaption, color::VisionName(vision)));
}
