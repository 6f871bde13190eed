#pragma once

#include "storage/sync_state.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A device's file in the sync folder, tazora/<device id>.json: what that
// device knows, as JSON.
//
//   {"format": "tazora-sync", "version": 1, "device": "<id>",
//    "state": {
//      "devices":   {"<id>": {"name": [stamp, "text"], "lastChange": ms}},
//      "days":      {"2026-12-16": {"resetAll": stamp,
//                                   "resets": {"<zikr>": stamp},
//                                   "counts": {"<device>": {"<zikr>": [w, c, w, c, ...] |
//                                   total}}}},
//      "sections":  {"<type>": [stamp, "<section JSON>" | null]},
//      "order":     [stamp, ["<type>", ...]],
//      "favorites": {"<zikr>": [stamp, true | false]},
//      "favoriteOrder": [stamp, ["<zikr>", ...]]}}
//
// A stamp is [wall ms, counter, "<device>"]; a count's stamp leaves out
// the device its list is under. Anything else in the file is an error: a
// file we cannot read whole is not read at all.
namespace syncfile {

inline constexpr int kVersion = 1;
// Five years of daily use by a handful of devices is some 3 MB; a file far
// past that is not one of ours and is not read into memory.
inline constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

struct Contents
{
    QString device;
    SyncState state;
};

enum class ReadError { None, TooLarge, NotParsed, NewerFormat };

struct ReadResult
{
    std::optional<Contents> contents;
    ReadError error = ReadError::None;
    // What was wrong, for the log (in English; the settings name the file).
    QString detail;
};

[[nodiscard]] ReadResult read(const QByteArray &bytes);
[[nodiscard]] QByteArray write(const Contents &contents);

// "tazora/<id>.json" and its conflict copies made by sync services
// ("<id>.sync-conflict-20261216-101010-ABCDEF.json",
// "<id> (conflicted copy 2026-12-16).json"); the device id a name belongs
// to, or nothing for a name that is no device file.
[[nodiscard]] std::optional<QString> deviceOfFileName(const QString &fileName);
[[nodiscard]] bool isConflictCopy(const QString &fileName);
// A device id is 16 lowercase hex digits.
[[nodiscard]] bool isDeviceId(const QString &id);

} // namespace syncfile
