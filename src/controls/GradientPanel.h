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

    QString Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    QColor GradientFrom() const { return FFrom; }
    QColor GradientTo() const { return FTo; }
    void setGradient(const QColor& from, const QColor& to);

    // Highlight on the top and left edges, shadow on the bottom and right ones.
    Qt::Edges BevelEdges() const { return FBevelEdges; }
    void setBevelEdges(Qt::Edges edges);
    int BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int width);
    QColor BevelHighlight() const { return FHighlight; }
    QColor BevelShadow() const { return FShadow; }
    void setBevelColors(const QColor& highlight, const QColor& shadow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
    QColor FFrom = Qt::white;
    QColor FTo = Qt::lightGray;
    Qt::Edges FBevelEdges = Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;
    int FBevelWidth = 1;
    QColor FHighlight = Qt::white;
    QColor FShadow = Qt::gray;
};
