#pragma once

#include <QColor>
#include <QGroupBox>

// A group box drawn flat: a one-pixel frame in BorderColor, the caption set into its top
// line. Children are placed in the box's own coordinates.
class TFlatGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TFlatGroupBox(QWidget* parent = nullptr);

    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_borderColor = Qt::darkGray;
};
