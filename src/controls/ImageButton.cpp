#include "controls/ImageButton.h"

#include "color/ColorText.h"
#include "controls/PngImageList.h"

#include <QBitmap>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Copies picture index of the list into target: a white image of the list's picture size
// with the picture drawn over it. A missing list or an index the list lacks leaves target
// as it was; -1 empties it.
void loadPicture(const TPngImageList* list, int index, QImage& target) {
    if (index == -1) {
        target = QImage();
        return;
    }
    if (!list || index < 0 || index >= list->count())
        return;
    QImage picture(list->imageSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, list->pixmap(index));
    painter.end();
    target = picture;
}

// Draws the picture with every pixel that has exactly the colour of its top-left pixel
// left out, so that the button face shows through there.
void drawTransparent(QPainter& painter, int x, int y, const QImage& picture) {
    if (picture.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(pixmap.createMaskFromColor(picture.pixelColor(0, 0), Qt::MaskInColor));
    painter.drawPixmap(x, y, pixmap);
}

// Stores a setting that the face shows and repaints when it changed.
template <typename T> void setAndRepaint(QWidget& button, T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    button.update();
}

} // namespace

TImageButton::TImageButton(QWidget* parent)
    : QPushButton(parent), m_hotFont(font()), m_hotFontColor(color::ToQColor(color::clMaroon)) {
    // Queued: the click's own handlers (its action, the other receivers of clicked) run
    // before the menu drops down.
    connect(this, &QPushButton::clicked, this, &TImageButton::dropDown, Qt::QueuedConnection);
}

void TImageButton::setHotTrack(bool on) {
    setAndRepaint(*this, m_hotTrack, on);
}

void TImageButton::setHotTrackFont(const QFont& font) {
    setStoredHotTrackFont(font, color::ToQColor(color::clRed));
}

void TImageButton::setStoredHotTrackFont(const QFont& font, const QColor& color) {
    m_hotFont = font;
    m_hotFontColor = color;
}

void TImageButton::setWordWrap(bool on) {
    setAndRepaint(*this, m_wordWrap, on);
}

void TImageButton::setSpacing(int spacing) {
    setAndRepaint(*this, m_spacing, spacing);
}

void TImageButton::setBitmapLayout(TvlkButtonLayout layout) {
    setAndRepaint(*this, m_layout, layout);
}

void TImageButton::setImages(TPngImageList* images) {
    if (m_images != images) {
        m_images = images;
        setImageIndex(m_imageIndex);
    }
    update();
}

void TImageButton::setImageIndex(int index) {
    m_imageIndex = index;
    loadPicture(m_images, index, m_bitMap);
    if (!m_bitMap.isNull())
        m_buttonWidth = m_bitMap.width();
    // The disabled and hot pictures follow the index as well, so that all three always
    // show the same picture of their lists.
    loadPicture(m_disabledImages, index, m_disabledBitMap);
    loadPicture(m_hotImages, index, m_hotBitMap);
    update();
}

void TImageButton::setDisabledImages(TPngImageList* images) {
    setExtraList(m_disabledImages, images, m_disabledBitMap);
}

void TImageButton::setHotImages(TPngImageList* images) {
    setExtraList(m_hotImages, images, m_hotBitMap);
}

void TImageButton::setExtraList(TPngImageList*& list, TPngImageList* images, QImage& picture) {
    if (list == images)
        return;
    list = images;
    loadPicture(list, m_imageIndex, picture);
    update();
}

int TImageButton::pictureX() const {
    switch (m_layout) {
    case vlkBitmapCenter:
        return width() / 2 - m_buttonWidth / 2;
    case vlkBitmapRight:
        return width() - (m_spacing + 5 + m_buttonWidth);
    case vlkBitmapLeft:
        break;
    }
    return m_spacing + 5;
}

void TImageButton::paintEvent(QPaintEvent* event) {
    if (m_wordWrap)
        paintWrappedCaption();
    else
        QPushButton::paintEvent(event);

    constexpr int y = 4; // the picture is not centred vertically
    const int x = pictureX();
    QPainter painter(this);
    if (!isEnabled()) {
        drawTransparent(painter, x, y, m_disabledBitMap);
    } else if (m_imageIndex != -1) {
        if (m_over && m_hotTrack)
            drawTransparent(painter, x + 1, y + 1, m_hotBitMap.isNull() ? m_bitMap : m_hotBitMap);
        else
            drawTransparent(painter, x, y, m_bitMap);
    }
}

// The style's push button has no wrapping caption: the face is painted without a caption
// and the caption wrapped into the face's contents rectangle.
void TImageButton::paintWrappedCaption() {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         option.palette, isEnabled(), caption, QPalette::ButtonText);
}

void TImageButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    mouseEntered();
}

void TImageButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    mouseLeft();
}

void TImageButton::mouseEntered() {
    if (!m_over) {
        if (m_hotTrack) {
            m_fontSave = font();
            m_paletteSave = palette();
            QPalette hot = palette();
            hot.setColor(QPalette::Active, QPalette::ButtonText, m_hotFontColor);
            hot.setColor(QPalette::Inactive, QPalette::ButtonText, m_hotFontColor);
            setFont(m_hotFont);
            setPalette(hot);
            update();
        }
        m_over = true;
    }
    emit OnMouseEnter(this);
}

void TImageButton::mouseLeft() {
    if (m_over) {
        if (m_hotTrack) {
            setFont(m_fontSave);
            setPalette(m_paletteSave);
            update();
        }
        m_over = false;
    }
    emit OnMouseLeave(this);
}

void TImageButton::dropDown() {
    if (!m_dropMenu)
        return;
    m_dropMenu->exec(mapToGlobal(QPoint(0, height())));
    // The menu has taken the mouse away from the button.
    mouseLeft();
}
