// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A desktop of the test's own, for the program's help opener to look up handlers in: a home and
// XDG configuration and data directories in a scratch place, which see the system's shared MIME
// database (the file types) and nothing else of the system's, so that no application installed
// on the machine, nor anything a user of it set up (an emulator's per-user file associations, say),
// can answer for a test. A stand-in viewer program writes down the arguments it is started with.

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class PrivateDesktop {
public:
    PrivateDesktop()
    {
        QVERIFY(dir_.isValid());
        // The system's database, found through the environment the test was started with,
        // before any of it is changed: the one that holds the freedesktop.org types (a user's
        // own holds only what was added to it).
        QString mime;
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                       QStandardPaths::LocateDirectory))
            if (mime.isEmpty() &&
                QFile::exists(dir + QStringLiteral("/packages/freedesktop.org.xml")))
                mime = dir;
        QVERIFY2(!mime.isEmpty(), "no shared MIME database (shared-mime-info)");
        for (const char* sub :
             {"home", "config", "sysconfig", "data/applications", "sysdata", "bin"})
            QVERIFY(QDir().mkpath(filePath(QLatin1String(sub))));
        QVERIFY(QFile::link(mime, filePath(QStringLiteral("sysdata/mime"))));

        // Writes its arguments, each ended by a NUL, and moves the record into place whole once
        // written. The record's path is the test's own, quoted here.
        QFile viewer(viewerPath());
        QVERIFY(viewer.open(QIODevice::WriteOnly));
        viewer.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done "
                                    "> '%1.part' && mv '%1.part' '%1'\n")
                         .arg(filePath(QStringLiteral("handled")))
                         .toUtf8());
        viewer.close();
        viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool isValid() const { return dir_.isValid(); }
    QString root() const { return dir_.path(); }
    QString filePath(const QString& relative) const { return dir_.filePath(relative); }
    QString viewerPath() const { return filePath(QStringLiteral("bin/trv3-test-viewer")); }

    // Writes a file below the root (config/ is the user's configuration, sysconfig/ the system's,
    // data/ and sysdata/ the user's and the system's data). @VIEWER@ in the text stands for the
    // stand-in viewer's path, quoted as an Exec line quotes a program.
    void write(const QString& relative, QByteArray text) const
    {
        QString quoted = viewerPath();
        for (const char* special : {"\\", "\"", "`", "$"})
            quoted.replace(QLatin1String(special), u'\\' + QLatin1String(special));
        quoted = u'"' + quoted.replace(u'\\', QStringLiteral("\\\\")) + u'"';
        text.replace("@VIEWER@", quoted.toUtf8());
        const QString path = filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The stand-in viewer as an application listing `mimeType` and handed the file by `code`,
    // made the user's default for that type.
    void makeViewerTheDefault(const QByteArray& mimeType, const QByteArray& code = "%f") const
    {
        write(QStringLiteral("data/applications/trv3-test-viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Viewer\nNoDisplay=true\nExec=@VIEWER@ " +
                  code + "\nMimeType=" + mimeType + ";\n");
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\n" + mimeType + "=trv3-test-viewer.desktop;\n");
    }

    // The variables that point a program at this desktop, as NAME=value.
    QStringList environment() const
    {
        return {QStringLiteral("HOME=") + filePath(QStringLiteral("home")),
                QStringLiteral("XDG_CONFIG_HOME=") + filePath(QStringLiteral("config")),
                QStringLiteral("XDG_CONFIG_DIRS=") + filePath(QStringLiteral("sysconfig")),
                QStringLiteral("XDG_DATA_HOME=") + filePath(QStringLiteral("data")),
                QStringLiteral("XDG_DATA_DIRS=") + filePath(QStringLiteral("sysdata"))};
    }

    // Points this process at this desktop.
    void apply() const
    {
        for (const QString& setting : environment())
            qputenv(setting.section(u'=', 0, 0).toUtf8(), setting.section(u'=', 1).toUtf8());
    }

    // The arguments the stand-in viewer was started with; empty while it has not been.
    QStringList handled() const
    {
        QFile file(filePath(QStringLiteral("handled")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        arguments.removeLast();  // after the last NUL
        return arguments;
    }
    bool viewerStarted() const { return QFile::exists(filePath(QStringLiteral("handled"))); }

private:
    QTemporaryDir dir_;
};
