#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::setText(const QString &text)
{
    // No application (a command-line tool, a fuzzer): nothing to copy to.
    if (auto *board = QGuiApplication::clipboard())
        board->setText(text);
}

QString SystemClipboard::text() const
{
    auto *board = QGuiApplication::clipboard();
    return board ? board->text() : QString();
}
