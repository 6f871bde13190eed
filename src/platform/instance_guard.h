#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running app per data folder. The first start claims the folder; a
// later start on the same folder hands its request to that one and leaves,
// so two processes never write one preferences.json over each other.
class InstanceGuard : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        // This process owns the folder; requests of later starts arrive
        // through requestReceived.
        Owner,
        // Another process owns the folder and took the request.
        Forwarded,
        // Another process holds the folder but does not answer.
        Refused,
    };

    explicit InstanceGuard(QObject *parent = nullptr)
        : QObject(parent)
    { }

    virtual Claim claim(const QString &directory, const QByteArray &request) = 0;

signals:
    void requestReceived(const QByteArray &request);
};

// The desktop's guard: a QLockFile in the folder (which a killed process
// leaves stale, and which the next start then takes over) and a local
// socket named after the folder's canonical path, served by the owner.
class LocalInstanceGuard final : public InstanceGuard
{
    Q_OBJECT

public:
    static constexpr const char *kLockFileName = "tazora.lock";

    explicit LocalInstanceGuard(QObject *parent = nullptr);
    ~LocalInstanceGuard() override;

    Claim claim(const QString &directory, const QByteArray &request) override;

    // The socket's name for a folder: the same for every spelling of it.
    [[nodiscard]] static QString serverName(const QString &directory);
    // True when the lock file is held by this process.
    [[nodiscard]] bool locked() const;

    // Before this process execs into another program that takes the folder
    // over: the listening socket is kept open across the exec (a start in
    // between is queued on it) and the lock file is left as it is, with
    // this process's id. Returns the socket's descriptor, -1 when there is
    // none to hand over. cancelHandover() undoes it if the exec failed.
    [[nodiscard]] int prepareHandover();
    void cancelHandover();
    // In that program: serves the socket handed over and takes the lock
    // this process id left. A descriptor that does not serve falls back to
    // claim().
    Claim adopt(const QString &directory, int descriptor, const QByteArray &request);

private:
    bool _send(const QString &name, const QByteArray &request) const;
    void _serve(const QString &name);
    void _connectServer();
    void _read(QLocalSocket *socket);

    std::unique_ptr<QLockFile> _lock;
    QLocalServer *_server = nullptr;
};
