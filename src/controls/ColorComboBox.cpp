#include "controls/ColorComboBox.h"

#include "controls/ColorSwatch.h"
#include "platform/ColorDialog.h"
#include "platform/MessageBoxes.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

using color::TColor;

const std::array<TColor, TColorComboBox::kColorCount> TColorComboBox::ColorValues = {
    0x00000000,
    0x00000080,
    0x00008000,
    0x00008080,
    0x00800000,
    0x00800080,
    0x00808000,
    0x00808080,
    0x00C0C0C0,
    0x000000FF,
    0x0000FF00,
    0x0000FFFF,
    0x00FF0000,
    0x00FF00FF,
    0x00FFFF00,
    0x00FFFFFF,
    0x00996633,
    0x00CF9030,
    0x00CFB78F,
    0x00302794,
    0x005F58B0,
    0x006963B6,
    0x00385937,
    0x00518150,
    0x0093CAB1,
    0x004EB6CF,
    0x0057D1FF,
    0x00B3F8FF,
    0x00394D4D,
    0x00555E66,
    0x00829AA2,
    0x00D3D3D3,
    0x00C8D7D7,
    0x00E0E9EF,
    0x00A6CAF0,
    0x00C0DCC0,
    0x00FFFBF0,
    0x00FDFEE2,
    // The custom entry starts with the colour of "Light Kaki".
    0x00E0E9EF,
};

const std::array<const char*, TColorComboBox::kColorCount> TColorComboBox::ColorNames = {
    "Black",       "Maroon",      "Green",      "Olive",        "Navy",       "Purple",
    "Teal",        "Gray",        "Silver",     "Red",          "Lime",       "Yellow",
    "Blue",        "Fuchsia",     "Aqua",       "White",        "Dark Blue",  "Blue",
    "Light Blue",  "DarkRed",     "Red",        "Light Red",    "Dark Green", "Green",
    "Light Green", "Dark Yellow", "Yellow",     "Light Yellow", "Dark Brown", "Brown",
    "Light Brown", "Dark Kaki",   "Kaki",       "Light Kaki",   "Cream",      "Money Green",
    "Sky Blue",    "Transparent", "Custom ...",
};

namespace {

// A list that drops down below the box, eight rows high with a scroll bar, rather than the
// style's menu that covers the box and shows all 39 rows. One style shared by every box:
// a style sheet per box would build a style of its own for each.
class DropDownListStyle : public QProxyStyle {
public:
    // Based on a fresh instance of the application's style, which the proxy owns.
    DropDownListStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* dropDownListStyle() {
    static QPointer<DropDownListStyle> style;
    if (!style) {
        style = new DropDownListStyle;
        style->setParent(qApp); // lives as long as the application
    }
    return style;
}

} // namespace

// The rows of the open list use the box's own drawing.
class TColorComboBox::ItemDelegate : public QAbstractItemDelegate {
public:
    explicit ItemDelegate(TColorComboBox* box) : QAbstractItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        m_box->DrawItem(*painter, index.row(), option.rect,
                        option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kItemHeight};
    }

private:
    TColorComboBox* m_box;
};

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent) {
    // Set before the list exists, which takes its scroll bar from the style.
    m_settingStyle = true;
    setStyle(dropDownListStyle());
    m_settingStyle = false;
    setMaxVisibleItems(8);
    resize(120, sizeHint().height());
    CreateWnd();
    // activated() comes only from the user: a click in the list, or a keyboard or wheel
    // move while the list is closed.
    connect(this, &QComboBox::activated, this, &TColorComboBox::Change);
}

