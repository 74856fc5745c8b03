#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// A caption bar: a vertical gradient between two colours, a left-aligned caption, and a
// bevel drawn only on the chosen edges.
class TGradientPanel : public QFrame {
    Q_OBJECT

public:
    explicit TGradientPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setGradient(const QColor& from, const QColor& to);

    // Highlight on the top and left edges, shadow on the bottom and right ones.
    void setBevelEdges(Qt::Edges edges);
    void setBevelWidth(int width);
    void setBevelColors(const QColor& highlight, const QColor& shadow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_from = Qt::white;
    QColor m_to = Qt::lightGray;
    Qt::Edges m_bevelEdges = Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;
    int m_bevelWidth = 1;
    QColor m_highlight = Qt::white;
    QColor m_shadow = Qt::gray;
};
