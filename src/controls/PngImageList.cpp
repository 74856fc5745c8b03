#include "controls/PngImageList.h"

#include "color/ColorText.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <array>

// The resources are compiled into this static library; a static library's own
// initialiser is not run unless something asks for it.
static void initPictureResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

struct Picture {
    const char* name;
    const char* file;
};

// The order is part of the program: menus and buttons refer to pictures by index.
constexpr std::array<Picture, 38> kPictures = {{
    {"Folder Open", "00-folder-open"},
    {"New project", "01-new-project"},
    {"Exit", "02-exit"},
    {"save as", "03-save-as"},
    {"Save", "04-save"},
    {"Folder close", "05-folder-close"},
    {"Preview", "06-preview"},
    {"Saveall", "07-saveall"},
    {"Paste", "08-paste"},
    {"Copy", "09-copy"},
    {"Font", "10-font"},
    {"Delete", "11-delete"},
    {"Page code", "12-page-code"},
    {"Close", "13-close"},
    {"Refresh", "14-refresh"},
    {"Image", "15-image"},
    {"Info", "16-info"},
    {"Forward", "17-forward"},
    {"Back", "18-back"},
    {"Redo", "19-redo"},
    {"Undo", "20-undo"},
    {"Options", "21-options"},
    {"Edit/rename", "22-edit-rename"},
    {"HTML", "23-html-page"},
    {"CSS", "24-css-page"},
    {"OK or tick", "25-ok"},
    {"Colors", "26-colors"},
    {"Add", "27-add"},
    {"World", "28-world"},
    {"Link", "29-link"},
    {"Help", "30-help"},
    {"css", "31-css"},
    {"html", "32-html"},
    {"load template", "33-load-template"},
    {"save template", "34-save-template"},
    {"right", "35-right"},
    {"center", "36-center"},
    {"left", "37-left"},
}};

// A picture of the list as an icon, rendered when it is first drawn: the menus hold
// pictures that are not seen before they open, and most of them never are.
class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(const TPngImageList* list, int index) : m_list(list), m_index(index) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        rendered().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return rendered().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return rendered().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return rendered().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return rendered().availableSizes(mode, state);
    }
    bool isNull() override { return m_list.isNull(); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

private:
    const QIcon& rendered() {
        if (m_icon.isNull() && m_list)
            m_icon = QIcon(m_list->pixmap(m_index));
        return m_icon;
    }

    QPointer<const TPngImageList> m_list;
    int m_index;
    QIcon m_icon;
};

} // namespace

TPngImageList::TPngImageList(QObject* parent)
    : QObject(parent), m_background(color::ToQColor(color::clWindow)),
      m_pixmaps(static_cast<int>(kPictures.size())) {
    initPictureResources();
}

int TPngImageList::count() const {
    return static_cast<int>(kPictures.size());
}

QString TPngImageList::name(int index) const {
    if (index < 0 || index >= count())
        return QString();
    return QLatin1String(kPictures[static_cast<size_t>(index)].name);
}

QPixmap TPngImageList::pixmap(int index) const {
    if (index < 0 || index >= count())
        return QPixmap();
    // Rendered when first asked for: a window uses only a few of the pictures.
    QPixmap& picture = m_pixmaps[index];
    if (picture.isNull()) {
        // Rendered into an opaque image so that every corner is the window colour, which
        // the image button takes as the picture's transparent colour.
        QImage image(imageSize(), QImage::Format_RGB32);
        image.fill(m_background);
        QPainter painter(&image);
        painter.drawImage(
            QPoint(0, 0),
            QImage(QStringLiteral(":/pictures/%1.png")
                       .arg(QLatin1String(kPictures[static_cast<size_t>(index)].file))));
        painter.end();
        picture = QPixmap::fromImage(image);
    }
    return picture;
}

QIcon TPngImageList::icon(int index) const {
    if (index < 0 || index >= count())
        return QIcon();
    return QIcon(new PictureIconEngine(this, index));
}

int TPngImageList::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i) {
        if (name == QLatin1String(kPictures[static_cast<size_t>(i)].name))
            return i;
    }
    return -1;
}
