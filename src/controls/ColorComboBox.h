#pragma once

#include "color/ColorText.h"

#include <QComboBox>

#include <array>

class QAbstractItemDelegate;
class QAbstractItemView;
class QPainter;

// A drop-down list of 39 colour swatches. The last entry, "Custom ...", opens the colour
// dialog and also holds any colour that is not in the list. The colour is kept twice, as
// ColorValue and as HTMLcolor, in step whichever one is written. Only a selection by the
// user emits OnChange(); writes from the program never do.
// Formerly TVLKColorComboBoxCSS.
class TColorComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kColorCount = 39;
    static constexpr int kCustomIndex = 38;
    // Height of every entry, in the list and on the closed face.
    static constexpr int kItemHeight = 16;

    // The fixed entries: colour values and display names, indexed alike.
    static const std::array<color::TColor, kColorCount> ColorValues;
    static const std::array<const char*, kColorCount> ColorNames;

    explicit TColorComboBox(QWidget* parent = nullptr);

    // Writing selects the matching entry (the last one where several match), or puts the
    // colour into the custom entry, and updates HTMLcolor. System colours end as the plain
    // colour they stand for now.
    color::TColor ColorValue() const { return m_colorValue; }
    void setColorValue(color::TColor value);

    // "#RRGGBB", "transparent" for #E2FEFD, or the last text written (upper-cased, at most
    // 255 characters). Writing reads characters 2 to 7 as red, green and blue pairs; a
    // text that does not read as a colour changes nothing.
    QString HTMLcolor() const { return m_htmlColor; }
    void setHTMLcolor(const QString& text);

    // Right edge of the swatch, as an x coordinate of the entry. Changing it also sets the
    // drop-down width to RectWidth + 110.
    int RectWidth() const { return m_rectWidth; }
    void setRectWidth(int width);
    // Width the open list gets at least while ShowText is set.
    int DropDownWidth() const { return m_dropDownWidth; }

    // Draws each entry's name beside its swatch.
    bool ShowText() const { return m_showText; }
    void setShowText(bool show);
    // Draws each entry's HTML colour text, right-aligned, beside its swatch.
    bool ShowHTMLText() const { return m_showHTMLText; }
    void setShowHTMLText(bool show);
    // Stored with the window's layout; no effect on drawing.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }

    // The colour slot this box shows.
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Writes HTMLcolor with the clipboard's text; without text, says so in a message box.
    void PasteFromClipBoard();
    // Lets the user choose the selected entry's colour in the colour dialog.
    void CustomColor();

    // The open list and its rows' delegate. The list is made when first needed (most boxes
    // are never opened): these make it when asked for, and opening it gives a list that
    // QComboBox made on its own (on a click) the box's rows.
    QAbstractItemView* view() const;
    QAbstractItemDelegate* itemDelegate() const;
    void showPopup() override;

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Paints the rows of the open list.
    class ItemDelegate;

    // Draws entry `index` into `rect`: the background, the swatch with its black outline,
    // and the texts the flags ask for. Used for the list rows and the closed face alike.
    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const;
    // Fills the list with the 39 entries and selects the first.
    void CreateWnd();
    // Makes the open list, if not yet made, and gives it the box's rows.
    void prepareList() const;
    // A selection by the user.
    void Change(int index);
    void applyDropDownWidth();

    color::TColor m_colorValue = color::clBlack;
    bool m_showText = false;
    bool m_showHTMLText = false;
    QString m_htmlColor = QStringLiteral("#000000");
    int m_rectWidth = 30;
    bool m_transparent = false;
    int m_dropDownWidth = 160;
    int m_tag = 0;
    bool m_settingStyle = false;
    mutable bool m_listPrepared = false;
};
