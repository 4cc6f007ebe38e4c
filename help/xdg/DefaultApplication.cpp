// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "help/xdg/DefaultApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The type of any bytes at all. Whatever handles it (a hex editor, an archive tool) shows no
// help, so a handler of it does not count as one that can open the help file.
const QString kAnyBytes = QStringLiteral("application/octet-stream");

// One mimeapps.list file: for each MIME type, the desktop IDs of its groups, in order.
struct MimeAppsList {
    QHash<QString, QStringList> defaults;
    QHash<QString, QStringList> added;
    QHash<QString, QStringList> removed;
};

// Every installed desktop file ID with the file the desktop means by it: the first found, from
// the user's data directory on through the system's, in that order.
struct Installed {
    QStringList ids;
    QHash<QString, QString> paths;
};

// A type as the database names it, so that an alias in a list meets the type it stands for.
QString canonical(const QMimeDatabase& db, const QString& name)
{
    const QMimeType type = db.mimeTypeForName(name);
    return type.isValid() ? type.name() : name;
}

QStringList idList(QStringView value)
{
    QStringList ids;
    for (QStringView id : value.split(u';', Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty()) ids << id.trimmed().toString();
    return ids;
}

// A desktop's own file (`desktopSpecific`) may only name defaults; the others may also add and
// remove associations.
MimeAppsList readList(const QString& path, bool desktopSpecific, const QMimeDatabase& db)
{
    MimeAppsList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return list;
    QHash<QString, QStringList>* group = nullptr;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            group = line == u"[Default Applications]"   ? &list.defaults
                    : desktopSpecific                   ? nullptr
                    : line == u"[Added Associations]"   ? &list.added
                    : line == u"[Removed Associations]" ? &list.removed
                                                        : nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group && equals > 0)
            (*group)[canonical(db, line.left(equals).trimmed().toString())] +=
                idList(line.mid(equals + 1));
    }
    return list;
}

// The names the current desktop goes by, lower case, most particular first.
QStringList desktopNames()
{
    QStringList names;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':'))
        if (!name.isEmpty()) names << name.toLower();
    return names;
}

// Every mimeapps.list in the order the desktops read them: the user's configuration, the
// system's, then the (older) places among the applications, each desktop's own file before the
// general one.
QList<MimeAppsList> readLists(const QMimeDatabase& db)
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << data + QStringLiteral("/applications");
    const QStringList desktops = desktopNames();
    QList<MimeAppsList> lists;
    for (const QString& dir : dirs) {
        for (const QString& desktop : desktops)
            lists << readList(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"), true, db);
        lists << readList(dir + QStringLiteral("/mimeapps.list"), false, db);
    }
    return lists;
}

Installed findInstalled()
{
    Installed installed;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir applications(data + QStringLiteral("/applications"));
        if (!applications.exists()) continue;
        QStringList files;
        QDirIterator it(applications.path(), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files << it.next();
        std::sort(files.begin(), files.end());
        for (const QString& path : files) {
            // A file in a folder below applications/ has the folder in its ID: vendor/app.desktop
            // is vendor-app.desktop.
            const QString id = applications.relativeFilePath(path).replace(u'/', u'-');
            if (installed.paths.contains(id)) continue;
            installed.ids << id;
            installed.paths.insert(id, path);
        }
    }
    return installed;
}

}  // namespace

DesktopEntry DefaultApplication::forFile(const QString& file)
{
    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(file);
    // The file's own type first, then the types it is a kind of, as the desktops try them.
    QStringList types{type.name()};
    types += type.allAncestors();
    types.removeAll(kAnyBytes);
    if (types.isEmpty()) return {};

    const QList<MimeAppsList> lists = readLists(db);
    const Installed installed = findInstalled();
    QHash<QString, DesktopEntry> loaded;
    const auto entry = [&](const QString& id) -> const DesktopEntry& {
        auto found = loaded.find(id);
        if (found == loaded.end()) {
            const QString path = installed.paths.value(id);
            found =
                loaded.insert(id, path.isEmpty() ? DesktopEntry() : DesktopEntry::load(path, id));
        }
        return *found;
    };

    for (const QString& mime : types) {
        // A default set for the type anywhere, in the order of the lists: the first one
        // installed that can open a file. A default need not list the type itself: whoever
        // set it by hand meant it.
        for (const MimeAppsList& list : lists)
            for (const QString& id : list.defaults.value(mime))
                if (entry(id).opensFiles()) return entry(id);
        // Else the applications associated with the type, the most preferred first: those
        // the lists add, then those whose .desktop files list the type, less any that a list
        // removed (an addition is undone only by a removal in a list read before it).
        QStringList associated;
        QSet<QString> removed;
        for (const MimeAppsList& list : lists) {
            for (const QString& id : list.added.value(mime))
                if (!removed.contains(id)) associated << id;
            for (const QString& id : list.removed.value(mime))
                removed.insert(id);
        }
        for (const QString& id : installed.ids) {
            if (removed.contains(id)) continue;
            const QStringList listed = entry(id).mimeTypes();
            if (std::any_of(listed.begin(), listed.end(),
                            [&](const QString& t) { return canonical(db, t) == mime; }))
                associated << id;
        }
        for (const QString& id : associated)
            if (entry(id).opensFiles()) return entry(id);
    }
    return {};
}
