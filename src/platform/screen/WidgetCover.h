#pragma once

#include <QImage>

#include <memory>

class QWidget;

namespace platform {

// A picture shown over a widget in place of the widget's own painting, drawn by the
// window system straight from the picture and redrawn by it when uncovered: for a face
// that changes at every move of the pointer. Qt repaints a widget only once the server has
// read the last picture of it, which costs a round trip to the server at every move. The
// cover takes no input; it goes when it is destroyed.
class WidgetCover {
public:
    virtual ~WidgetCover() = default;

    // Shows `face`, the widget's size in device pixels, over the widget where it lies now.
    virtual void show(const QImage& face) = 0;

    // A cover over `widget`, which must be on screen; null where the windowing system has
    // none (the widget then repaints itself as usual).
    static std::unique_ptr<WidgetCover> create(QWidget* widget);

private:
    static std::unique_ptr<WidgetCover> createX11(QWidget* widget);
};

} // namespace platform
