#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Registers the font files compiled in under :/assets/fonts with Qt, so that
// a family name (a reading-font key, "IBMPlexSansArabic", the icon fonts)
// draws in its own face. Each file is registered on first use: the
// interface face when the theme first loads, an icon font when an icon of
// its style is first asked for, a reading face when it is first in use or
// listed by a font picker. Files are read in place from the binary (they
// are stored uncompressed), so a face that is never used costs nothing.
// Thread-safe; every call may be repeated.
class FontRegistry final
{
public:
    FontRegistry() = delete;

    struct File
    {
        QString name;
        long long bytes = 0;
    };

    // Registers every font file; true when Qt took every one.
    static bool ensureRegistered();
    // Registers the files that draw `family` (a catalogue key, the
    // interface family or an icon family); false for a family with no file
    // here or a file Qt refused.
    static bool ensureFamily(const QString &family);
    // The interface face, in its three weights.
    static bool ensureInterface();
    // From hold() to release(), the files asked for by ensureFamily wait
    // and are registered at release(), in the order asked. A start holds
    // them while it draws its first frame, the splash, which has no text:
    // registering a face also sets up the system's font configuration,
    // which that frame then need not wait for. Nothing may lay out text in
    // between.
    static void hold();
    static void release();
    // The files that draw `family`, by name under :/assets/fonts.
    [[nodiscard]] static QStringList filesOf(const QString &family);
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
