#pragma once

#include "platform/clipboard.h"
#include "platform/haptics.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Test doubles of the platform layers. Each records what it was asked, in
// order; the share sheet and the URL opener answer at once with a chosen
// result, or hold their answers until the test releases them.

class RecordingClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override { texts.append(text); }
    [[nodiscard]] QString text() const override
    {
        return texts.isEmpty() ? QString() : texts.last();
    }

    QStringList texts;
};

class RecordingHaptics final : public Haptics
{
public:
    void impact(HapticImpact strength) override { impacts.append(strength); }
    [[nodiscard]] bool isAvailable() const override { return available; }

    QList<HapticImpact> impacts;
    bool available = true;
};

class RecordingShareSheet final : public ShareSheet
{
public:
    struct TextShare
    {
        QString text;
        QString subject;
    };
    struct FileShare
    {
        QByteArray bytes;
        QString mimeType;
        QString fileName;
        QString text;
    };

    void shareText(const QString &text, const QString &subject, Finished onFinished) override;
    void shareFile(const QByteArray &bytes, const QString &mimeType, const QString &fileName,
        const QString &text, Finished onFinished) override;
    // Answers every held share with result, oldest first.
    void finishHeld(Result result);

    QList<TextShare> texts;
    QList<FileShare> files;
    Result answer = Result::Done;
    bool holdAnswers = false;
    // When set, shareFile throws a ShareError with it and records nothing,
    // as a sheet does that cannot take the file.
    QString fileFailure;

private:
    void _answer(Finished onFinished);
    QList<Finished> _held;
};

class RecordingUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl &url, Done onDone) override;
    // Answers every held request with opened, oldest first.
    void answerHeld(bool opened);

    QList<QUrl> urls;
    bool answer = true;
    bool holdAnswers = false;

private:
    QList<Done> _held;
};

// The four doubles, put in place of Platform's implementations for as long
// as this object lives; what was there before comes back afterwards.
class RecordingPlatform final
{
public:
    RecordingPlatform();
    ~RecordingPlatform();
    RecordingPlatform(const RecordingPlatform &) = delete;
    RecordingPlatform &operator=(const RecordingPlatform &) = delete;

    RecordingClipboard clipboard;
    RecordingHaptics haptics;
    RecordingShareSheet shareSheet;
    RecordingUrlOpener urlOpener;

private:
    Clipboard *_previousClipboard;
    Haptics *_previousHaptics;
    ShareSheet *_previousShareSheet;
    UrlOpener *_previousUrlOpener;
};
