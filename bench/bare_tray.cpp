// bench_background's baseline: a Qt application that shows one tray icon
// and does nothing else (linked to Qt Widgets only, not to the app).
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::darkGreen);
    QSystemTrayIcon icon { QIcon(pixmap) };
    icon.show();
    return app.exec();
}
