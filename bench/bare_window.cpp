// The floor for start-up and memory: a bare QMainWindow of the given size, shown with the
// same style as Tintorel and nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 2)
        window.resize(QString::fromLocal8Bit(argv[1]).toInt(),
                      QString::fromLocal8Bit(argv[2]).toInt());
    window.show();
    return QApplication::exec();
}
