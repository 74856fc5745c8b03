#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

// A panel with a coloured caption bar across its top. Children are placed in the panel's
// own coordinates, the bar included, so a child at top 36 sits 8 pixels below a bar of 28;
// the bar is only painted, it takes no room of its own.
class TCaptionPanel : public QFrame {
    Q_OBJECT

public:
    explicit TCaptionPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The bar's colour.
    void setCaptionColor(const QColor& color);
    void setCaptionFont(const QFont& font, const QColor& color);
    int CaptionHeight() const { return m_captionHeight; }
    void setCaptionHeight(int height);
    // The body's colour, below the bar.
    QColor Color() const;
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_captionColor = Qt::darkBlue;
    QFont m_captionFont;
    QColor m_captionFontColor = Qt::white;
    int m_captionHeight = 20;
};
