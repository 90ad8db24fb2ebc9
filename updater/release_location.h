// Where the update host offers the current release: its description at a fixed path, the
// installer at the path the signed description names.
#pragma once

// The release build names the installer's path inside this folder (resources/release.cmake).
inline constexpr char kReleaseFolder[] = "/tarnupd";
inline constexpr char kReleaseDescriptionName[] = "tarnwick-release.txt";
inline constexpr char kReleaseDescriptionPath[] = "/tarnupd/tarnwick-release.txt";
