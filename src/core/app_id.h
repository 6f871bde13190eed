#pragma once

// The app's reverse-DNS id: the menu entry (<id>.desktop), the icon, the
// software centres' metadata and what notifications name as their sender.
// The packaging names its files after it (packaging/install.cmake).
namespace AppId {
inline constexpr char kId[] = "io.github.tazora.tazora";
} // namespace AppId
