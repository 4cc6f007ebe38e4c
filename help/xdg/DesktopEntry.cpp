// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "help/xdg/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A run of an Exec argument as written: quoted text is taken as it stands, field codes are only
// read in text outside quotes.
struct Piece {
    QString text;
    bool quoted = false;
};
using Word = QList<Piece>;

// The escapes of any string value (\s \n \t \r \\). Every other backslash stays for the quoting
// rules of the Exec line, which are read after these.
QString unescapeValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        default: out += u'\\'; out += value[i];
        }
    }
    return out;
}

// Splits an Exec line into its words: spaces part them; double quotes hold spaces, and inside
// them a backslash escapes " ` $ and itself. Single quotes and a backslash outside quotes are read
// as a shell reads them, because entries in use on desktops write them so. Nothing is expanded
// here, and no shell ever sees the line. Nothing where a quote is never closed.
std::optional<QList<Word>> splitExec(const QString& line)
{
    QList<Word> words;
    Word word;
    bool inWord = false;
    const auto add = [&](QChar c, bool quoted) {
        if (word.isEmpty() || word.last().quoted != quoted) word.append({QString(), quoted});
        word.last().text += c;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord) words.append(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'"' || c == u'\'') {
            // An empty pair still makes an argument: "" is an empty one.
            if (word.isEmpty() || !word.last().quoted) word.append({QString(), true});
            for (++i;; ++i) {
                if (i == line.size()) return std::nullopt;
                if (line[i] == c) break;
                if (c == u'"' && line[i] == u'\\' && i + 1 < line.size() &&
                    QStringView(u"\"`$\\").contains(line[i + 1]))
                    ++i;
                word.last().text += line[i];
            }
        } else if (c == u'\\') {
            if (++i == line.size()) return std::nullopt;
            add(line[i], true);
        } else {
            add(c, false);
        }
    }
    if (inWord) words.append(word);
    return words;
}

// What the field codes of an Exec line stand for.
struct Fields {
    QString file;
    QString url;
    QString name;
    QString icon;
    QString location;
};

// The arguments an Exec line's words make for one file, with the number of file or URL codes
// among them; nothing where the line is not one the desktop entry rules allow: a code they do
// not define, %F, %U or %i inside a word, or a code in the program's name. The file's path is put
// in whole and never read for codes itself.
std::optional<QStringList> expandExec(const QList<Word>& words, const Fields& fields,
                                      int& fileCodes)
{
    fileCodes = 0;
    QStringList arguments;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        if (w > 0 && word.size() == 1 && !word[0].quoted) {
            const QString& text = word[0].text;
            if (text == u"%f" || text == u"%F" || text == u"%u" || text == u"%U") {
                ++fileCodes;
                arguments << (text[1].toLower() == u'f' ? fields.file : fields.url);
                continue;
            }
            if (text == u"%i") {
                if (!fields.icon.isEmpty()) arguments << QStringLiteral("--icon") << fields.icon;
                continue;
            }
        }
        QString argument;
        // A word made of deprecated codes alone is dropped; any other word stays, "" included.
        bool keep = false;
        for (const Piece& piece : word) {
            if (piece.quoted) {
                argument += piece.text;
                keep = true;
                continue;
            }
            for (qsizetype i = 0; i < piece.text.size(); ++i) {
                if (piece.text[i] != u'%') {
                    argument += piece.text[i];
                    keep = true;
                    continue;
                }
                if (w == 0 || ++i == piece.text.size()) return std::nullopt;
                const char16_t code = piece.text[i].unicode();
                if (QStringView(u"dDnNvm").contains(QChar(code))) continue;  // deprecated: none
                keep = true;
                switch (code) {
                case 'f':
                    ++fileCodes;
                    argument += fields.file;
                    break;
                case 'u':
                    ++fileCodes;
                    argument += fields.url;
                    break;
                case 'c': argument += fields.name; break;
                case 'k': argument += fields.location; break;
                case '%': argument += u'%'; break;
                default: return std::nullopt;
                }
            }
        }
        if (keep) arguments << argument;
    }
    return arguments;
}

// A program named by an Exec or TryExec key: a name looked up in PATH, or an absolute path.
QString findProgram(const QString& name)
{
    if (name.isEmpty()) return QString();
    if (!name.contains(u'/')) return QStandardPaths::findExecutable(name);
    const QFileInfo info(name);
    return info.isAbsolute() && info.isFile() && info.isExecutable() ? info.filePath() : QString();
}

}  // namespace

DesktopEntry DesktopEntry::load(const QString& path, const QString& id)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entry;
    entry.id_ = id;
    entry.path_ = path;
    // Only the first group counts, and it must be [Desktop Entry]; a key given twice keeps its
    // first value. Localised keys (Name[ja]) are kept under their own names and never read.
    bool inEntry = false;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (inEntry) break;
            if (line != u"[Desktop Entry]") return entry;
            inEntry = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 1) continue;
        const QString key = line.left(equals).trimmed().toString();
        if (!entry.keys_.contains(key))
            entry.keys_.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    return entry;
}

QStringList DesktopEntry::mimeTypes() const
{
    return value("MimeType").split(u';', Qt::SkipEmptyParts);
}

bool DesktopEntry::isTrue(const char* key) const
{
    const QString v = value(key);
    return v == u"true" || v == u"1";
}

bool DesktopEntry::opensFiles() const
{
    if (value("Type") != u"Application" || isTrue("Hidden") || isTrue("Terminal")) return false;
    if (value("Categories").split(u';').contains(u"WebBrowser")) return false;
    if (!value("TryExec").isEmpty() && findProgram(unescapeValue(value("TryExec"))).isEmpty())
        return false;
    return commandFor(QStringLiteral("/")).has_value();
}

std::optional<DesktopEntry::Command> DesktopEntry::commandFor(const QString& file) const
{
    const std::optional<QList<Word>> words = splitExec(unescapeValue(value("Exec")));
    if (!words || words->isEmpty()) return std::nullopt;
    const Fields fields{file, QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded()),
                        unescapeValue(value("Name")), unescapeValue(value("Icon")), path_};
    int fileCodes = 0;
    std::optional<QStringList> arguments = expandExec(*words, fields, fileCodes);
    // An Exec line without a file or URL code starts the program without the file: that does
    // not open it. More than one code is a line the rules do not allow.
    if (!arguments || fileCodes != 1) return std::nullopt;
    Command command{findProgram(arguments->takeFirst()), *arguments, unescapeValue(value("Path"))};
    if (command.program.isEmpty()) return std::nullopt;
    return command;
}

bool DesktopEntry::open(const QString& file) const
{
    const std::optional<Command> command = commandFor(file);
    // Started straight from its program file with the arguments as they are: no shell between.
    return command &&
           QProcess::startDetached(command->program, command->arguments, command->workingDirectory);
}
