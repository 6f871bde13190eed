#pragma once

#include <QString>

// The system clipboard, as far as the app uses it: plain text in and out.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    virtual void setText(const QString &text) = 0;
    [[nodiscard]] virtual QString text() const = 0;
};

// QClipboard of the running QGuiApplication.
class SystemClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override;
    [[nodiscard]] QString text() const override;
};
