// Download folders that a run killed or crashed before its end left in the program data
// folder, removed at the next start. Only folders named as the updater names its own are
// touched, and links are never followed: a link or junction named like a download folder
// is left alone, one inside such a folder is removed as the link it is, its target
// untouched.
//
//   RemoveLeftoverDownloads(ProgramDataFolder());
#pragma once

#include <cstddef>
#include <string>

// Bounds of one start's clean-up; what lies beyond waits for a later start.
inline constexpr std::size_t kLeftoverFolderLimit = 64;
inline constexpr std::size_t kLeftoverEntryLimit = 16;  // in one folder, which holds one installer

// Returns how many folders it removed. Whatever is in use or cannot be removed stays.
std::size_t RemoveLeftoverDownloads(const std::wstring& parent) noexcept;
