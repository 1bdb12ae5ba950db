#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// The most of a help file that the viewer reads: Vorl's own is a few kilobytes.
inline constexpr std::size_t kLargestHelpFile = 4 * 1024 * 1024;

// The whole of the regular file at `path` (its bytes as the system gives them), or an empty
// array and, in `failure`, why not: a FIFO, a device or a folder is not read, a FIFO is not
// even waited on, and a file past the bound is refused.
QByteArray ReadHelpFile(const QByteArray& path, QString& failure);
