#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

// The program's 38 named 16 x 16 pictures for menus and buttons, in their fixed order, each
// on the window colour (as it was when the list was made) as background.
class TPngImageList : public QObject {
    Q_OBJECT

public:
    explicit TPngImageList(QObject* parent = nullptr);

    int count() const;
    QString name(int index) const;
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;
    QSize imageSize() const { return QSize(16, 16); }
    // -1 when no picture has that name (exact case: "CSS" and "css" are two pictures).
    int indexOf(const QString& name) const;

private:
    QColor m_background;
    // Null until first asked for.
    mutable QVector<QPixmap> m_pixmaps;
};
