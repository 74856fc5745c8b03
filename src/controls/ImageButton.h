#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QtGlobal>

class QMenu;
class TPngImageList;

// Horizontal place of the picture on the button face.
enum TvlkButtonLayout : quint8 { vlkBitmapCenter, vlkBitmapLeft, vlkBitmapRight };

// A push button with one picture drawn on the style's own face, at the left, in the centre
// or at the right. The picture's top-left pixel colour is its transparent colour. While the
// mouse is over the button and HotTrack is on, the hot picture (or the normal one) moves one
// pixel right and down and the caption takes the hot font. A click can drop down a menu.
// Formerly TvlkButtonEX.
class TImageButton : public QPushButton {
    Q_OBJECT

public:
    explicit TImageButton(QWidget* parent = nullptr);

    void setDropDownMenu(QMenu* menu) { m_dropMenu = menu; }

    void setHotTrack(bool on);

    QFont HotTrackFont() const { return m_hotFont; }
    QColor HotTrackFontColor() const { return m_hotFontColor; }
    // Takes the font and then makes the hot caption red, whatever colour was meant.
    void setHotTrackFont(const QFont& font);
    // Takes font and colour as a stored window layout holds them; the colour is kept.
    void setStoredHotTrackFont(const QFont& font, const QColor& color);

    void setWordWrap(bool on);

    void setSpacing(int spacing);

    void setBitmapLayout(TvlkButtonLayout layout);

    // The lists are only referred to; they must live as long as the button.
    void setImages(TPngImageList* images);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    void setDisabledImages(TPngImageList* images);
    void setHotImages(TPngImageList* images);

    // Width of the normal picture, used to place it; 16 until a picture is loaded.
    int ButtonWidth() const { return m_buttonWidth; }
    // Left edge of the picture for the button's current width.
    int pictureX() const;
    // Whether the mouse is over the button as far as hot tracking knows.
    bool isOver() const { return m_over; }

signals:
    void OnMouseEnter(QObject* sender);
    void OnMouseLeave(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void mouseEntered();
    void mouseLeft();
    void dropDown();
    // Sets the disabled or hot list and loads its picture for the current index.
    void setExtraList(TPngImageList*& list, TPngImageList* images, QImage& picture);
    void paintWrappedCaption();

    TPngImageList* m_images = nullptr;
    int m_imageIndex = -1;
    TPngImageList* m_disabledImages = nullptr;
    TPngImageList* m_hotImages = nullptr;
    int m_buttonWidth = 16;
    TvlkButtonLayout m_layout = vlkBitmapLeft;
    QMenu* m_dropMenu = nullptr;
    bool m_hotTrack = false;
    QFont m_hotFont;
    QColor m_hotFontColor;
    QFont m_fontSave;
    QPalette m_paletteSave; // the caption colour is the palette's ButtonText
    bool m_over = false;
    bool m_wordWrap = false;
    QImage m_bitMap;
    QImage m_disabledBitMap;
    QImage m_hotBitMap;
    int m_spacing = 0;
};
