// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// One application as the free desktops describe it, in a .desktop file: whether it can be handed
// a file at all, and the program and arguments that open a given file, built from its Exec line
// without a shell, so that no character of the file's path can run anything.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class DesktopEntry {
public:
    // What to start: a program found on the disk, its arguments, and where to start it (empty:
    // where this program is).
    struct Command {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    // An entry that is not there: it opens nothing.
    DesktopEntry() = default;
    // The [Desktop Entry] group of the file at `path`, known to the desktop as `id`; an entry
    // that is not there where the file cannot be read.
    static DesktopEntry load(const QString& path, const QString& id);

    bool exists() const { return !keys_.isEmpty(); }
    QString id() const { return id_; }
    QString path() const { return path_; }
    // The MIME types its MimeType key lists, as written.
    QStringList mimeTypes() const;

    // True where this is an application that can be started with one file: not hidden, no
    // terminal to start, no web browser (which shows no help file: it offers to save it), its
    // programs (TryExec and Exec) on the disk, and an Exec line that takes a file or URL.
    bool opensFiles() const;
    // The program and arguments that open `file`, or nothing where the Exec line cannot take it.
    std::optional<Command> commandFor(const QString& file) const;
    // Starts the application on `file`, detached: true once its program runs.
    bool open(const QString& file) const;

private:
    QString value(const char* key) const { return keys_.value(QLatin1String(key)); }
    bool isTrue(const char* key) const;

    QString id_;
    QString path_;
    QHash<QString, QString> keys_;
};
