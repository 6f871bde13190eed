#include "platform/recording_platform.h"

#include "platform/platform.h"

#include <utility>

void RecordingShareSheet::shareText(
    const QString &text, const QString &subject, Finished onFinished)
{
    texts.append({ text, subject });
    _answer(std::move(onFinished));
}

void RecordingShareSheet::shareFile(const QByteArray &bytes, const QString &mimeType,
    const QString &fileName, const QString &text, Finished onFinished)
{
    if (!fileFailure.isEmpty())
        throw ShareError(fileFailure);
    files.append({ bytes, mimeType, fileName, text });
    _answer(std::move(onFinished));
}

void RecordingShareSheet::_answer(Finished onFinished)
{
    if (holdAnswers)
        _held.append(std::move(onFinished));
    else if (onFinished)
        onFinished(answer);
}

void RecordingShareSheet::finishHeld(Result result)
{
    // Taken out first: an answer may share again.
    const QList<Finished> held = std::exchange(_held, {});
    for (const Finished &f : held)
        if (f)
            f(result);
}

void RecordingUrlOpener::open(const QUrl &url, Done onDone)
{
    urls.append(url);
    if (holdAnswers)
        _held.append(std::move(onDone));
    else if (onDone)
        onDone(answer);
}

void RecordingUrlOpener::answerHeld(bool opened)
{
    const QList<Done> held = std::exchange(_held, {});
    for (const Done &d : held)
        if (d)
            d(opened);
}

RecordingPlatform::RecordingPlatform()
{
    Platform *p = Platform::instance();
    _previousClipboard = p->setClipboard(&clipboard);
    _previousHaptics = p->setHaptics(&haptics);
    _previousShareSheet = p->setShareSheet(&shareSheet);
    _previousUrlOpener = p->setUrlOpener(&urlOpener);
}

RecordingPlatform::~RecordingPlatform()
{
    Platform *p = Platform::instance();
    p->setClipboard(_previousClipboard);
    p->setHaptics(_previousHaptics);
    p->setShareSheet(_previousShareSheet);
    p->setUrlOpener(_previousUrlOpener);
}
