#pragma once
// Stored file names are Windows names: backslashes, drive letters, any letter case. The
// PathMapper is the one place that turns such a name into a file of this machine.
//
// - "HTTP:" and "FTP:" at the start (any letter case) name a remote file: isRemote()
//   says so, and toLocal() returns such a name unchanged (the downloader fetches it).
// - A name containing ":" is absolute. "X:" at its start is a drive letter, which maps
//   to the folder set with setDrive() (every drive maps to "/" until told otherwise):
//   "C:\x\y.bmp" gives "/x/y.bmp". Other names holding ":" lie under "/" with what
//   follows the first ":".
// - A name starting with a separator is absolute on "/" (an already-mapped name, or the
//   root of the current drive).
// - Any other name is relative: to the player's folder, or to the folder given.
// - "." and ".." are handled, empty components and a trailing separator dropped.
// - Letter case is resolved against the disk component by component: a CD made on
//   Windows holds FIGURA.BMP where the database says figura.bmp. An entry of exactly
//   the name is preferred; otherwise the first that matches without regard to case (in
//   name order); failing that, one that matches once trailing blanks and dots are
//   dropped, as Windows drops them. From the first component that is not found the rest
//   is kept as given, so a missing file still gets a sensible path.
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace paths {

class PathMapper {
public:
    explicit PathMapper(const QString& playerFolder);

    // The folder that drive `letter` stands for.
    void setDrive(QChar letter, const QString& folder);
    QString driveFolder(QChar letter) const;
    // The drive letters mapped with setDrive(), in ascending order.
    QList<QChar> mappedDrives() const;

    const QString& playerFolder() const { return m_playerFolder; }

    static bool isRemote(const QString& name);
    static bool isAbsolute(const QString& name);

    // The file of this machine that a stored name names; relative names are taken in the
    // player's folder, or in `relativeBase`.
    QString toLocal(const QString& name) const;
    QString toLocal(const QString& name, const QString& relativeBase) const;

    // The program file that a project names: the stored name joined with the player's
    // folder, letter case resolved as toLocal does. A program must lie in the player's
    // folder or below it, so a name that is empty, absolute (a leading "\" or "/"), holds
    // ":" anywhere (a drive letter, a remote name) or climbs out with a ".." component is
    // refused, and so is a file whose real place (symbolic links followed) is not in the
    // player's real folder: nullopt, with a warning in the log naming it. Every program
    // the project asks to start goes through here.
    std::optional<QString> programInPlayerFolder(const QString& name) const;
    // A document that a project's text names (a file link of a rich text): the same rule
    // as for programs, a file inside the player's folder or below it, else nullopt.
    std::optional<QString> fileInPlayerFolder(const QString& name) const;
    // A movie or page that a project names (a Flash movie, a "file:" page): the stored name
    // through toLocal, drive letters included, kept only when its real place lies in the
    // player's real folder; else nullopt, with a warning in the log.
    std::optional<QString> mediaInPlayerFolder(const QString& name) const;
    // Whether a local path lies, symbolic links followed, inside the player's real folder.
    bool liesInPlayerFolder(const QString& localPath) const;

    // The folder of the run's downloads: media fetched from remote names lie there.
    void setDownloadFolder(const QString& folder);
    // Whether a local path lies, symbolic links followed, inside the player's real folder or
    // the download folder: the files a lesson's pages may open.
    bool liesInLessonOrDownloads(const QString& localPath) const;
    // A picture, sound, film or other media file that a lesson names: the stored name
    // through toLocal (a relative name in the player's folder, or in `relativeBase`),
    // kept when its real place (symbolic links followed) lies in the player's folder, in
    // a folder that a drive letter was mapped to with setDrive(), or in the download
    // folder. A name with a ".." component, one that lies anywhere else, one that holds a
    // hidden character (see holdsHiddenCharacters) and one with a part of nothing but dots
    // and blanks (see partOfDotsAndBlanks) are refused: "" with a warning in the log, so
    // the object has nothing to show or play, as for a missing file. A remote name comes
    // back unchanged (the downloader fetches it).
    QString mediaFile(const QString& name) const;
    QString mediaFile(const QString& name, const QString& relativeBase) const;

    // The grades root: the folder the player owns for the grade files a lesson names.
    void setGradesRoot(const QString& folder);
    const QString& gradesRoot() const { return m_gradesRoot; }
    // The grades folder that the user chose for this run's records (on the command line, or
    // in the identification window): the exact text that the player put into the project's
    // grades path. Only that text, as a whole, names the user's folder (see gradesFolder
    // and gradesFile); it never lets any other name out of the grades root.
    void setChosenGradesFolder(const QString& name) { m_chosenGrades = name; }

    // The file or folder of this machine that a lesson's grades path names. It always lies
    // below the grades root, whatever the user chose: a drive letter becomes a folder of
    // the root ("C:\NOTAS\" gives <root>/C/NOTAS), a relative name or one from the root of
    // a drive ("\NOTAS") lies in the root, a path of this machine must already lie in the
    // root. A remote name, any ".." component, a component of nothing but dots and blanks,
    // another name with ":", a path outside the root, a symbolic link among the components
    // below the root and a name that holds a hidden character (see holdsHiddenCharacters)
    // are refused: nullopt, and `refusal` (when
    // given) says why.
    std::optional<QString> gradesPath(const QString& name, QString* refusal = nullptr) const;
    // The folder of the project's grades path `folder`: the user's folder, as given, when
    // `folder` is exactly the text the user chose; otherwise a lesson's path (gradesPath).
    std::optional<QString> gradesFolder(const QString& folder, QString* refusal = nullptr) const;
    // A file the player names in the project's grades path: `folder` followed by `file`
    // (a plain name the player built). In the user's chosen folder (`folder` exactly the
    // text he chose) the file lies directly in it; otherwise the joined name is a lesson's
    // path (gradesPath), so that a folder name without a final separator puts the file
    // beside that folder, as the name rule says.
    std::optional<QString> gradesFile(const QString& folder, const QString& file, QString* refusal = nullptr) const;
    // Creates the folder of the project's grades path (gradesFolder), and the missing
    // folders above it, each new one private (see makePrivatePath). True when the folder
    // exists afterwards.
    bool makeGradesFolder(const QString& name, QString* refusal = nullptr) const;

private:
    std::optional<QString> insidePlayerFolder(const QString& name, const char* refusal) const;

    QString m_playerFolder;
    QHash<QChar, QString> m_drives;
    QString m_downloads;
    QString m_gradesRoot;
    QString m_chosenGrades;
};

// Makes the folder `path` and every missing folder above it, each new one readable and
// writable by its owner only (mode 0700): they hold people's records. Folders that exist
// are left as they are. True when the folder exists afterwards.
bool makePrivatePath(const QString& path);

// Whether `path` lies in `folder` (or is it), both taken with symbolic links followed; a
// path whose last parts do not exist yet is judged by the real place of its nearest
// existing folder. A dangling link is never inside.
bool liesIn(const QString& path, const QString& folder);

// A file of `folder` whose name is made from lesson text: the name made plain (see
// sanitizeFileName) and joined to the folder; nullopt when that name already is a symbolic
// link (which could lead anywhere).
std::optional<QString> fileInFolder(const QString& folder, const QString& name);

// Whether a character of a name would not show as itself or would break the line it is
// shown on: a control character (line feed, tab, DEL, the C1 controls), a format character
// (the marks, embeddings, overrides and isolates that reorder the text around them, with
// which "nota", a right-to-left override and "txt.exe" read as "notaexe.txt"; zero-width
// spaces and joiners, the byte-order mark, the soft hyphen, tags), a line or paragraph
// separator, a private-use or unassigned character, half of a surrogate pair alone, or a
// character that shows as nothing (the combining grapheme joiner, the Hangul fillers).
bool isHiddenCharacter(char32_t c);
// Whether a name holds such a character, or a combining mark with no character to sit on
// (at the start of the name or of one of its parts, after a blank or a hidden character).
bool holdsHiddenCharacters(const QString& name);
// The name with each such character (and each mark alone), and each blank other than the
// plain space, written out as "<U+XXXX>", for a message.
QString showHiddenCharacters(const QString& name);
// Whether a name is made of nothing but dots and blanks ("...", "  ", ". ."): Windows drops
// them at a name's end, so such a name is none.
bool onlyDotsAndBlanks(const QString& name);
// The first part of `path` (between "/" or "\\") that is made of nothing but dots and
// blanks, ".." and "." on the way to a further part excepted (folders, not names); "" when
// there is none.
QString partOfDotsAndBlanks(const QString& path);

// A downloaded file's name made into a plain file name: separators, ":" and hidden
// characters (see holdsHiddenCharacters) become "_", a name of nothing but dots and blanks (".", "..") or an empty
// one becomes "_", and a name longer than 255 bytes is shortened before its extension.
QString sanitizeFileName(const QString& name);

// Where a download of that name is kept: always directly inside `folder`.
QString downloadPath(const QString& folder, const QString& name);

} // namespace paths
