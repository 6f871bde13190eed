#pragma once

#include "models/json.h"
#include "storage/preference_store.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace testsupport {

// A preference store in a fresh temporary folder, which can be closed and
// opened again to see what really reached the disk.
class TempStore
{
public:
    TempStore() { open(); }

    PreferenceStore *operator->() const { return _store.get(); }
    PreferenceStore *get() const { return _store.get(); }
    QString dir() const { return _dir.path(); }
    QString file() const { return _dir.filePath(QStringLiteral("preferences.json")); }

    void open() { _store = std::make_unique<PreferenceStore>(_dir.path()); }
    void reopen()
    {
        _store.reset();
        open();
    }
    // Writes raw bytes as the stored file and opens the store on them.
    void openWith(const QByteArray &bytes)
    {
        _store.reset();
        QFile f(file());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        open();
    }
    QByteArray fileBytes()
    {
        _store->flush();
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Json fileJson()
    {
        auto parsed = json::parse(fileBytes().toStdString());
        return parsed ? *parsed : Json();
    }

private:
    QTemporaryDir _dir;
    std::unique_ptr<PreferenceStore> _store;
};

// Collects qDebug/qWarning lines while alive.
class LogCapture
{
public:
    LogCapture()
    {
        s_current = this;
        _previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(_previous);
        s_current = nullptr;
    }
    const QStringList &lines() const { return _lines; }
    bool contains(const QString &part) const
    {
        for (const QString &l : _lines)
            if (l.contains(part))
                return true;
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        if (s_current)
            s_current->_lines.append(msg);
    }
    inline static LogCapture *s_current = nullptr;
    QtMessageHandler _previous = nullptr;
    QStringList _lines;
};

} // namespace testsupport
