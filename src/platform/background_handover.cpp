#include "platform/background_handover.h"

#include "platform/instance_guard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr const char *kDescriptorVariable = "TAZORA_HANDOVER_FD";

} // namespace

namespace BackgroundHandover {

bool exec(LocalInstanceGuard &guard, const QString &directory)
{
#ifndef Q_OS_UNIX
    // No exec in place here: the window's process keeps waiting in the tray.
    Q_UNUSED(guard);
    Q_UNUSED(directory);
    return false;
#else
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    if (program.isEmpty() || ::access(program.constData(), X_OK) != 0)
        return false;
    const int descriptor = guard.prepareHandover();
    if (descriptor < 0)
        return false;
    const QByteArray folder = QFile::encodeName(QDir(directory).absolutePath());
    QByteArray background("--background");
    QByteArray dataDir("--data-dir");
    QByteArray path(folder);
    QByteArray program0(program);
    char *argv[] = { program0.data(), background.data(), dataDir.data(), path.data(), nullptr };
    qputenv(kDescriptorVariable, QByteArray::number(descriptor));
    std::fflush(nullptr);
    ::execv(program.constData(), argv);
    const int error = errno;
    qunsetenv(kDescriptorVariable);
    guard.cancelHandover();
    qWarning().noquote() << "could not start" << QString::fromLocal8Bit(program)
                         << "in the background:" << QString::fromLocal8Bit(std::strerror(error));
    return false;
#endif
}

int takeDescriptor()
{
    if (!qEnvironmentVariableIsSet(kDescriptorVariable))
        return -1;
    bool ok = false;
    const int descriptor = qEnvironmentVariableIntValue(kDescriptorVariable, &ok);
    qunsetenv(kDescriptorVariable);
    return ok && descriptor >= 0 ? descriptor : -1;
}

} // namespace BackgroundHandover
