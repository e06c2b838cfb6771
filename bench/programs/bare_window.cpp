// The bare program the player's start is measured against: one 628 x 418 window, Qt Widgets only.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(628, 418);
    window.show();
    return app.exec();
}