void TColorComboBox::changeEvent(QEvent* event) {
    // QComboBox answers a style change by making its list, only to choose the list's
    // delegate. The style set at construction needs none of that: the list does not exist
    // yet and takes the style when it is made, and every other setting it renews is still
    // the same, since the box's style and the application's are both plain Fusion.
    if (event->type() == QEvent::StyleChange && m_settingStyle) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void TColorComboBox::prepareList() const {
    if (m_listPrepared)
        return;
    m_listPrepared = true;
    auto* self = const_cast<TColorComboBox*>(this);
    self->setItemDelegate(new ItemDelegate(self));
    self->applyDropDownWidth();
}

QAbstractItemView* TColorComboBox::view() const {
    prepareList();
    return QComboBox::view();
}

QAbstractItemDelegate* TColorComboBox::itemDelegate() const {
    prepareList();
    return QComboBox::itemDelegate();
}

void TColorComboBox::showPopup() {
    prepareList();
    QComboBox::showPopup();
}

void TColorComboBox::CreateWnd() {
    clear();
    for (const TColor color : ColorValues)
        addItem(color::ColorToString(color));
    setCurrentIndex(0);
}

void TColorComboBox::setColorValue(TColor value) {
    const QString text = color::ColorToString(value);
    // Several entries may carry the same text; the last one wins.
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text)
            found = i;
    }
    if (found < 0) {
        setItemText(kCustomIndex, text);
        found = kCustomIndex;
    }
    setCurrentIndex(found);
    m_colorValue = value;
    // For a system colour the HTML text differs from the value and writes the plain
    // colour back.
    setHTMLcolor(color::ColorToHtml(value));
}

void TColorComboBox::setHTMLcolor(const QString& text) {
    QString s = text.left(255);
    if (s.size() == 255 && s.back().isHighSurrogate())
        s.chop(1);
    for (QChar& c : s) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    if (s.isEmpty())
        s = QStringLiteral("#000000");
    const std::optional<TColor> value = color::HtmlToColor(s);
    if (!value)
        return; // not a colour: everything stays as it was
    if (*value != m_colorValue)
        setColorValue(*value);
    m_htmlColor = color::HtmlColorName(s);
}

void TColorComboBox::setRectWidth(int width) {
    if (width == m_rectWidth)
        return;
    m_rectWidth = width;
    m_dropDownWidth = width + 110;
    applyDropDownWidth();
    update();
}

void TColorComboBox::setShowText(bool show) {
    m_showText = show;
    applyDropDownWidth();
    update();
}

void TColorComboBox::setShowHTMLText(bool show) {
    m_showHTMLText = show;
    update();
}

void TColorComboBox::applyDropDownWidth() {
    // The names need room beside the swatch; without them the list keeps the box's width.
    // A list not made yet gets its width when it is made.
    if (m_showText && m_listPrepared)
        view()->setMinimumWidth(m_dropDownWidth);
}

void TColorComboBox::PasteFromClipBoard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        platform::MessageBoxes::information(
            this, QStringLiteral("There is no color text on the Clipboard"));
        return;
    }
    setHTMLcolor(data->text());
}

void TColorComboBox::CustomColor() {
    const QColor initial = color::ToQColor(color::StringToColor(currentText()));
    if (const auto chosen = platform::ColorDialog::getColor(this, initial))
        setColorValue(color::FromQColor(*chosen));
}

void TColorComboBox::Change(int index) {
    if (index == kCustomIndex)
        CustomColor();
    else
        setColorValue(ColorValues.at(static_cast<size_t>(index)));
    emit OnChange();
}

void TColorComboBox::DrawItem(QPainter& painter, int index, const QRect& rect,
                              bool selected) const {
    const QPalette& pal = palette();
    painter.fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));

    const TColor color = color::StringToColor(itemText(index));
    // The swatch ends at RectWidth as an x of the entry, not as a width; a one-pixel black
    // outline frames it.
    const QRect swatch(QPoint(rect.left() + 2, rect.top() + 2),
                       QPoint(m_rectWidth - 1, rect.bottom() - 2));
    if (swatch.isValid())
        PaintColorSwatch(painter, swatch, color::ToQColor(color), Qt::black);

    if (!m_showText && !m_showHTMLText)
        return;
    const QRect textRect(QPoint(rect.left() + m_rectWidth + 6, rect.top()), rect.bottomRight());
    painter.setFont(font());
    painter.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // No mnemonic flag: "&" is drawn as it is.
    if (m_showText) {
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QLatin1String(ColorNames.at(static_cast<size_t>(index))));
    }
    if (m_showHTMLText) {
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         color::ColorToHtml(color));
    }
}

void TColorComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // The style's frame and drop-down arrow, then our entry in the field.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, currentIndex(), field, hasFocus());
}
