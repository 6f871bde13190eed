#include "platform/tray_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{ }

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::isVisible() const
{
    return _icon && _icon->isVisible();
}

void TrayIcon::setVisible(bool visible)
{
    if (!visible) {
        if (_icon)
            _icon->hide();
        return;
    }
    if (!_icon) {
        // Made when first shown: an app with every reminder off has none.
        _menu = std::make_unique<QMenu>();
        _menu->setLayoutDirection(Qt::RightToLeft);
        connect(_menu->addAction(QStringLiteral("فتح تازورا")), &QAction::triggered, this,
            &TrayIcon::openRequested);
        connect(_menu->addAction(QStringLiteral("أذكار الصباح")), &QAction::triggered, this,
            [this] { emit sectionRequested(QStringLiteral("morning")); });
        connect(_menu->addAction(QStringLiteral("أذكار المساء")), &QAction::triggered, this,
            [this] { emit sectionRequested(QStringLiteral("evening")); });
        connect(_menu->addAction(QStringLiteral("إيقاف التذكير اليوم")), &QAction::triggered, this,
            &TrayIcon::silenceRequested);
        _menu->addSeparator();
        connect(_menu->addAction(QStringLiteral("خروج")), &QAction::triggered, this,
            &TrayIcon::quitRequested);
        _icon = std::make_unique<QSystemTrayIcon>(
            QIcon(QStringLiteral(":/assets/images/app-icon.png")));
        _icon->setToolTip(QStringLiteral("تازورا"));
        _icon->setContextMenu(_menu.get());
        connect(_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit openRequested();
            });
        connect(_icon.get(), &QSystemTrayIcon::messageClicked, this, &TrayIcon::messageClicked);
    }
    _icon->show();
}

void TrayIcon::showMessage(const QString &title, const QString &body)
{
    if (_icon)
        _icon->showMessage(title, body, _icon->icon(), 15000);
}
