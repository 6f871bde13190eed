#pragma once

#include "platform/instance_guard.h"

#include <QList>

// Test double of the instance guard: answers every claim with a chosen
// result and records what was asked; deliver() plays a later start's
// request to the owner.
class RecordingInstanceGuard final : public InstanceGuard
{
    Q_OBJECT

public:
    explicit RecordingInstanceGuard(QObject *parent = nullptr)
        : InstanceGuard(parent)
    { }

    Claim claim(const QString &directory, const QByteArray &request) override
    {
        claims.append({ directory, request });
        return answer;
    }
    void deliver(const QByteArray &request) { emit requestReceived(request); }

    struct Asked
    {
        QString directory;
        QByteArray request;
    };
    QList<Asked> claims;
    Claim answer = Claim::Owner;
};
