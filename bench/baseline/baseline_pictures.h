// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace nubario::bench {

// The baseline draws its own images; it reads nothing the game ships.
QImage baselineBalloonImage(QSize size);

// Writes a 24-bit bitmap of `size` to `path`, for the load figures.
bool writeBaselineBitmap(const QString &path, QSize size);

// Writes an 8-bit bitmap with a colour table, the kind the burst picture is.
bool writeBaselineIndexedBitmap(const QString &path, QSize size);

// Writes the balloon as a vector picture in Qt's own format (QPicture): Qt
// reads no metafile, so this is what a bare Qt program keeps a drawing in.
// Two filled polygons of as many points as the game's balloon holds, so a
// replay does as much as the game's player does.
bool writeBaselineVectorPicture(const QString &path);

// A picture file as a bare Qt program shows it: a bitmap read by QImage, a
// ".pic" file loaded by QPicture and played once into an image of `size`
// (transparent where it draws nothing). A null image when unreadable.
QImage loadBaselinePicture(const QString &path, QSize size);

// The picture last decoded from each file, kept with the bytes it came from,
// as the game keeps its own: every use reads the file afresh and decodes only
// when the bytes changed.
class BaselinePictureCache {
public:
    // Reads `path` and decodes it when its bytes changed; false when it
    // cannot be read.
    bool refresh(const QString &path);
    // refresh(), then the kept picture drawn as loadBaselinePicture draws
    // it. A null image when unreadable.
    QImage load(const QString &path, QSize size);

private:
    struct Entry {
        QByteArray bytes;
        QImage bitmap;
        QPicture vector;
    };
    QHash<QString, Entry> entries_;
};

// The baseline's three picture files, written afresh into a folder of their
// own: the burst as an 8-bit 41 x 33 bitmap, the balloon as a vector
// picture, the bonus as a 24-bit 49 x 33 bitmap, as the game's are.
class BaselinePictureFiles {
public:
    BaselinePictureFiles();

    bool ok() const { return ok_; }
    QString burst() const { return folder_.filePath(QStringLiteral("burst.bmp")); }
    QString balloon() const { return folder_.filePath(QStringLiteral("balloon.pic")); }
    QString bonus() const { return folder_.filePath(QStringLiteral("bonus.bmp")); }

private:
    QTemporaryDir folder_;
    bool ok_ = false;
};

} // namespace nubario::bench
