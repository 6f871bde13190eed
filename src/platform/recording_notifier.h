#pragma once

#include "platform/notifier.h"

#include <QList>

// Keeps every notification it is given; a test activates them by key.
class RecordingNotifier final : public Notifier
{
    Q_OBJECT

public:
    using Notifier::Notifier;

    [[nodiscard]] bool canNotify() const override { return available; }
    void notify(const Notification &notification) override { shown.append(notification); }
    void activate(const QString &key) { emit activated(key); }

    bool available = true;
    QList<Notification> shown;
};
