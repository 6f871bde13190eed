#pragma once

#include <QUrl>

#include <functional>

// Opens a link in an external application: the browser, the mail client,
// the dialler. The answer may come later, so it arrives through a callback.
class UrlOpener
{
public:
    using Done = std::function<void(bool opened)>;

    virtual ~UrlOpener() = default;

    // onDone (if given) learns whether the system took the link.
    virtual void open(const QUrl &url, Done onDone) = 0;
};

// QDesktopServices::openUrl, which answers at once.
class DesktopUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl &url, Done onDone) override;
};
