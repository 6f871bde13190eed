#pragma once

#include <QStringList>

// Registers the font files compiled in under :/assets/fonts with Qt, so that
// a family name (a reading-font key, "IBMPlexSansArabic", the icon fonts)
// draws in its own face. Safe to call more than once; main calls it before
// any QML loads, and the Theme and Icons singletons call it too.
class FontRegistry final
{
public:
    FontRegistry() = delete;

    struct File
    {
        QString name;
        long long bytes = 0;
    };

    // True when every font file was taken by Qt.
    static bool ensureRegistered();
    // The families that the registered files declared ("IBMPlexSansArabic"
    // is a substitution for "IBM Plex Sans Arabic", not among them).
    [[nodiscard]] static QStringList registeredFamilies();
    // The font files registered so far, in the order they were.
    [[nodiscard]] static QList<File> registeredFiles();
    // The reading-font keys that are substitutions for the Thuluth face's
    // own family rather than families of their own.
    [[nodiscard]] static QStringList thuluthKeys();
    [[nodiscard]] static QString thuluthFamily();
};
