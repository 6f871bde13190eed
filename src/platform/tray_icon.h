#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's system tray while reminders keep the app
// running with its window closed, and its menu: فتح تازورا، أذكار الصباح،
// أذكار المساء، إيقاف التذكير اليوم، خروج. Needs a QApplication (the
// menu is a widget); where the desktop has no tray, available() is false
// and the icon is never shown.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    [[nodiscard]] static bool available();
    [[nodiscard]] bool isVisible() const;
    void setVisible(bool visible);
    void showMessage(const QString &title, const QString &body);

signals:
    void openRequested();
    // "morning" or "evening".
    void sectionRequested(const QString &which);
    void silenceRequested();
    void quitRequested();
    void messageClicked();

private:
    std::unique_ptr<QMenu> _menu;
    std::unique_ptr<QSystemTrayIcon> _icon;
};
