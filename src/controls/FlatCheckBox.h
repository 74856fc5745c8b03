#pragma once

#include <QCheckBox>
#include <QColor>

// A check box drawn flat: a square in BorderColor with a check mark in CheckMarkColor,
// the caption beside it. Its "click" is QCheckBox::toggled, which comes for every change
// of the checked state, whether the user or the program made it.
class TFlatCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TFlatCheckBox(QWidget* parent = nullptr);

    void setCheckMarkColor(const QColor& color);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole control, caption included, takes the click.
    bool hitButton(const QPoint& pos) const override;

private:
    QRect boxRect() const;

    QColor m_checkMarkColor = Qt::black;
    QColor m_borderColor = Qt::darkGray;
};
