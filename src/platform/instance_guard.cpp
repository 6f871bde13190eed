#include "platform/instance_guard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// How long a second start keeps trying to reach the owner: the owner may be
// between taking the lock and listening, or busy for a moment.
constexpr int kClaimMs = 900;
constexpr int kConnectMs = 200;
constexpr int kAnswerMs = 500;

} // namespace

LocalInstanceGuard::LocalInstanceGuard(QObject *parent)
    : InstanceGuard(parent)
{ }

LocalInstanceGuard::~LocalInstanceGuard() = default;

QString LocalInstanceGuard::serverName(const QString &directory)
{
    QString path = QFileInfo(directory).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(QDir(directory).absolutePath());
    const QByteArray hash
        = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("tazora-") + QString::fromLatin1(hash);
}

bool LocalInstanceGuard::locked() const
{
    return _lock && _lock->isLocked();
}

InstanceGuard::Claim LocalInstanceGuard::claim(const QString &directory, const QByteArray &request)
{
    QDir().mkpath(directory);
    const QString name = serverName(directory);
    _lock
        = std::make_unique<QLockFile>(QDir(directory).filePath(QString::fromLatin1(kLockFileName)));
    // A lock is stale only when its process is gone, never by age: an app
    // left open for days still owns its folder.
    _lock->setStaleLockTime(0);

    QElapsedTimer clock;
    clock.start();
    do {
        // An owner that answers owns the folder, whatever its lock looks
        // like: QLockFile takes the lock of a process whose executable was
        // replaced (an upgrade while it runs) for stale.
        if (_send(name, request))
            return Claim::Forwarded;
        if (_lock->tryLock(0)) {
            _serve(name);
            return Claim::Owner;
        }
        if (_lock->error() != QLockFile::LockFailedError) {
            // No lock can be made here (the folder cannot be written) and
            // nobody answers: run, and let the store tell the user.
            qWarning().noquote() << "cannot lock" << directory << "- running without the lock";
            _serve(name);
            return Claim::Owner;
        }
        QThread::msleep(50);
    } while (clock.elapsed() < kClaimMs);
    return Claim::Refused;
}

int LocalInstanceGuard::prepareHandover()
{
#ifdef Q_OS_UNIX
    if (!_server || !_server->isListening())
        return -1;
    const int descriptor = int(_server->socketDescriptor());
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags < 0 || ::fcntl(descriptor, F_SETFD, flags & ~FD_CLOEXEC) < 0)
        return -1;
    return descriptor;
#else
    return -1; // a process cannot become another one and keep its socket
#endif
}

void LocalInstanceGuard::cancelHandover()
{
#ifdef Q_OS_UNIX
    if (!_server || !_server->isListening())
        return;
    const int descriptor = int(_server->socketDescriptor());
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
#endif
}

InstanceGuard::Claim LocalInstanceGuard::adopt(
    const QString &directory, int descriptor, const QByteArray &request)
{
#ifndef Q_OS_UNIX
    Q_UNUSED(descriptor);
    return claim(directory, request);
#else
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags < 0)
        return claim(directory, request);
    ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
    auto server = std::make_unique<QLocalServer>(this);
    if (!server->listen(qintptr(descriptor))) {
        qWarning().noquote() << "the handed-over socket does not serve:" << server->errorString();
        ::close(descriptor);
        return claim(directory, request);
    }
    _server = server.release();
    _connectServer();
    // The lock file still names this process (the program before the exec),
    // whose lock the exec closed. A start meanwhile reaches the socket
    // first, so it never looks at the file while it is made again.
    _lock
        = std::make_unique<QLockFile>(QDir(directory).filePath(QString::fromLatin1(kLockFileName)));
    _lock->setStaleLockTime(0);
    qint64 pid = 0;
    QString host;
    QString application;
    if (_lock->getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid())
        _lock->removeStaleLockFile();
    if (!_lock->tryLock(0))
        qWarning().noquote() << "cannot lock" << directory << "- running without the lock";
    return Claim::Owner;
#endif
}

bool LocalInstanceGuard::_send(const QString &name, const QByteArray &request) const
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(kConnectMs))
        return false;
    // The owner answers once it has the request; a busy owner that took the
    // bytes gets them all the same.
    if (socket.waitForReadyRead(kAnswerMs))
        socket.readAll();
    socket.disconnectFromServer();
    return true;
}

void LocalInstanceGuard::_serve(const QString &name)
{
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed owner would block listen(); it is
    // ours to remove since we hold the lock.
    QLocalServer::removeServer(name);
    if (!_server->listen(name)) {
        qWarning().noquote() << "cannot listen on" << name << ':' << _server->errorString();
        return;
    }
    _connectServer();
}

void LocalInstanceGuard::_connectServer()
{
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _read(socket); });
            _read(socket);
        }
    });
}

void LocalInstanceGuard::_read(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray request = socket->readLine().trimmed();
    socket->write("ok\n");
    socket->flush();
    emit requestReceived(request);
}
